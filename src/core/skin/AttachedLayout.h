#pragma once
// One surface for a window, the panel attached to its right and the drop shadow of both: how the
// main window keeps its help panel beside it and shows its shadow where it cannot place windows
// of its own (Wayland).
#include "core/skin/ShadowImage.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace velunor {

struct AttachedLayout {
    QRect main;           // the window's own picture, at the surface's top-left
    QRect panel;          // the attached panel, top edges level; empty while none is shown
    QRect shape;          // what casts the shadow: the bounds of both
    QPoint shadowOrigin;  // where the shadow's picture, of the shape's size, is drawn
    QSize surface;        // everything, shadow included
};

// The shadow falls below and right: offsets under zero count as zero, so that the window's
// picture, where its controls are placed, stays at the top-left.
AttachedLayout attachedLayout(QSize main, std::optional<QSize> panel, const ShadowStyle& shadow);

}  // namespace velunor
