#pragma once
// The looks of a skinned button or combo face and how the mouse and the Space key move between
// them.
#include <cstdint>

namespace velunor {

// Frame order of every four-state strip.
enum class ButtonState : uint8_t { Disabled = 0, Normal = 1, Hover = 2, pressed = 3 };

// Frame of a button strip: the disabled frame while the window is disabled, else the state;
// the checked half of an eight-frame strip when checked.
int buttonFrameIndex(ButtonState state, bool enabled, bool hasCheckedFrames, bool checked);

// The mouse rules of the skinned button. The button takes no capture, so a release only counts
// when the press was not interrupted by the pointer leaving. The Space key of a focused button
// shares the look: its press shows the pressed look and its release clicks, as long as that look
// lasted (a mouse click or the pointer leaving in between ends it) and the focus stayed.
class ButtonMouseTracker {
public:
    ButtonState state() const { return state_; }
    // The pointer moved over the control: the first move after entering shows the hover look;
    // later moves (also while pressed) change nothing.
    void pointerMoved();
    void pointerLeft();
    void pressed();
    // A release over the control while it shows the pressed look is a click. The owner is told
    // before released, so its handler runs while the pressed look shows.
    bool releaseClicks(bool pointerInside) const;
    // After a release the state follows the pointer.
    void released(bool pointerInside);

    void spacePressed();
    // Whether the Space release clicks; the owner is told before spaceReleased, as for the mouse.
    bool spaceReleaseClicks() const;
    // After the Space release (or the focus going) the state follows the pointer.
    void spaceReleased();

private:
    ButtonState state_ = ButtonState::Normal;
    bool tracking_ = false;
    bool spaceDown_ = false;
};

}  // namespace velunor
