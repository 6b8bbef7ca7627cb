#pragma once
// The samples one update has gathered, source by source (see TimeSource; a source is known by
// its number in the update), and which sources it has done with. Samples of a false ticker no
// longer count.
#include "core/nettime/ClockFilter.h"
#include "core/nettime/SntpClient.h"
#include "core/nettime/SourceReport.h"
#include "core/nettime/SourceSelection.h"

#include <map>
#include <string>
#include <vector>

namespace velunor {

class SampleBook {
public:
    void add(int source, const NtpReply& sample);
    // No more requests to the source in this update; its samples still count.
    void retire(int source);
    // No more requests, and its samples are dropped.
    void markFalseTicker(int source);

    bool isHeard(int source) const;
    bool isRetired(int source) const;
    int heardCount() const { return static_cast<int>(heard_.size()); }
    // Whether the sample lies farther from the source's earlier ones than its round trip allows.
    bool isPopcornSpike(int source, const NtpReply& sample) const;

    // Source selection over the filtered estimate of every source heard; the sources left out
    // become false tickers.
    std::optional<Agreement> select(size_t minimumAgreeing);

    int goodSamples() const;
    // The agreeing sources' estimates combined; at least one sample must count.
    double combinedOffset() const;
    // labels: how each source is named, by its number.
    SourceReport report(bool agreed, const std::vector<std::string>& labels) const;

private:
    struct Record {
        std::vector<NtpReply> samples;
        bool retired = false;
        bool falseTicker = false;
    };

    std::map<int, Record> records_;
    std::vector<int> heard_;  // in the order first heard
};

}  // namespace velunor
