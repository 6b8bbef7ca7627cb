#pragma once
// How long a panel change takes from the emission thread's request to the screen, learnt from
// the compositor's reports: the lead by which each change is asked early so that it shows at
// its instant. The median of the latest delays, so that one stalled repaint moves nothing.
#include <cstddef>
#include <cstdint>
#include <deque>

namespace velunor {

class PresentationDelay {
public:
    static constexpr size_t kKept = 15;
    // Longer delays are stalls, not the compositor's pace.
    static constexpr int64_t kLongestNs = 100'000'000;

    // One change: asked for at requestedNs, on the screen at presentedNs (steady clock).
    void addSample(int64_t requestedNs, int64_t presentedNs);
    bool known() const { return !recent_.empty(); }
    // The median delay; 0 before the first sample.
    int64_t leadNs() const;

private:
    std::deque<int64_t> recent_;
};

}  // namespace velunor
