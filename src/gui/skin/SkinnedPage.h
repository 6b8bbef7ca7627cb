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

    // The picture in use, none before the first one loaded.
    std::optional<Bitmap> background() const { return background_.bitmap(); }

protected:
    // Loads the page's picture; the first one sizes the page (position and visibility kept).
    bool setBackground(Bitmap bitmap) { return background_.set(*this, bitmap); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    SkinnedBackground background_;
};

}  // namespace velunor
