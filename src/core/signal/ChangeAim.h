#pragma once
// When to ask the display for a panel change so that it shows at its instant. A display shows
// changes only at its refreshes: the change is aimed at the refresh nearest its instant and asked
// for the lead before it. Where the refresh is not known, it is aimed at the instant itself.
#include <cstdint>

namespace velunor {

struct ChangeAim {
    int64_t leadNs = 0;
    int64_t refreshNs = 0;    // the display's refresh period; 0: not known
    int64_t refreshAtNs = 0;  // when one refresh happened (steady clock)

    // The refresh the change for `instantNs` is aimed at.
    int64_t shownAtNs(int64_t instantNs) const;
    // When to ask for the change.
    int64_t requestAtNs(int64_t instantNs) const { return shownAtNs(instantNs) - leadNs; }
};

}  // namespace velunor
