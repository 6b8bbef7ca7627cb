/*
 * Limits the width to the screen before deriving the left edge from it, so both ends of the list
 * stay on the screen.
 */
#include "core/skin/DropDownGeometry.h"

#include <algorithm>

namespace velunor {

QRect dropDownListGeometry(const QRect& face, int listWidth, int listHeight, const QRect& screen)
{
    const int width = std::min(std::max(face.width(), listWidth), screen.width());
    const int left = std::max(screen.left(), std::min(face.left(), screen.left() + screen.width() - width));
    return QRect(left, face.bottom() + 1, width, listHeight);
}

}  // namespace velunor
