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
    // An ask with Network Time Security gave no authentic time, for this reason.
    void noteNtsFailure(int source, NtsFailure reason);

    bool isHeard(int source) const;
    bool isRetired(int source) const;
    int heardCount() const { return static_cast<int>(heard_.size()); }
    // Whether the sample lies farther from the source's earlier ones than its round trip allows.
    bool isPopcornSpike(int source, const NtpReply& sample) const;

    // Source selection over the filtered estimate of every source heard; the sources left out
    // become false tickers. Where an authenticated source was heard, the authenticated ones
    // agree among themselves (one may stand alone) and the others count only where they agree
    // with them. requireAuthenticated: no agreement without an authenticated source.
    std::optional<Agreement> select(size_t minimumAgreeing, bool requireAuthenticated = false);

    int goodSamples() const;
    // The sources heard that are not false tickers, in the order first heard.
    std::vector<int> trustedSources() const;
    // How far above the floor the least held of the counted samples is expected to lie (see
    // ClockFilter).
    double expectedLeastHold() const;
    // The agreeing sources' estimates combined; at least one sample must count.
    double combinedOffset() const;
    // labels: how each source is named, by its number.
    SourceReport report(bool agreed, const std::vector<std::string>& labels) const;

private:
    struct Record {
        std::vector<NtpReply> samples;
        bool retired = false;
        bool falseTicker = false;
        bool authenticated = false;
        NtsFailure ntsFailure = NtsFailure::None;
    };

    std::map<int, Record> records_;
    std::vector<int> heard_;  // in the order first heard
};

}  // namespace velunor
