#pragma once
// What the main window shows of the time: the corrected date, time and weekday, and where the
// time came from. Handed forward by value with every change.
#include "core/nettime/SourceReport.h"
#include "platform/CivilTime.h"

#include <optional>

namespace velunor {

struct DisplayedTime {
    // None while the clock stands: the window shows dashes.
    std::optional<CivilDateTime> date;  // its dayOfWeek is the weekday shown
    std::optional<CivilDateTime> time;
    bool networkTime = false;             // "Internet Time" rather than "Computer Time"
    // The clock stands and no update runs to start it (the prompt was cancelled): neither of the
    // two, the label says there is no time.
    bool clockStopped = false;
    std::optional<SourceReport> sources;  // none before the first update ends
};

}  // namespace velunor
