#include "core/signal/EmissionPlan.h"

#include "core/signal/FrameEncoder.h"

namespace velunor {

EmissionPlan planEmission(LocalTime t0, FrameType type)
{
    using namespace std::chrono_literals;
    const int length = frameLength(type);
    const int frameSteps = length - 2;  // 60 or 80 bit periods
    const std::chrono::seconds ahead{frameSteps / 10 + 2};
    // Full resolution: the step grid sits on the corrected second itself, not on its millisecond.
    const HundredNanoseconds sinceSecond = t0 - std::chrono::floor<std::chrono::seconds>(t0);

    EmissionPlan plan;
    plan.firstStepDelayNs = std::chrono::nanoseconds{2s - sinceSecond}.count();
    plan.encodedTime = t0 + ahead;
    plan.lastStep = length - 1;
    return plan;
}

}  // namespace velunor
