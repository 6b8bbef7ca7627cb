#pragma once
// Where a window goes so that it lies on the screen that holds most of it, wholly where it fits,
// else with its top-left corner on the screen (title and close button within reach).
#include <QList>
#include <QPoint>
#include <QRect>

namespace velunor {

// window: its frame in screen coordinates; screens: their available areas, the primary first.
QPoint fittedPosition(const QRect& window, const QList<QRect>& screens);

}  // namespace velunor
