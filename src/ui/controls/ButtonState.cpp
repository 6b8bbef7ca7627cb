/*
 * Picks a strip frame from a button's state and follows the mouse through hover, press and
 * release.
 */
#include "ui/controls/ButtonState.h"

namespace velunor {

int ButtonFrameIndex(ButtonState state, bool enabled, bool hasCheckedFrames, bool checked)
{
    const int index = enabled ? int(state) : int(ButtonState::Disabled);
    // Checked and hovered gives 2 + 4 = 6; checked and disabled gives 0 + 4 = 4.
    return hasCheckedFrames && checked ? index + 4 : index;
}

void ButtonMouseTracker::PointerMoved()
{
    // Later moves change nothing, so a press survives them.
    if (tracking_)
        return;
    tracking_ = true;
    state_ = ButtonState::Hover;
}

void ButtonMouseTracker::PointerLeft()
{
    tracking_ = false;
    state_ = ButtonState::Normal;
}

void ButtonMouseTracker::Pressed()
{
    state_ = ButtonState::Pressed;
}

bool ButtonMouseTracker::ReleaseClicks(bool pointerInside) const
{
    // A release away from the control would never have reached it.
    return pointerInside && state_ == ButtonState::Pressed;
}

void ButtonMouseTracker::Released(bool pointerInside)
{
    state_ = pointerInside ? ButtonState::Hover : ButtonState::Normal;
}

}  // namespace velunor
