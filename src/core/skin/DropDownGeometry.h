#pragma once
// Where the open list of a drop-down goes: right under its face, as wide as its longest entry
// and never narrower than the face, and within the screen: pushed left where it would run off
// the right edge, and no wider than the screen (its item tip then shows what is still cut).
#include <QRect>

namespace velunor {

// face: the closed box in screen coordinates; listWidth: what the longest entry needs, frame and
// scroll bar included; listHeight: the list's own height; screen: the available area.
QRect dropDownListGeometry(const QRect& face, int listWidth, int listHeight, const QRect& screen);

}  // namespace velunor
