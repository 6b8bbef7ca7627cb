#pragma once
// The application icon compiled into the program, with its transparency (the skin bitmaps are
// loaded without it, see BitmapResources.h).
#include "artwork/BitmapTable.h"

#include <QImage>

namespace velunor {

// Icon `icon` (Bitmap::AppIcon) as a 32-bit image with alpha, or a null image.
QImage loadIconResource(Bitmap icon);

}  // namespace velunor
