#pragma once
// What the emitter asks of the panel that shows the frame.
namespace velunor {

class ISignalDisplay {
public:
    virtual ~ISignalDisplay() = default;
    // The shown entry changed: put the new panel on the screen now. Runs on the emission thread.
    virtual void showStep() = 0;
    // The emission is over: repaint the current entry when convenient. Runs on the emission thread.
    virtual void invalidate() = 0;
};

}  // namespace velunor
