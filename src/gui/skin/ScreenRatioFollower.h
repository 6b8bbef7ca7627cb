#pragma once
// Lets a widget draw its skin again when it may have come to a screen of another pixel density:
// whenever it is shown and whenever its window moves to another screen.
#include "artwork/BitmapTable.h"

#include <QImage>

#include <functional>
#include <optional>

class QWidget;

namespace velunor {

// `redraw` runs on the widget's thread; it should do nothing when the skin suits the screen.
void followScreenRatio(QWidget& widget, std::function<void()> redraw);
// The same for a picture loaded by name: when the widget comes to a screen for which `shown` is
// not the drawing of `bitmap` to pick, `adopt` gets the one that is. Both are read at each event
// (no bitmap: a picture given as such, never drawn again).
void followScreenRatio(QWidget& widget, const std::optional<Bitmap>& bitmap, const QImage& shown,
                       std::function<void(const QImage&)> adopt);

}  // namespace velunor
