#pragma once
// How a frame ended: only a frame whose last step passed has set the watch.
namespace velunor {

enum class FrameEnd {
    Completed,   // the last step passed
    Cancelled,   // stop() asked for it: the window closes
    Stalled,     // no step came for 2 s
    FellBehind,  // a step came a whole step late: the rest would set the watch late
    NotStarted,  // its thread could not start
};

}  // namespace velunor
