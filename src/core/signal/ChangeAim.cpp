/*
 * Rounds an instant to the nearest point of a grid of refreshes that runs both ways from one known
 * refresh.
 */
#include "core/signal/ChangeAim.h"

namespace velunor {

int64_t ChangeAim::shownAtNs(int64_t instantNs) const
{
    if (refreshNs <= 0)
        return instantNs;
    const int64_t sinceNs = instantNs - refreshAtNs;
    int64_t periods = sinceNs / refreshNs;
    int64_t restNs = sinceNs % refreshNs;
    // Division truncates toward zero: -3 with period 10 gives 0 rest -3, turned here into -1 rest
    // 7.
    if (restNs < 0) {
        restNs += refreshNs;
        --periods;
    }
    // An instant exactly halfway goes to the later refresh.
    if (2 * restNs >= refreshNs)
        ++periods;
    return refreshAtNs + periods * refreshNs;
}

}  // namespace velunor
