#pragma once
// The application icon compiled into the program, with its transparency (the skin bitmaps are
// loaded without it, see BitmapResources.h).
#include <QImage>

namespace velunor {

// Icon `id` (the application icon is kAppIconId) as a 32-bit image with alpha, or a null image.
QImage loadIconResource(int id);

}  // namespace velunor
