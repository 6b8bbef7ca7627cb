#pragma once
// The main window's one surface where the program cannot place windows beside it (Wayland): its
// own picture at the top-left, a side panel attached at its right while the panel is shown, and
// the drop shadow of both, painted by the window itself on a translucent background. Clicks on
// the shadow reach whatever lies below.
#include "core/skin/AttachedLayout.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QSize>

class QPainter;
class QWidget;

namespace velunor {

class AttachedSurface final : public QObject {
    Q_OBJECT
public:
    // `owner` is a borderless top-level window at the size of its picture; its shape (its mask,
    // else its rectangle) is kept here and its size becomes the surface's.
    AttachedSurface(QWidget& owner, const ShadowStyle& shadow);

    // Makes `panel` a part of the owner at its right edge. It shows and hides as before, and the
    // surface grows and shrinks with it.
    void attach(QWidget& panel);

    // Paints the shadow and limits the painter to the owner's own shape, so that its corners stay
    // clear; the owner calls it first in its paint event.
    void paintUnderlay(QPainter& painter) const;

    const AttachedLayout& layout() const { return layout_; }
    // What takes the pointer: the window's picture and the shown panel, not the shadow.
    const QRegion& inputArea() const { return inputArea_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool panelShown() const;
    void relayout();
    void applyInputArea();

    QWidget& owner_;
    QSize mainSize_;
    QRegion mainShape_;
    ShadowStyle shadow_;
    QPointer<QWidget> panel_;
    AttachedLayout layout_;
    QRegion inputArea_;
    QImage shadowPicture_;
};

}  // namespace velunor
