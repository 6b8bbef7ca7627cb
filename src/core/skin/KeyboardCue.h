#pragma once
// Whether a skinned control marks that it holds the keyboard focus. As on the platform's own
// dialogs, the mark waits for the keyboard: it shows once the focus came by Tab or Shift+Tab or a
// key reached the control, and focus given by opening the window, by the program or by the
// mouse shows nothing, so a mouse user sees every control as it always looked.
#include <QtCore/qnamespace.h>

namespace velunor {

class KeyboardCue {
public:
    // hasFocus: whether the control holds the focus as it is told. A dialog being shown tells the
    // control it is about to focus "Tab" before the control has it; that one counts for nothing.
    void focusIn(Qt::FocusReason reason, bool hasFocus);
    // The window going inactive or a popup opening takes the focus only for a while: the mark
    // comes back with it.
    void focusOut(Qt::FocusReason reason);
    void keyPressed() { keyboard_ = true; }

    bool shown(bool hasFocus) const { return hasFocus && keyboard_; }

private:
    bool keyboard_ = false;
};

}  // namespace velunor
