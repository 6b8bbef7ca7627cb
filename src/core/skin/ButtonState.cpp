/*
 * Picks a button's strip frame and keeps the small state machine behind its look. The owner feeds
 * in pointer and Space events; both click queries read state that released and spaceReleased then
 * overwrite, so they have to be asked first.
 */
#include "core/skin/ButtonState.h"

namespace velunor {

int buttonFrameIndex(ButtonState state, bool enabled, bool hasCheckedFrames, bool checked)
{
    const int index = enabled ? int(state) : int(ButtonState::Disabled);
    // A checked Hover gives 2 + 4 = 6, a checked disabled button 0 + 4 = 4.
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
    // Dropping the Space press here means its later release neither clicks nor changes the look.
    spaceDown_ = false;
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
    // A mouse release also ends a held Space press, so the Space release that follows does
    // nothing.
    spaceDown_ = false;
    state_ = pointerInside ? ButtonState::Hover : ButtonState::Normal;
}

void ButtonMouseTracker::spacePressed()
{
    spaceDown_ = true;
    state_ = ButtonState::pressed;
}

bool ButtonMouseTracker::spaceReleaseClicks() const
{
    return spaceDown_ && state_ == ButtonState::pressed;
}

void ButtonMouseTracker::spaceReleased()
{
    if (!spaceDown_)
        return;
    spaceDown_ = false;
    // The pointer is over the control exactly while it is tracked.
    state_ = tracking_ ? ButtonState::Hover : ButtonState::Normal;
}

}  // namespace velunor
