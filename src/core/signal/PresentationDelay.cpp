#include "core/signal/PresentationDelay.h"

#include <algorithm>
#include <vector>

namespace velunor {

void PresentationDelay::addSample(int64_t requestedNs, int64_t presentedNs, int64_t refreshNs)
{
    const int64_t delay = presentedNs - requestedNs;
    if (delay < 0 || delay > kLongestNs)
        return;
    // Delays at another refresh rate say nothing about this one.
    if (refreshNs != refreshNs_)
        recent_.clear();
    refreshNs_ = refreshNs;
    lastPresentedNs_ = presentedNs;
    recent_.push_back(delay);
    if (recent_.size() > kKept)
        recent_.pop_front();
}

ChangeAim PresentationDelay::aim() const
{
    if (recent_.empty())
        return {};
    if (refreshNs_ <= 0)
        return {medianDelayNs(), 0, 0};
    return {latchBoundedLeadNs(), refreshNs_, lastPresentedNs_};
}

int64_t PresentationDelay::medianDelayNs() const
{
    std::vector<int64_t> sorted(recent_.begin(), recent_.end());
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
}

int64_t PresentationDelay::latchBoundedLeadNs() const
{
    const int64_t shortest = *std::min_element(recent_.begin(), recent_.end());
    // A delay a whole refresh over the shortest is a repaint that was held up, not a bound.
    int64_t longest = shortest;
    for (const int64_t delay : recent_) {
        if (delay < shortest + refreshNs_)
            longest = std::max(longest, delay);
    }
    // The latch lies in (longest - P, shortest]: aimed at its middle, plus half a refresh.
    return (shortest + longest) / 2;
}

}  // namespace velunor
