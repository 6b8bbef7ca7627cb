/*
 * Converts between clock time, calendar fields, the 32-bit wire form and the 2^-24 s stamps in
 * which the client calculates. Clock readings go through stampFromTime, which rounds, while the
 * wire conversions just shift and drop what does not fit. A wire stamp has lost its era, so
 * stampFromWireNear needs a reference stamp to restore it.
 */
#include "core/nettime/NtpStamp.h"

namespace velunor {
namespace {

constexpr int kFractionBits = 24;
constexpr uint64_t kFractionMask = (uint64_t{1} << kFractionBits) - 1;
constexpr uint64_t kStampsPerEra = uint64_t{1} << (32 + kFractionBits);
constexpr std::chrono::sys_days kNtpEpoch{std::chrono::year{1900} / 1 / 1};
constexpr uint64_t kUnitsPerSecond = HundredNanoseconds::period::den;

}  // namespace

NtpStamp stampFromTime(UtcTime utc)
{
    if (utc < kNtpEpoch)
        return 0;
    const uint64_t units = static_cast<uint64_t>((utc - kNtpEpoch).count());
    const uint64_t seconds = units / kUnitsPerSecond;
    const uint64_t rest = units % kUnitsPerSecond;
    // Half the divisor is added to round to nearest: a rest of 5,000,000 units gives 8388608, half
    // of 2^24. The shifted rest stays below 2^48, so it cannot overflow.
    const uint64_t fraction = ((rest << kFractionBits) + kUnitsPerSecond / 2) / kUnitsPerSecond;
    return (seconds << kFractionBits) + fraction;
}

NtpStamp stampNow(const IClock& clock) { return stampFromTime(clock.utcNow()); }

NtpStamp stampOfArrival(const IClock& clock, int64_t waitedNs)
{
    // The cast truncates to whole 100 ns units, so 250 ns counts as 2 units.
    const auto waited = std::chrono::duration_cast<HundredNanoseconds>(std::chrono::nanoseconds{waitedNs});
    return stampFromTime(clock.utcNow() - waited);
}

NtpStamp stampFromCivil(const CivilDateTime& utc)
{
    // Julian day number by the classic integer formula, March-based years.
    int64_t y = utc.year;
    int64_t m = utc.month;
    // Counting from March puts the leap day at the end of the year: January 1900 becomes month 10
    // of 1899, and 1900-01-01 comes out as day 2415021, zero days after the epoch.
    if (m > 2) {
        m -= 3;
    } else {
        m += 9;
        y -= 1;
    }
    const int64_t c = y / 100;
    const int64_t r = y - 100 * c;
    const int64_t julianDay = (146097 * c) / 4 + (1461 * r) / 4 + (153 * m + 2) / 5 + utc.day + 1721119;
    const int64_t days = julianDay - 2415021;  // JDN of 1900-01-01
    const int64_t seconds = ((days * 24 + utc.hour) * 60 + utc.minute) * 60 + utc.second;
    // The remainder keeps the index inside the table; the shift takes the 32-bit fraction down to
    // 24 bits.
    const uint32_t fraction = kMsToFraction[utc.millisecond % kMsToFraction.size()] >> 8;
    return (static_cast<uint64_t>(seconds) << kFractionBits) + fraction;
}

NtpStamp stampFromWire(NtpWireStamp wire)
{
    return (static_cast<uint64_t>(wire.seconds) << kFractionBits) + (wire.fraction >> 8);
}

NtpWireStamp stampToWire(NtpStamp stamp)
{
    // The cast to 32 bits drops the era, and the low 8 bits of the wire fraction are zero.
    return {static_cast<uint32_t>(stamp >> kFractionBits), static_cast<uint32_t>((stamp & kFractionMask) << 8)};
}

NtpStamp stampFromWireNear(NtpWireStamp wire, NtpStamp reference)
{
    const auto distance = [reference](NtpStamp s) { return s > reference ? s - reference : reference - s; };
    // With the reference at 2^32 + 10 s and wire seconds of 2^32 - 6, the same era gives 2^33 - 6;
    // one era less is only 16 s away and is chosen. In era 0 there is no earlier era, and
    // subtracting one would wrap.
    const uint64_t era = reference / kStampsPerEra;
    const NtpStamp sameEra = stampFromWire(wire) + era * kStampsPerEra;
    // The nearest reading is in the reference's era or one of its neighbours.
    if (era > 0 && distance(sameEra - kStampsPerEra) < distance(sameEra))
        return sameEra - kStampsPerEra;
    if (distance(sameEra + kStampsPerEra) < distance(sameEra))
        return sameEra + kStampsPerEra;
    return sameEra;
}

double stampDiff(NtpStamp a, NtpStamp b)
{
    // Stamps are unsigned, so the smaller is taken from the larger and the sign is put back at the
    // end.
    const uint64_t e = a >= b ? a - b : b - a;
    const double seconds = static_cast<uint32_t>(e >> kFractionBits) +
                           static_cast<double>(e & kFractionMask) / 16777215.0;
    return a >= b ? seconds : -seconds;
}

}  // namespace velunor
