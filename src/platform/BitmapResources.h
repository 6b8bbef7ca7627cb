#pragma once
// The skin bitmaps compiled into the program, loaded by their resource id.
#include <QImage>

namespace velunor {

// The bitmap as a 24-bit image, or a null image when the id is unknown.
QImage loadBitmapResource(int id);

// The application icon (resource 128).
constexpr int kAppIconId = 128;

}  // namespace velunor
