#include "core/signal/PresentationDelay.h"

#include <algorithm>
#include <vector>

namespace velunor {

void PresentationDelay::addSample(int64_t requestedNs, int64_t presentedNs)
{
    const int64_t delay = presentedNs - requestedNs;
    if (delay < 0 || delay > kLongestNs)
        return;
    recent_.push_back(delay);
    if (recent_.size() > kKept)
        recent_.pop_front();
}

int64_t PresentationDelay::leadNs() const
{
    if (recent_.empty())
        return 0;
    std::vector<int64_t> sorted(recent_.begin(), recent_.end());
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
}

}  // namespace velunor
