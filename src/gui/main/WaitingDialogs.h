#pragma once
// What waits to be shown over the main window (the calibration prompt, the notice that settings
// cannot be saved): one at a time, in the order asked for, never over another dialog of the
// program. The owner calls showNext() when a dialog of its own has closed.
#include <deque>
#include <functional>

namespace velunor {

class WaitingDialogs {
public:
    // `open` shows a dialog; it may return at once (a dialog that calls showNext() as it closes)
    // or once the dialog has closed.
    void post(std::function<void()> open);
    // Opens what waits, unless another dialog of the program is open.
    void showNext();
    // Nothing more is shown.
    void clear() { waiting_.clear(); }

private:
    std::deque<std::function<void()>> waiting_;
};

}  // namespace velunor
