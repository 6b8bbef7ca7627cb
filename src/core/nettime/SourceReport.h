#pragma once
// Where the time of the last update came from, and the sentence that tells the user.
#include "core/nettime/NtsFailure.h"
#include "core/settings/Language.h"

#include <string>
#include <utility>
#include <vector>

namespace velunor {

struct SourceReport {
    bool agreed = false;                    // a majority agreed and only its samples were used
    std::vector<std::string> answered;      // every server that gave a usable sample, in order
    std::vector<std::string> falseTickers;  // answered outside the agreement
    double spreadSeconds = 0;               // between the agreeing servers' offsets
    std::vector<std::string> authenticated;  // answered with Network Time Security
    // Marked for Network Time Security and never authentic in this update, with the reason.
    std::vector<std::pair<std::string, NtsFailure>> ntsFailed;

    std::vector<std::string> agreeing() const;
};

// E.g. "3 of 4 servers agree within 2 ms: a, b, c" and a line naming the false tickers; UTF-8.
std::string sourceReportText(const SourceReport& report, Language language);

}  // namespace velunor
