/*
 * Builds frames from request settings and a calendar time, then reads them back bit by bit to pin
 * down the layout. Two full frames are compared as text; the other tests read single fields
 * through the frame helpers and check the CRC against a second calculation kept here. Frame
 * position p sits in sequence entry p + 1, so entry 0 lies before the frame and stays 0. Values
 * wider than their field, frames of both lengths and a rebuild over an older frame are covered as
 * well.
 */
#include "core/signal/FrameEncoder.h"
#include "support/FrameReading.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

HandPositions hands(int hour, int minute, int second) { return {hour, minute, second}; }

// Starts from an all-zero sequence, so a leftover from an earlier frame cannot hide here; reuse of
// a sequence has its own test at the end.
DisplaySequence build(const FrameParams& params, const CivilDateTime& encoded)
{
    DisplaySequence sequence{};
    buildFrame(params, encoded, sequence);
    return sequence;
}

// Standard CRC-4 (x^4 + x + 1, initial 0, no final XOR) by long division, written apart from the
// encoder's register loop: over positions 7 to length - 5 in sending order.
unsigned referenceCrc(const DisplaySequence& sequence, int length)
{
    unsigned remainder = 0;
    // Starts after the CRC's own positions 3 to 6 and stops before the four closing ones: 7 to 57
    // in a time frame, 7 to 77 in a hand frame.
    for (int p = 7; p <= length - 5; ++p) {
        // Taken before the shift, which pushes the top bit out. From remainder 0, a sent 1 gives
        // top 1 and a new remainder of 0x3.
        const unsigned top = ((remainder >> 3) & 1u) ^ sequence[p + 1];
        remainder = (remainder << 1) & 0xF;
        if (top)
            remainder ^= 0x3;  // x + 1, the generator without its x^4 term
    }
    return remainder;
}

TEST(FrameEncoder, WorkedExampleTimeFrame)
{
    FrameParams params;
    params.zoneIndex = 56;
    const DisplaySequence sequence = build(params, makeCivil(2026, 12, 14, 16, 30, 45));
    // Read in groups: 110 start mark, 0010 CRC, then the header and the fields, low bit first.
    // Second 45 is 101101 (1 + 4 + 8 + 32) and zone 56 is 0001110 (8 + 16 + 32).
    EXPECT_EQ(framePositions(sequence, 62), "11000100000010110101111000001011100011010110000000111000001100");
    EXPECT_EQ(frameCrc(sequence), 0x2u);
    EXPECT_EQ(sequence[0], 0);
}

TEST(FrameEncoder, WorkedExampleHandFrame)
{
    FrameParams params;
    params.type = FrameType::Hand;
    params.dst = true;
    params.zoneIndex = 56;
    // These follow the zone and its four zero bits, seconds first: 37 as 101001, 8 as 000100, 10
    // as 0101. The end mark moves back by 20 positions to make room.
    params.hands = hands(10, 8, 37);
    const DisplaySequence sequence = build(params, makeCivil(2026, 12, 14, 16, 30, 45));
    EXPECT_EQ(framePositions(sequence, 82),
              "1100011100001011010111100000101110001101011001000011100000101001000100010100001100");
    EXPECT_EQ(frameCrc(sequence), 0x3u);
}

struct FrameCase {
    FrameType type;
    bool uncorrected, dst;
    int zoneIndex;
    CivilDateTime encoded;
    HandPositions hands;
};

// The rows reach the edges of the fields: years 2000 and 2127 send 0 and 127, zones run from 0 to
// 127, and 29 February is included. Time rows carry hand values too, which their shorter frame has
// no place for.
const FrameCase kFrameCases[] = {
    {FrameType::Time, false, false, 0, makeCivil(2000, 1, 1, 0, 0, 0), hands(12, 0, 0)},
    {FrameType::Time, true, true, 74, makeCivil(2099, 12, 31, 23, 59, 59), hands(1, 1, 1)},
    {FrameType::Time, true, false, 33, makeCivil(2031, 6, 15, 12, 7, 3), hands(0, 0, 0)},
    {FrameType::Hand, false, true, 12, makeCivil(2044, 2, 29, 5, 45, 30), hands(12, 59, 59)},
    {FrameType::Hand, true, false, 127, makeCivil(2127, 7, 4, 18, 0, 1), hands(6, 30, 15)},
    {FrameType::Hand, false, false, 0, makeCivil(2025, 10, 26, 2, 2, 2), hands(3, 33, 0)},
};

FrameParams paramsOf(const FrameCase& c)
{
    FrameParams params;
    params.type = c.type;
    params.uncorrected = c.uncorrected;
    params.dst = c.dst;
    params.zoneIndex = c.zoneIndex;
    params.hands = c.hands;
    return params;
}

TEST(FrameEncoder, FixedPositionsHoldForEveryInput)
{
    for (const FrameCase& c : kFrameCases) {
        const DisplaySequence s = build(paramsOf(c), c.encoded);
        const int length = frameLength(c.type);
        SCOPED_TRACE(framePositions(s, length));
        // The field is read low bit first, so the sent order 1, 1, 0 comes back as 0b011.
        EXPECT_EQ(frameField(s, 0, 3), 0b011u);  // start mark 1, 1 then 0
        EXPECT_EQ(frameField(s, 8, 1), 0u);
        EXPECT_EQ(frameField(s, 10, 2), 0u);
        EXPECT_EQ(frameField(s, 54, 4), 0u);
        // The end mark 1, 1, 0, 0 takes the last four positions, so its place depends on the
        // frame's length.
        if (c.type == FrameType::Time) {
            EXPECT_EQ(frameField(s, 58, 2), 0b11u);
            EXPECT_EQ(frameField(s, 60, 2), 0u);
        } else {
            EXPECT_EQ(frameField(s, 74, 4), 0u);
            EXPECT_EQ(frameField(s, 78, 2), 0b11u);
            EXPECT_EQ(frameField(s, 80, 2), 0u);
        }
        EXPECT_EQ(frameCrc(s), referenceCrc(s, length));
        EXPECT_EQ(s[0], 0);
    }
}

TEST(FrameEncoder, FieldsAreSentLeastSignificantBitFirst)
{
    for (const FrameCase& c : kFrameCases) {
        const DisplaySequence s = build(paramsOf(c), c.encoded);
        // The type takes two bits, 0 for a time frame and 1 for a hand frame, which is why
        // position 8 is 0 in both.
        EXPECT_EQ(frameField(s, 7, 2), static_cast<unsigned>(c.type));
        EXPECT_EQ(frameField(s, 9, 1), c.uncorrected ? 1u : 0u);
        EXPECT_EQ(frameField(s, 12, 6), c.encoded.second);
        EXPECT_EQ(frameField(s, 18, 6), c.encoded.minute);
        EXPECT_EQ(frameField(s, 24, 5), c.encoded.hour);
        EXPECT_EQ(frameField(s, 29, 5), c.encoded.day);
        EXPECT_EQ(frameField(s, 34, 4), c.encoded.month);
        // Only the offset from 2000 is sent, in seven bits, so 2127 is the last year that fits.
        EXPECT_EQ(frameField(s, 38, 7), c.encoded.year - 2000u);
        EXPECT_EQ(frameField(s, 45, 1), c.dst ? 1u : 0u);
        EXPECT_EQ(frameField(s, 46, 1), 0u);  // reserved
        EXPECT_EQ(frameField(s, 47, 7), static_cast<unsigned>(c.zoneIndex));
        if (c.type == FrameType::Hand) {
            EXPECT_EQ(frameField(s, 58, 6), c.hands.second);
            EXPECT_EQ(frameField(s, 64, 6), c.hands.minute);
            EXPECT_EQ(frameField(s, 70, 4), c.hands.hour);
        }
    }
}

TEST(FrameEncoder, HandHourTwelveIsSentAsTwelve)
{
    FrameParams params;
    params.type = FrameType::Hand;
    params.hands = hands(12, 0, 0);
    const DisplaySequence s = build(params, makeCivil(2026, 1, 1, 0, 0, 0));
    // Twelve is 4 + 8, sent low bit first as 0011. Reducing the hour modulo 12 would send 0000
    // instead.
    EXPECT_EQ(framePositions(s, 82).substr(70, 4), "0011");
}

TEST(FrameEncoder, ValuesAreMaskedToTheirWidth)
{
    struct Case {
        int year;
        int zoneIndex;
        unsigned yearField, zoneField;
    };
    // Seven bits are kept of each value: year 2128 gives 128, which becomes 0; 1999 gives -1,
    // which becomes 127; zone 200 becomes 72.
    const Case cases[] = {
        {2128, 128, 0, 0}, {2127, 127, 127, 127}, {1999, 200, 127, 72}, {2000, 255, 0, 127}, {2026, 56, 26, 56},
    };
    for (const Case& c : cases) {
        FrameParams params;
        params.zoneIndex = c.zoneIndex;
        const DisplaySequence s = build(params, makeCivil(c.year, 1, 1, 0, 0, 0));
        EXPECT_EQ(frameField(s, 38, 7), c.yearField) << c.year;
        EXPECT_EQ(frameField(s, 47, 7), c.zoneField) << c.zoneIndex;
        EXPECT_EQ(frameField(s, 58, 2), 0b11u);  // the end mark stays where it is
    }

    // Out-of-range calendar and hand values do not spill into their neighbours.
    FrameParams params;
    params.type = FrameType::Hand;
    params.hands = hands(17, 64 + 5, 64 + 9);
    // Each value is its field's size plus a small remainder, and only the remainder may arrive:
    // month 19 as 3, day 36 as 4, hour 39 as 7. A carry would change the field sent next.
    const DisplaySequence s = build(params, makeCivil(2026, 16 + 3, 32 + 4, 32 + 7, 64 + 1, 64 + 2));
    EXPECT_EQ(frameField(s, 12, 6), 2u);
    EXPECT_EQ(frameField(s, 18, 6), 1u);
    EXPECT_EQ(frameField(s, 24, 5), 7u);
    EXPECT_EQ(frameField(s, 29, 5), 4u);
    EXPECT_EQ(frameField(s, 34, 4), 3u);
    EXPECT_EQ(frameField(s, 38, 7), 26u);
    EXPECT_EQ(frameField(s, 58, 6), 9u);
    EXPECT_EQ(frameField(s, 64, 6), 5u);
    EXPECT_EQ(frameField(s, 70, 4), 1u);
    EXPECT_EQ(frameField(s, 74, 4), 0u);
}

// Every position a request can change, as (start, width) of its field, reached by flipping one
// bit of the request at a time; the CRC must see each of them.
TEST(FrameEncoder, EveryCoveredSingleBitFlipChangesTheCrc)
{
    for (FrameType type : {FrameType::Time, FrameType::Hand}) {
        FrameParams base;
        base.type = type;
        base.zoneIndex = 56;
        base.hands = hands(10, 8, 37);
        const CivilDateTime baseTime = makeCivil(2026, 12, 14, 16, 30, 45);
        // Taken once for each type, because the covered stretch differs in length and so does the
        // CRC.
        const unsigned baseCrc = frameCrc(build(base, baseTime));

        // A changed CRC alone could still be a wrong one, so each variant is also compared with
        // the reference calculation.
        auto expectCrcChanges = [&](const FrameParams& params, const CivilDateTime& encoded, const char* what, int bit) {
            const DisplaySequence s = build(params, encoded);
            EXPECT_NE(frameCrc(s), baseCrc) << what << " bit " << bit << " frame type " << static_cast<int>(type);
            EXPECT_EQ(frameCrc(s), referenceCrc(s, frameLength(type)));
        };
        // Pointers to members let one loop flip either flag on a fresh copy of the base request.
        for (bool FrameParams::*flag : {&FrameParams::uncorrected, &FrameParams::dst}) {
            FrameParams p = base;
            p.*flag = !(p.*flag);
            expectCrcChanges(p, baseTime, "flag", 0);
        }
        for (int bit = 0; bit < 7; ++bit) {
            FrameParams p = base;
            p.zoneIndex ^= 1 << bit;
            expectCrcChanges(p, baseTime, "zone", bit);
            CivilDateTime t = baseTime;
            // The flip is made on the sent offset, not on the full year: bit 0 turns 26 into 27,
            // so the year becomes 2027.
            t.year = static_cast<uint16_t>(2000 + ((baseTime.year - 2000) ^ (1 << bit)));
            expectCrcChanges(base, t, "year", bit);
        }
        // Flips may give impossible times, such as second 45 turning into 61 with bit 4. That is
        // intended, since every bit of a field has to be covered. Narrower fields stop earlier:
        // five bits for hour and day, four for month.
        for (int bit = 0; bit < 6; ++bit) {
            CivilDateTime t = baseTime;
            t.second ^= static_cast<uint16_t>(1 << bit);
            expectCrcChanges(base, t, "second", bit);
            t = baseTime;
            t.minute ^= static_cast<uint16_t>(1 << bit);
            expectCrcChanges(base, t, "minute", bit);
            if (bit < 5) {
                t = baseTime;
                t.hour ^= static_cast<uint16_t>(1 << bit);
                expectCrcChanges(base, t, "hour", bit);
                t = baseTime;
                t.day ^= static_cast<uint16_t>(1 << bit);
                expectCrcChanges(base, t, "day", bit);
            }
            if (bit < 4) {
                t = baseTime;
                t.month ^= static_cast<uint16_t>(1 << bit);
                expectCrcChanges(base, t, "month", bit);
            }
            // Hand values are flipped in hand frames only; a time frame does not send them, so its
            // CRC would stay the same.
            if (type == FrameType::Hand) {
                FrameParams p = base;
                p.hands.second ^= static_cast<uint16_t>(1 << bit);
                expectCrcChanges(p, baseTime, "hand second", bit);
                p = base;
                p.hands.minute ^= static_cast<uint16_t>(1 << bit);
                expectCrcChanges(p, baseTime, "hand minute", bit);
                if (bit < 4) {
                    p = base;
                    p.hands.hour ^= static_cast<uint16_t>(1 << bit);
                    expectCrcChanges(p, baseTime, "hand hour", bit);
                }
            }
        }
    }
}

TEST(FrameEncoder, FrameLengthFollowsTheType)
{
    EXPECT_EQ(frameLength(FrameType::Time), 62);
    EXPECT_EQ(frameLength(FrameType::Hand), 82);
}

TEST(FrameEncoder, RebuildOverwritesTheLongerFrame)
{
    FrameParams hand;
    hand.type = FrameType::Hand;
    hand.hands = hands(11, 59, 59);
    DisplaySequence s{};
    buildFrame(hand, makeCivil(2026, 12, 14, 16, 30, 45), s);
    FrameParams time;
    buildFrame(time, makeCivil(2026, 12, 14, 16, 30, 45), s);
    // The hand frame reached position 81, with its end mark at 78 and 79. The shorter frame ends
    // at 61, so everything after it has to be cleared, or old bits would follow the new end mark.
    for (int p = 62; p < 128; ++p)
        EXPECT_EQ(s[p + 1], 0) << "position " << p;
}

}  // namespace
}  // namespace velunor::test
