#pragma once
// The shape of a window with rounded corners, cut at the screen's own density: in device pixels
// a corner steps by one device pixel at any ratio, where a shape cut in logical pixels and blown
// up would step by two at 2x.
#include <QRegion>
#include <QSize>

namespace velunor {

// A `logical`-sized rectangle with corners of `cornerDiameter` logical pixels, in the device
// pixels of a screen of `ratio`; at 1x it is the shape in logical pixels.
QRegion roundedShape(QSize logical, int cornerDiameter, qreal ratio);

// The logical pixels of a `logical`-sized window that a device-pixel `shape` touches, so that
// what is painted and clicked in logical pixels covers all of it.
QRegion logicalCover(const QRegion& shape, qreal ratio, QSize logical);

}  // namespace velunor
