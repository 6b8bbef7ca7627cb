#pragma once
// The main window's surface where the program cannot place a shadow window beside it (Wayland):
// its own picture at the top-left and its drop shadow, painted by the window itself on a
// translucent background. Clicks on the shadow reach whatever lies below.
#include "core/skin/ShadowedLayout.h"

#include <QImage>
#include <QObject>
#include <QRegion>

class QPainter;
class QWidget;

namespace velunor {

class ShadowedSurface final : public QObject {
    Q_OBJECT
public:
    // `owner` is a borderless top-level window at the size of its picture; its shape (its mask,
    // else its rectangle) is kept here and its size becomes the surface's.
    ShadowedSurface(QWidget& owner, const ShadowStyle& shadow);

    // Paints the shadow and limits the painter to the owner's own shape, so that its corners stay
    // clear; the owner calls it first in its paint event.
    void paintUnderlay(QPainter& painter) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What takes the pointer: the window's picture, not the shadow.
    void applyInputArea();

    QWidget& owner_;
    QRegion mainShape_;
    ShadowedLayout layout_;
    QImage shadowPicture_;
};

}  // namespace velunor
