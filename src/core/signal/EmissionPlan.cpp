#include "core/signal/EmissionPlan.h"

#include "core/signal/FrameEncoder.h"

namespace velunor {

EmissionPlan planEmission(Ticks t0, FrameType type)
{
    const int length = frameLength(type);
    const int frameSteps = length - 2;  // 60 or 80 bit periods
    const int64_t secondsAhead = frameSteps / 10 + 2;
    // Full resolution: the step grid sits on the corrected second itself, not on its millisecond.
    const int64_t sinceSecond = ((t0 % kTicksPerSecond) + kTicksPerSecond) % kTicksPerSecond;

    EmissionPlan plan;
    plan.firstStepDelayNs = (2 * kTicksPerSecond - sinceSecond) * 100;
    plan.encodedTime = t0 + secondsAhead * kTicksPerSecond;
    plan.lastStep = length - 1;
    return plan;
}

}  // namespace velunor
