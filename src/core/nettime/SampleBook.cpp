/*
 * Keeps the samples of one update by source index and decides which sources count. Samples come in
 * through add; select then reduces each heard source to one estimate, compares them and marks
 * those that disagree as false tickers. The counting, combining and reporting methods leave marked
 * sources out, so their results depend on the last marks set. heard_ lists sources in the order of
 * their first sample, and positions in it tie the estimates back to their sources.
 */
#include "core/nettime/SampleBook.h"

#include <algorithm>

namespace velunor {

void SampleBook::add(int source, const NtpReply& sample)
{
    Record& record = records_[source];
    // Tested before the sample is stored, so that a source enters heard_ exactly once. A record
    // may already exist without samples, made by retire or noteNtsFailure.
    if (record.samples.empty())
        heard_.push_back(source);
    record.samples.push_back(sample);
    // One authenticated sample marks the source as authenticated; later plain samples do not undo
    // it.
    record.authenticated = record.authenticated || sample.authenticated;
}

void SampleBook::retire(int source) { records_[source].retired = true; }

void SampleBook::markFalseTicker(int source)
{
    Record& record = records_[source];
    // A false ticker is also retired, but a retired source need not be a false ticker: its samples
    // still count.
    record.retired = record.falseTicker = true;
}

void SampleBook::noteNtsFailure(int source, NtsFailure reason) { records_[source].ntsFailure = reason; }

bool SampleBook::isHeard(int source) const
{
    const auto it = records_.find(source);
    return it != records_.end() && !it->second.samples.empty();
}

bool SampleBook::isRetired(int source) const
{
    const auto it = records_.find(source);
    return it != records_.end() && it->second.retired;
}

bool SampleBook::isPopcornSpike(int source, const NtpReply& sample) const
{
    const auto it = records_.find(source);
    // A source without a record has nothing to compare with, so its sample is not a spike.
    return it != records_.end() && velunor::isPopcornSpike(sample, it->second.samples);
}

// Every heard source is a candidate, even one marked earlier. Once any source is authenticated,
// minimumAgreeing is not used; if the authenticated ones reach no agreement, the result is none,
// with no fallback to the others.
std::optional<Agreement> SampleBook::select(size_t minimumAgreeing, bool requireAuthenticated)
{
    std::vector<OffsetEstimate> candidates;
    std::vector<size_t> authenticated;  // positions in the candidates
    for (int source : heard_) {
        // Must run before the estimate is appended, while the size is still this source's
        // position.
        if (records_.at(source).authenticated)
            authenticated.push_back(candidates.size());
        candidates.push_back(filterSamples(records_.at(source).samples));
    }
    std::optional<Agreement> agreement;
    if (!authenticated.empty()) {
        // The authenticated servers decide; a majority of others cannot outvote them.
        std::vector<OffsetEstimate> trusted;
        for (size_t i : authenticated)
            trusted.push_back(candidates[i]);
        if (const std::optional<Agreement> among = selectAgreeing(trusted, 1)) {
            agreement.emplace();
            agreement->region = among->region;
            for (size_t i = 0; i < candidates.size(); ++i) {
                // The inner agreement numbers only the authenticated servers, so positions are
                // translated. With sources 4, 7 and 9 heard and the last two authenticated, the
                // list is {1, 2}, and inner index 1 means candidate 2, source 9. A server without
                // authentication is judged by whether the agreement admits its estimate.
                const auto at = std::find(authenticated.begin(), authenticated.end(), i);
                const bool agrees = at != authenticated.end()
                                        ? std::find(among->agreeing.begin(), among->agreeing.end(),
                                                    static_cast<size_t>(at - authenticated.begin())) != among->agreeing.end()
                                        : among->admits(candidates[i]);
                (agrees ? agreement->agreeing : agreement->falseTickers).push_back(i);
            }
        }
    } else if (!requireAuthenticated) {
        agreement = selectAgreeing(candidates, minimumAgreeing);
    }
    if (agreement)
        for (size_t i : agreement->falseTickers)
            markFalseTicker(heard_[i]);
    return agreement;
}

int SampleBook::goodSamples() const
{
    int count = 0;
    // Retired sources still count: 5 and 4 samples from two sources plus 3 from a false ticker
    // give 9.
    for (const auto& [source, record] : records_)
        if (!record.falseTicker)
            count += static_cast<int>(record.samples.size());
    return count;
}

std::vector<int> SampleBook::trustedSources() const
{
    std::vector<int> trusted;
    for (int source : heard_)
        if (!records_.at(source).falseTicker)
            trusted.push_back(source);
    return trusted;
}

double SampleBook::expectedLeastHold() const
{
    std::vector<std::vector<NtpReply>> samples;
    for (const auto& [source, record] : records_)
        if (!record.falseTicker)
            samples.push_back(record.samples);
    return velunor::expectedLeastHold(samples);
}

double SampleBook::combinedOffset() const
{
    std::vector<OffsetEstimate> estimates;
    for (const auto& [source, record] : records_)
        if (!record.falseTicker && !record.samples.empty())
            estimates.push_back(filterSamples(record.samples));
    return combineEstimates(estimates);
}

SourceReport SampleBook::report(bool agreed, const std::vector<std::string>& labels) const
{
    // Labels are indexed by source number; at() throws if the list is too short for one.
    SourceReport report;
    report.agreed = agreed;
    double lowest = 0, highest = 0;
    bool first = true;
    for (int source : heard_) {
        const Record& record = records_.at(source);
        report.answered.push_back(labels.at(source));
        if (record.authenticated)
            report.authenticated.push_back(labels.at(source));
        if (record.falseTicker) {
            report.falseTickers.push_back(labels.at(source));
            continue;
        }
        const double offset = filterSamples(record.samples).offset;
        // The first trusted offset sets both ends, since starting from 0 would widen the spread.
        // Offsets of 0.010, -0.005 and 0.020 s give 0.025 s; a single source gives 0.
        lowest = first ? offset : std::min(lowest, offset);
        highest = first ? offset : std::max(highest, offset);
        first = false;
    }
    report.spreadSeconds = highest - lowest;
    for (const auto& [source, record] : records_)
        if (record.samples.empty() && record.ntsFailure != NtsFailure::None)
            report.ntsFailed.emplace_back(labels.at(source), record.ntsFailure);
    return report;
}

}  // namespace velunor
