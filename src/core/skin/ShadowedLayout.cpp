/*
 * Puts the window at the origin and enlarges the surface by the clamped offsets: 400 x 300 with
 * offsets of 5 needs 405 x 305.
 */
#include "core/skin/ShadowedLayout.h"

#include <algorithm>

namespace velunor {

ShadowedLayout shadowedLayout(QSize main, const ShadowStyle& shadow)
{
    ShadowedLayout layout;
    layout.main = QRect(QPoint(0, 0), main);
    layout.shadowOrigin = QPoint(std::max<int>(shadow.xOffset, 0), std::max<int>(shadow.yOffset, 0));
    layout.surface = main + QSize(layout.shadowOrigin.x(), layout.shadowOrigin.y());
    return layout;
}

}  // namespace velunor
