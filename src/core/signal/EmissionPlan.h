#pragma once
// When the steps of one emission fall and which time the frame announces, fixed from the
// corrected time T0 at which the emission begins.
#include "core/signal/FrameParams.h"
#include "platform/TimeScale.h"

#include <cstdint>

namespace velunor {

constexpr int64_t kBitPeriodNs = 100'000'000;
// An emission that sees no step for this long is over.
constexpr int kStepTimeoutMs = 2000;

struct EmissionPlan {
    // From T0 to step 1: step 1 falls on the second after next, S + 2 s, where S is T0 cut to the
    // whole second; so between 1 s (exclusive) and 2 s. step k follows (k - 1) bit periods later.
    int64_t firstStepDelayNs = 0;
    // T0 plus the frame's duration plus 2 s: its whole second is the one on which the frame's
    // last light-to-dark edge (step lastStep) falls.
    LocalTime encodedTime;
    // N - 1: the step after it ends the emission.
    int lastStep = 0;
};

EmissionPlan planEmission(LocalTime t0, FrameType type);

}  // namespace velunor
