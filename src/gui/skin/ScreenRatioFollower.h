#pragma once
// Lets a widget draw its skin again when it may have come to a screen of another pixel density:
// whenever it is shown and whenever its window moves to another screen.
#include <functional>

class QWidget;

namespace velunor {

// `redraw` runs on the widget's thread; it should do nothing when the skin suits the screen.
void followScreenRatio(QWidget& widget, std::function<void()> redraw);

}  // namespace velunor
