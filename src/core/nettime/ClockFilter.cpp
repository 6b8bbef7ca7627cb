/*
 * Turns one server's replies into an offset estimate, and several servers' estimates into one
 * offset. The spike test, the filter and the expected hold all measure from the sample with the
 * shortest round trip; distance() then ranks the estimates for combining. The functions keep no
 * state between calls.
 */
#include "core/nettime/ClockFilter.h"

#include "core/nettime/SourceSelection.h"

#include <algorithm>

namespace velunor {
namespace {

// The earliest sample wins a tie. An empty vector has nothing to refer to, so callers check for it
// or demand a sample.
const NtpReply& shortestRoundTrip(const std::vector<NtpReply>& samples)
{
    return *std::min_element(samples.begin(), samples.end(),
                             [](const NtpReply& a, const NtpReply& b) { return a.delay < b.delay; });
}

}  // namespace

double OffsetEstimate::distance() const { return delay / 2 + rootDispersion + rootDelay / 2 + kFilterWindow / 2; }

OffsetEstimate estimateOf(const NtpReply& sample)
{
    return {sample.offset, sample.delay, sample.rootDelay, sample.rootDispersion, 1};
}

bool isPopcornSpike(const NtpReply& sample, const std::vector<NtpReply>& earlier)
{
    if (earlier.empty())
        return false;
    const CorrectnessInterval best = correctnessInterval(estimateOf(shortestRoundTrip(earlier)));
    const CorrectnessInterval own = correctnessInterval(estimateOf(sample));
    return own.high < best.low || best.high < own.low;
}

OffsetEstimate filterSamples(const std::vector<NtpReply>& samples)
{
    const NtpReply& best = shortestRoundTrip(samples);
    OffsetEstimate estimate = estimateOf(best);
    double sum = 0;
    // The count restarts because the loop meets the best sample again. With round trips of 10,
    // 10.05 and 10.3 ms the first two are averaged.
    estimate.samples = 0;
    for (const NtpReply& sample : samples) {
        if (sample.delay > best.delay + kFilterWindow)
            continue;
        sum += sample.offset;
        ++estimate.samples;
    }
    estimate.offset = sum / estimate.samples;
    return estimate;
}

double expectedLeastHold(const std::vector<std::vector<NtpReply>>& samplesByServer)
{
    std::vector<double> holds;
    size_t samples = 0;
    for (const std::vector<NtpReply>& server : samplesByServer) {
        samples += server.size();
        if (server.empty())
            continue;
        const NtpReply& shortest = shortestRoundTrip(server);
        for (const NtpReply& sample : server)
            if (&sample != &shortest)
                holds.push_back(sample.delay - shortest.delay);
    }
    if (holds.empty())
        return 0;
    // Holds of 2, 4 and 6 ms from five samples of two servers give 2 x 4 / 6 = 1.33 ms. An even
    // count takes the upper of the two middle holds.
    const auto middle = holds.begin() + static_cast<std::ptrdiff_t>(holds.size() / 2);
    std::nth_element(holds.begin(), middle, holds.end());
    return 2 * *middle / static_cast<double>(samples + 1);
}

double combineEstimates(const std::vector<OffsetEstimate>& estimates)
{
    const auto tightest = std::min_element(
        estimates.begin(), estimates.end(),
        [](const OffsetEstimate& a, const OffsetEstimate& b) { return a.distance() < b.distance(); });
    double sum = 0;
    int samples = 0;
    for (const OffsetEstimate& estimate : estimates) {
        if (estimate.distance() > tightest->distance() + kFilterWindow / 2)
            continue;
        // Each offset is already a mean, so it is weighted by its count: 8 samples at 1 ms and 4
        // at 4 ms give 2 ms.
        sum += estimate.samples * estimate.offset;
        samples += estimate.samples;
    }
    return sum / samples;
}

}  // namespace velunor
