/*
 * Works out one surface's geometry in order: the window, the panel, their bounds, then the extra
 * room the shadow's offsets need.
 */
#include "core/skin/AttachedLayout.h"

#include <algorithm>

namespace velunor {

AttachedLayout attachedLayout(QSize main, std::optional<QSize> panel, const ShadowStyle& shadow)
{
    AttachedLayout layout;
    layout.main = QRect(QPoint(0, 0), main);
    if (panel)
        layout.panel = QRect(QPoint(main.width(), 0), *panel);
    // Without a panel the other rectangle is null, and the union is simply main.
    layout.shape = layout.main.united(layout.panel);
    layout.shadowOrigin = QPoint(std::max<int>(shadow.xOffset, 0), std::max<int>(shadow.yOffset, 0));
    layout.surface = layout.shape.size() + QSize(layout.shadowOrigin.x(), layout.shadowOrigin.y());
    return layout;
}

}  // namespace velunor
