#pragma once
// The picture behind a skinned dialog or page. The first picture that loads gives the window
// its size; later pictures (another language) only change what is painted. The picture is drawn
// again when the window comes to a screen of another density. It lives as long as its window.
#include "artwork/BitmapTable.h"

#include <QImage>

#include <optional>

class QPainter;
class QWidget;

namespace velunor {

class SkinnedBackground {
public:
    // Loads `bitmap`; when it is missing nothing changes and the result is false.
    // On the first successful load `window` is resized to the picture and, when
    // cornerDiameter > 0, given rounded corners of that diameter.
    bool set(QWidget& window, Bitmap bitmap, int cornerDiameter = 0);
    // Copies the picture to (0, 0) at its own size.
    void paint(QPainter& painter) const;
    // The picture in use; none before the first one loaded.
    std::optional<Bitmap> bitmap() const { return bitmap_; }
    bool sized() const { return sized_; }

private:
    QImage picture_;
    std::optional<Bitmap> bitmap_;
    bool sized_ = false;
};

}  // namespace velunor
