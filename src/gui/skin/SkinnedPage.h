#pragma once
// A page of the settings dialog: a child window painted from one picture that also gives its
// size. Presses on a page stay on it; only the dialog's own free area drags the dialog.
#include "gui/skin/SkinnedBackground.h"

#include <QWidget>

namespace velunor {

class SkinnedPage : public QWidget {
    Q_OBJECT
public:
    explicit SkinnedPage(QWidget* parent = nullptr);

    // The picture in use, 0 before the first one loaded.
    int backgroundId() const { return background_.id(); }

protected:
    // Loads the page's picture; the first one sizes the page (position and visibility kept).
    bool setBackground(int bitmapId) { return background_.set(*this, bitmapId); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    SkinnedBackground background_;
};

}  // namespace velunor
