#pragma once
// Which servers to believe: NTP's source selection on one offset estimate per server (see
// ClockFilter). Each gives a correctness interval, offset ± (delay / 2 + root dispersion + root
// delay / 2), which holds the true offset if the server's clock is right. More than half of the
// intervals must share one region; the servers whose offsets lie in it (give or take half their
// round trip and the same millisecond) agree, the others are false tickers.

#include <cstddef>
#include <optional>
#include <vector>

namespace velunor {

struct OffsetEstimate;

// Widens every interval: the PC clock may be slewed by a time daemon (up to 500 ppm) in the
// seconds between two samples, and a server on the same machine or LAN reports near-zero
// distances. NTP's own floor on a source's distance is the same millisecond.
inline constexpr double kAgreementAllowance = 0.001;

struct CorrectnessInterval {
    double low = 0;
    double high = 0;
};

CorrectnessInterval correctnessInterval(const OffsetEstimate& estimate);

struct Agreement {
    std::vector<size_t> agreeing;      // positions in the candidates, in their order
    std::vector<size_t> falseTickers;  // the others
    CorrectnessInterval region;        // where the majority's intervals meet

    // Whether an estimate agrees with the region: the rule that gives a server its vote, and that
    // a later sample (as an estimate of its own) must still meet.
    bool admits(const OffsetEstimate& estimate) const;
};

// Candidates: one estimate per server. Agreement needs more than half of them (half is no
// majority), and at least minimumAgreeing; otherwise none. Ties at one point count as meeting.
std::optional<Agreement> selectAgreeing(const std::vector<OffsetEstimate>& candidates, size_t minimumAgreeing);

}  // namespace velunor
