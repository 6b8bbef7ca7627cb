#pragma once
// The skin bitmaps compiled into the program, loaded by name. Each is drawn at 1x and again at
// higher device pixel ratios; a load picks the drawing made for the screen.
#include "artwork/BitmapTable.h"

#include <QImage>

#include <optional>
#include <vector>

namespace velunor {

// The bitmap drawn for the primary screen's device pixel ratio, as a 24-bit image whose
// devicePixelRatio tells which drawing it is; a null image when it is not compiled in.
QImage loadBitmapResource(Bitmap bitmap);
// The same for a screen of `devicePixelRatio`: the smallest drawing at or above that ratio, else
// the largest below it. Shown at its logical size, it lands pixel for pixel on such a screen.
QImage loadBitmapResource(Bitmap bitmap, qreal devicePixelRatio);

// The device pixel ratios the bitmaps are drawn at, smallest (1) first.
const std::vector<qreal>& bitmapScales();

// True when `image` was drawn for screens of `devicePixelRatio` (and lands on them pixel for pixel).
bool isDrawnFor(const QImage& image, qreal devicePixelRatio);

// True when a drawing made for `drawnRatio` is the one a load for a screen of `devicePixelRatio`
// picks.
bool isDrawnForScreen(qreal drawnRatio, qreal devicePixelRatio);

// `bitmap` drawn again for a screen of `devicePixelRatio`, when `shown` (a drawing of it) was
// made for another one (or is null): a window came to a screen of another density. A null image
// when `shown` already suits that screen, or there is no bitmap (a picture given as such).
QImage redrawnForScreen(std::optional<Bitmap> bitmap, const QImage& shown, qreal devicePixelRatio);

}  // namespace velunor
