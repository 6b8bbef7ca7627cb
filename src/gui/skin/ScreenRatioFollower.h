#pragma once
// Lets a widget draw its skin again when it may have come to a screen of another pixel density:
// whenever it is shown and whenever its window moves to another screen.
#include <QImage>

#include <functional>

class QWidget;

namespace velunor {

// `redraw` runs on the widget's thread; it should do nothing when the skin suits the screen.
void followScreenRatio(QWidget& widget, std::function<void()> redraw);
// The same for a picture loaded by bitmap id: when the widget comes to a screen for which `shown`
// is not the drawing of `id` to pick, `adopt` gets the one that is. Both are read at each event
// (an id of 0: a picture given as such, never drawn again).
void followScreenRatio(QWidget& widget, const int& id, const QImage& shown,
                       std::function<void(const QImage&)> adopt);

}  // namespace velunor
