#pragma once
// How long a panel change takes from the emission thread's request to the screen, learnt from
// the compositor's reports, and so how to aim the next ones.
//
// A display shows a change on the first refresh at least some latch time after it was asked
// for; the latch is not reported. A change asked for at r and shown at p (refresh period P)
// says p - r - P < latch <= p - r, so the latest delays hem it in, and a change asked for the
// latch plus half a refresh before the refresh nearest its instant shows on that refresh, with
// half a refresh to spare either way. Where the refresh period is not reported, changes are
// asked the median delay early, so that one stalled repaint moves nothing.
#include "core/signal/ChangeAim.h"

#include <cstddef>
#include <cstdint>
#include <deque>

namespace velunor {

class PresentationDelay {
public:
    static constexpr size_t kKept = 15;
    // Longer delays are stalls, not the compositor's pace.
    static constexpr int64_t kLongestNs = 100'000'000;

    // One change: asked for at requestedNs, on the screen at presentedNs (steady clock), the
    // display refreshing every refreshNs (0: not known).
    void addSample(int64_t requestedNs, int64_t presentedNs, int64_t refreshNs);
    bool known() const { return !recent_.empty(); }
    // How to aim the next change; asks for changes at their instants before the first sample.
    ChangeAim aim() const;

private:
    int64_t medianDelayNs() const;
    int64_t latchBoundedLeadNs() const;

    std::deque<int64_t> recent_;
    int64_t refreshNs_ = 0;
    int64_t lastPresentedNs_ = 0;
};

}  // namespace velunor
