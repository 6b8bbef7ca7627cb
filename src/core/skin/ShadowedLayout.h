#pragma once
// One surface for a window and its drop shadow: how the main window shows its shadow where it
// cannot place a window of its own beside it (Wayland).
#include "core/skin/ShadowImage.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace velunor {

struct ShadowedLayout {
    QRect main;           // the window's own picture, at the surface's top-left
    QPoint shadowOrigin;  // where the shadow's picture, of the picture's size, is drawn
    QSize surface;        // everything, shadow included
};

// The shadow falls below and right: offsets under zero count as zero, so that the window's
// picture, where its controls are placed, stays at the top-left.
ShadowedLayout shadowedLayout(QSize main, const ShadowStyle& shadow);

}  // namespace velunor
