#pragma once
// A computed drop shadow as an image Qt can draw, alpha included.
#include "core/skin/ShadowImage.h"

#include <QImage>

namespace velunor {

QImage shadowPicture(const ShadowBitmap& bitmap);

}  // namespace velunor
