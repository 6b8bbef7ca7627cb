#include "core/nettime/SampleBook.h"

#include <algorithm>

namespace velunor {

void SampleBook::add(const std::string& server, const NtpReply& sample)
{
    Record& record = records_[server];
    if (record.samples.empty())
        heard_.push_back(server);
    record.samples.push_back(sample);
}

void SampleBook::retire(const std::string& server) { records_[server].retired = true; }

void SampleBook::markFalseTicker(const std::string& server)
{
    Record& record = records_[server];
    record.retired = record.falseTicker = true;
}

bool SampleBook::isHeard(const std::string& server) const
{
    const auto it = records_.find(server);
    return it != records_.end() && !it->second.samples.empty();
}

bool SampleBook::isRetired(const std::string& server) const
{
    const auto it = records_.find(server);
    return it != records_.end() && it->second.retired;
}

// The sample least disturbed by the network, as NTP's clock filter picks it.
const NtpReply& SampleBook::bestSample(const Record& record) const
{
    return *std::min_element(record.samples.begin(), record.samples.end(),
                             [](const NtpReply& a, const NtpReply& b) { return a.delay < b.delay; });
}

std::optional<Agreement> SampleBook::select(size_t minimumAgreeing)
{
    std::vector<NtpReply> candidates;
    for (const std::string& server : heard_)
        candidates.push_back(bestSample(records_.at(server)));
    std::optional<Agreement> agreement = selectAgreeing(candidates, minimumAgreeing);
    if (agreement)
        for (size_t i : agreement->falseTickers)
            markFalseTicker(heard_[i]);
    return agreement;
}

int SampleBook::goodSamples() const
{
    int count = 0;
    for (const auto& [server, record] : records_)
        if (!record.falseTicker)
            count += static_cast<int>(record.samples.size());
    return count;
}

double SampleBook::offsetSum() const
{
    double sum = 0;
    for (const auto& [server, record] : records_)
        if (!record.falseTicker)
            for (const NtpReply& sample : record.samples)
                sum += sample.offset;
    return sum;
}

SourceReport SampleBook::report(bool agreed) const
{
    SourceReport report;
    report.agreed = agreed;
    report.answered = heard_;
    double lowest = 0, highest = 0;
    bool first = true;
    for (const std::string& server : heard_) {
        const Record& record = records_.at(server);
        if (record.falseTicker) {
            report.falseTickers.push_back(server);
            continue;
        }
        const double offset = bestSample(record).offset;
        lowest = first ? offset : std::min(lowest, offset);
        highest = first ? offset : std::max(highest, offset);
        first = false;
    }
    report.spreadSeconds = highest - lowest;
    return report;
}

}  // namespace velunor
