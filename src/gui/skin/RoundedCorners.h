#pragma once
// Rounded corners of a borderless window, cut at the density of the screen it is on: the window
// system gets the shape in device pixels, so that at 2x a corner steps by one device pixel, not
// by two; the widget's own mask (painting, the pointer) covers the logical pixels it touches.
class QWidget;

namespace velunor {

// Cuts `window`, at its size now, to a rectangle with corners of `cornerDiameter`; called again
// after a resize, it cuts the new size. The cut follows the window to screens of other density.
void roundWindowCorners(QWidget& window, int cornerDiameter);

// Leaves the window uncut from now on, for a window that paints its own shape.
void stopCuttingCorners(QWidget& window);

}  // namespace velunor
