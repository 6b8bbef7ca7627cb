#include "core/nettime/SampleBook.h"

#include <algorithm>

namespace velunor {

void SampleBook::add(int source, const NtpReply& sample)
{
    Record& record = records_[source];
    if (record.samples.empty())
        heard_.push_back(source);
    record.samples.push_back(sample);
}

void SampleBook::retire(int source) { records_[source].retired = true; }

void SampleBook::markFalseTicker(int source)
{
    Record& record = records_[source];
    record.retired = record.falseTicker = true;
}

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
    return it != records_.end() && velunor::isPopcornSpike(sample, it->second.samples);
}

std::optional<Agreement> SampleBook::select(size_t minimumAgreeing)
{
    std::vector<OffsetEstimate> candidates;
    for (int source : heard_)
        candidates.push_back(filterSamples(records_.at(source).samples));
    std::optional<Agreement> agreement = selectAgreeing(candidates, minimumAgreeing);
    if (agreement)
        for (size_t i : agreement->falseTickers)
            markFalseTicker(heard_[i]);
    return agreement;
}

int SampleBook::goodSamples() const
{
    int count = 0;
    for (const auto& [source, record] : records_)
        if (!record.falseTicker)
            count += static_cast<int>(record.samples.size());
    return count;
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
    SourceReport report;
    report.agreed = agreed;
    double lowest = 0, highest = 0;
    bool first = true;
    for (int source : heard_) {
        const Record& record = records_.at(source);
        report.answered.push_back(labels.at(source));
        if (record.falseTicker) {
            report.falseTickers.push_back(labels.at(source));
            continue;
        }
        const double offset = filterSamples(record.samples).offset;
        lowest = first ? offset : std::min(lowest, offset);
        highest = first ? offset : std::max(highest, offset);
        first = false;
    }
    report.spreadSeconds = highest - lowest;
    return report;
}

}  // namespace velunor
