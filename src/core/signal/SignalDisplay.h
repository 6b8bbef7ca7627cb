#pragma once
// What the emitter asks of the panel that shows the frame.
#include <cstdint>

namespace velunor {

// One change of the panel, handed to it with everything it shows.
struct ShownStep {
    int step = 0;              // 1 for the frame's first position
    int entry = 0;             // 0 dark, 1 light
    int64_t dueNs = 0;         // the instant the change belongs to (steady clock)
    int64_t requestedNs = 0;   // when the panel was asked for it (steady clock)
    bool finalEdge = false;    // the frame's last edge, on the whole second it announces
};

class ISignalDisplay {
public:
    virtual ~ISignalDisplay() = default;
    // The shown entry changed: put the new panel on the screen now. Runs on the emission thread.
    virtual void showStep(const ShownStep& step) = 0;
    // The frame is over: show the resting (dark) panel when convenient. Runs on the emission
    // thread.
    virtual void frameEnded() = 0;
};

}  // namespace velunor
