// Where a frame's changes land on a display's refreshes when aimed from presentation feedback.
// A model display (refresh period, a latch before each refresh, up to 1 ms from request to
// commit) is taught exactly as the program teaches its aim: rehearsals 61 ms apart before each
// frame, then every change's delay. The program's aim (the refresh nearest the instant, the latch
// hemmed in by the delays) is set against the median delay alone, which is all that is left where
// a compositor reports no refresh period. Frames start at random phases of the refreshes.
//   refresh_aim_probe [frames per display, default 300]
#include "core/signal/PresentationDelay.h"
#include "support/ProbeStats.h"
#include "support/RefreshingDisplay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace velunor;

namespace {

constexpr int64_t kMs = 1'000'000;
constexpr int kSteps = 61;
constexpr int kRehearsals = 15;

struct Landing {
    std::vector<double> finalEdgeMs;  // signed: presented minus the whole second
    int stepsOffHalfRefresh = 0;
    int steps = 0;
};

Landing aimFrames(const test::RefreshingDisplay& display, bool refreshKnown, int frames)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int64_t> jitterNs(0, 1 * kMs);
    std::uniform_int_distribution<int64_t> phaseNs(0, display.refreshNs - 1);
    PresentationDelay delay;
    Landing landing;
    const auto show = [&](int64_t requestedNs) {
        const int64_t presentedNs = display.presentedNs(requestedNs + jitterNs(random));
        delay.addSample(requestedNs, presentedNs, refreshKnown ? display.refreshNs : 0);
        return presentedNs;
    };
    for (int frame = 0; frame < frames; ++frame) {
        const int64_t firstStepNs = (frame + 1) * 10'000 * kMs + phaseNs(random);
        for (int rehearsal = 0; rehearsal < kRehearsals; ++rehearsal)
            show(firstStepNs - 1000 * kMs + rehearsal * 61 * kMs);
        for (int step = 0; step < kSteps; ++step) {
            const int64_t instantNs = firstStepNs + step * 100 * kMs;
            const int64_t errorNs = show(delay.aim().requestAtNs(instantNs)) - instantNs;
            ++landing.steps;
            if (2 * std::llabs(errorNs) > display.refreshNs)
                ++landing.stepsOffHalfRefresh;
            if (step == kSteps - 1)
                landing.finalEdgeMs.push_back(errorNs / 1e6);
        }
    }
    return landing;
}

void report(const char* aim, const Landing& landing)
{
    std::vector<double> magnitudes;
    double sum = 0;
    for (const double error : landing.finalEdgeMs) {
        magnitudes.push_back(std::fabs(error));
        sum += error;
    }
    const bench::Summary size = bench::summarize(magnitudes);
    std::printf("  %-22s final edge |error| p50 %5.2f ms, max %5.2f ms, mean %+5.2f ms; steps off by over half "
                "a refresh %5.1f %%\n",
                aim, size.p50, size.max, sum / static_cast<double>(landing.finalEdgeMs.size()),
                100.0 * landing.stepsOffHalfRefresh / landing.steps);
}

}  // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    struct Display {
        const char* name;
        int64_t refreshNs;
        int64_t latchNs;
    };
    const Display displays[] = {
        {"60 Hz, latch 2 ms", 16'666'667, 2 * kMs},   {"60 Hz, latch 9 ms", 16'666'667, 9 * kMs},
        {"60 Hz, latch 21 ms", 16'666'667, 21 * kMs}, {"75 Hz, latch 5 ms", 13'333'333, 5 * kMs},
        {"120 Hz, latch 4 ms", 8'333'333, 4 * kMs},   {"144 Hz, latch 3 ms", 6'944'444, 3 * kMs},
        {"165 Hz, latch 8 ms", 6'060'606, 8 * kMs},
    };
    std::printf("%d frames per display, %d steps each\n", frames, kSteps);
    for (const Display& d : displays) {
        const test::RefreshingDisplay display{d.refreshNs, d.latchNs, 0};
        std::printf("%s (half a refresh: %.2f ms)\n", d.name, d.refreshNs / 2e6);
        report("nearest refresh", aimFrames(display, true, frames));
        report("median delay only", aimFrames(display, false, frames));
    }
    return 0;
}
