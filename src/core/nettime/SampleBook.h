#pragma once
// The samples one update has gathered, server by server, and which servers it has done with.
// Samples of a false ticker no longer count.
#include "core/nettime/SntpClient.h"
#include "core/nettime/SourceReport.h"
#include "core/nettime/SourceSelection.h"

#include <map>
#include <string>
#include <vector>

namespace velunor {

class SampleBook {
public:
    void add(const std::string& server, const NtpReply& sample);
    // No more requests to the server in this update; its samples still count.
    void retire(const std::string& server);
    // No more requests, and its samples are dropped.
    void markFalseTicker(const std::string& server);

    bool isHeard(const std::string& server) const;
    bool isRetired(const std::string& server) const;
    int heardCount() const { return static_cast<int>(heard_.size()); }

    // Source selection over the lowest-delay sample of every server heard; the servers left out
    // become false tickers.
    std::optional<Agreement> select(size_t minimumAgreeing);

    int goodSamples() const;
    double offsetSum() const;
    SourceReport report(bool agreed) const;

private:
    struct Record {
        std::vector<NtpReply> samples;
        bool retired = false;
        bool falseTicker = false;
    };
    const NtpReply& bestSample(const Record& record) const;

    std::map<std::string, Record> records_;
    std::vector<std::string> heard_;  // in the order first heard
};

}  // namespace velunor
