#pragma once
// A display as a compositor drives it: each change shows on the first refresh at least the latch
// after it was asked for. Pure arithmetic, for aiming tests and probes.
#include <cstdint>

namespace velunor::test {

struct RefreshingDisplay {
    int64_t refreshNs;
    int64_t latchNs;
    int64_t refreshAtNs;  // one of its refreshes

    int64_t presentedNs(int64_t requestedNs) const
    {
        const int64_t sinceNs = requestedNs + latchNs - refreshAtNs;
        int64_t periods = sinceNs / refreshNs;
        if (periods * refreshNs < sinceNs)
            ++periods;
        return refreshAtNs + periods * refreshNs;
    }
};

}  // namespace velunor::test
