#pragma once
// The looks of a skinned button or combo face and how the mouse moves between them.
#include <cstdint>

namespace velunor {

// Frame order of every four-state strip.
enum class ButtonState : uint8_t { Disabled = 0, Normal = 1, Hover = 2, Pressed = 3 };

// Frame of a button strip: the disabled frame while the window is disabled, else the state;
// the checked half of an eight-frame strip when checked.
int ButtonFrameIndex(ButtonState state, bool enabled, bool hasCheckedFrames, bool checked);

// The mouse rules of the skinned button. The button takes no capture, so a release only counts
// when the press was not interrupted by the pointer leaving.
class ButtonMouseTracker {
public:
    ButtonState State() const { return state_; }
    // The pointer moved over the button (or came back onto it).
    void PointerEntered();
    void PointerLeft();
    void Pressed();
    // Returns true when the release is a click; the state then follows the pointer.
    bool Released(bool pointerInside);

private:
    ButtonState state_ = ButtonState::Normal;
};

}  // namespace velunor
