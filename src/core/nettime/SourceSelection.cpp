#include "core/nettime/SourceSelection.h"

#include "core/nettime/ClockFilter.h"

#include <algorithm>

namespace velunor {
namespace {

bool contains(CorrectnessInterval interval, double point) { return interval.low <= point && point <= interval.high; }

struct Endpoint {
    double at;
    int type;  // -1 the low end of an interval, +1 its high end
};

// RFC 5905's intersection algorithm: the smallest number of false tickers, fewer than half,
// for which the other intervals share a region that holds all their offsets. An offset counts
// as held up to half its round trip beyond the region: a reply held back on one leg of its trip
// (a busy machine, a lopsided path) moves its offset by half the hold-up. None when even allowing
// all but a majority to be false leaves no such region.
std::optional<CorrectnessInterval> intersect(const std::vector<OffsetEstimate>& samples)
{
    std::vector<Endpoint> endpoints;
    for (const OffsetEstimate& sample : samples) {
        const CorrectnessInterval interval = correctnessInterval(sample);
        endpoints.push_back({interval.low, -1});
        endpoints.push_back({interval.high, +1});
    }
    std::sort(endpoints.begin(), endpoints.end(),
              [](const Endpoint& a, const Endpoint& b) { return a.at < b.at || (a.at == b.at && a.type < b.type); });
    const int n = static_cast<int>(samples.size());
    for (int allow = 0; 2 * allow < n; ++allow) {
        int chime = 0;
        std::optional<double> low, high;
        for (auto it = endpoints.begin(); it != endpoints.end() && !low; ++it) {
            chime -= it->type;
            if (chime >= n - allow)
                low = it->at;
        }
        chime = 0;
        for (auto it = endpoints.rbegin(); it != endpoints.rend() && !high; ++it) {
            chime += it->type;
            if (chime >= n - allow)
                high = it->at;
        }
        if (!low || !high || *low > *high)
            continue;
        const auto outside = std::count_if(samples.begin(), samples.end(), [&](const OffsetEstimate& sample) {
            return !contains({*low - sample.delay / 2, *high + sample.delay / 2}, sample.offset);
        });
        if (outside <= allow)
            return CorrectnessInterval{*low, *high};
    }
    return std::nullopt;
}

}  // namespace

CorrectnessInterval correctnessInterval(const OffsetEstimate& sample)
{
    const double halfWidth =
        sample.delay / 2 + sample.rootDispersion + sample.rootDelay / 2 + kAgreementAllowance;
    return {sample.offset - halfWidth, sample.offset + halfWidth};
}

// A sample whose own offset lies outside the region does not agree: a wide interval alone does
// not buy a vote. But one sample's offset may sit up to half its round trip off, when the reply
// was held back on one leg of its trip (a busy machine, a lopsided path), and the same
// millisecond as every interval; that far beyond the region it still agrees.
bool Agreement::admits(const OffsetEstimate& sample) const
{
    const double slack = sample.delay / 2 + kAgreementAllowance;
    return contains({region.low - slack, region.high + slack}, sample.offset);
}

std::optional<Agreement> selectAgreeing(const std::vector<OffsetEstimate>& candidates, size_t minimumAgreeing)
{
    const std::optional<CorrectnessInterval> region = intersect(candidates);
    if (!region)
        return std::nullopt;
    Agreement agreement;
    agreement.region = *region;
    for (size_t i = 0; i < candidates.size(); ++i)
        (agreement.admits(candidates[i]) ? agreement.agreeing : agreement.falseTickers).push_back(i);
    if (agreement.agreeing.size() < minimumAgreeing || 2 * agreement.agreeing.size() <= candidates.size())
        return std::nullopt;
    return agreement;
}

}  // namespace velunor
