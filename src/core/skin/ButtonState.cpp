#include "core/skin/ButtonState.h"

namespace velunor {

int buttonFrameIndex(ButtonState state, bool enabled, bool hasCheckedFrames, bool checked)
{
    const int index = enabled ? int(state) : int(ButtonState::Disabled);
    return hasCheckedFrames && checked ? index + 4 : index;
}

void ButtonMouseTracker::pointerMoved()
{
    if (tracking_)
        return;
    tracking_ = true;
    state_ = ButtonState::Hover;
}

void ButtonMouseTracker::pointerLeft()
{
    tracking_ = false;
    state_ = ButtonState::Normal;
}

void ButtonMouseTracker::pressed()
{
    state_ = ButtonState::pressed;
}

bool ButtonMouseTracker::releaseClicks(bool pointerInside) const
{
    // A release away from the control would never have reached it.
    return pointerInside && state_ == ButtonState::pressed;
}

void ButtonMouseTracker::released(bool pointerInside)
{
    state_ = pointerInside ? ButtonState::Hover : ButtonState::Normal;
}

}  // namespace velunor
