/*
 * Checks the NTP request that is built and the verdict passed on a reply to it. A known good reply
 * is made for a fixed transmit stamp, then one property at a time is spoiled and the expected
 * fault compared. Rows that spoil two properties fix the order of the checks, which decides the
 * fault reported. The last tests run through the accepted header values and the codes carried by a
 * kiss-o'-death.
 */
#include "core/nettime/NtpReplyCheck.h"

#include <gtest/gtest.h>

#include <vector>

namespace velunor {
namespace {

// Whole seconds sit above bit 24 and the fraction below it. A fraction other than zero lets an
// echo that lost its low bits be told from a true one.
const NtpStamp kSent = (NtpStamp{3'950'000'000u} << 24) + 0x123456;

// A reply a good server gives to a request carrying kSent.
std::vector<uint8_t> goodReply()
{
    // Fields not set below stay zero, so the good reply also shows that a zero root delay,
    // reference identifier or reference stamp is no fault.
    std::vector<uint8_t> reply(kNtpPacketSize, 0);
    reply[0] = 0x1C;  // leap 0, version 3, server mode
    reply[1] = 2;     // stratum
    writeWireStamp(&reply[kNtpOriginateOffset], stampToWire(kSent));
    // Receive and transmit need only be non-zero to pass; 1000 units of 2^-24 s are about 60
    // microseconds.
    writeWireStamp(&reply[kNtpReceiveOffset], stampToWire(kSent + 1000));
    writeWireStamp(&reply[kNtpTransmitOffset], stampToWire(kSent + 2000));
    return reply;
}

// The request is rebuilt from kSent, and its eight transmit bytes are what the reply's originate
// field has to echo.
NtpReplyFault check(const std::vector<uint8_t>& reply)
{
    const NtpPacket request = buildNtpRequest(kSent);
    return checkNtpReply(reply.data(), reply.size(), &request[kNtpTransmitOffset]);
}

TEST(NtpReplyCheckTest, RequestIsVersion3ClientModeWithOurTransmitTime)
{
    const NtpPacket request = buildNtpRequest(kSent);
    // 0x1B is binary 00 011 011: leap 0, version 3, mode 3 for a client.
    EXPECT_EQ(request[0], 0x1B);
    for (size_t i = 1; i < kNtpTransmitOffset; ++i)
        EXPECT_EQ(request[i], 0) << i;
    EXPECT_EQ(stampFromWire(readWireStamp(&request[kNtpTransmitOffset])), kSent);
}

TEST(NtpReplyCheckTest, GoodReplyPasses)
{
    EXPECT_EQ(check(goodReply()), NtpReplyFault::None);
    std::vector<uint8_t> longer = goodReply();
    longer.resize(kNtpReplyBufferSize, 0xEE);  // extension fields or a MAC do not matter
    EXPECT_EQ(check(longer), NtpReplyFault::None);
}

// One spoiled property and the fault it must give. The names become part of the test names, so
// they may hold only letters, digits and underscores.
struct Corruption {
    const char* name;
    void (*apply)(std::vector<uint8_t>&);
    NtpReplyFault refusedBy;
};

class NtpReplyCorruptionTest : public testing::TestWithParam<Corruption> {};

TEST_P(NtpReplyCorruptionTest, OneBadFieldIsRefusedByItsOwnCheck)
{
    std::vector<uint8_t> reply = goodReply();
    GetParam().apply(reply);
    // The check runs a second time for the message, which is harmless because it leaves the reply
    // as it was.
    EXPECT_EQ(check(reply), GetParam().refusedBy) << ntpReplyFaultName(check(reply));
}

// The first byte holds leap, version and mode as 2, 3 and 3 bits: 0x1D is mode 5, 0x2C is version
// 5 and 0xDC is leap 3. OriginateNotOurs flips the lowest bit of the field, which a 24-bit stamp
// fraction cannot hold, so the echo must be compared as wire bytes; decoded stamps would look
// equal. The size must be tested first, since an emptied reply has no byte to read.
INSTANTIATE_TEST_SUITE_P(
    Rfc4330Section5, NtpReplyCorruptionTest,
    testing::Values(
        Corruption{"Empty", [](std::vector<uint8_t>& r) { r.clear(); }, NtpReplyFault::TooShort},
        Corruption{"FortySevenBytes", [](std::vector<uint8_t>& r) { r.resize(47); }, NtpReplyFault::TooShort},
        Corruption{"ClientMode", [](std::vector<uint8_t>& r) { r[0] = 0x1B; }, NtpReplyFault::NotServerMode},
        Corruption{"BroadcastMode", [](std::vector<uint8_t>& r) { r[0] = 0x1D; }, NtpReplyFault::NotServerMode},
        Corruption{"Version0", [](std::vector<uint8_t>& r) { r[0] = 0x04; }, NtpReplyFault::BadVersion},
        Corruption{"Version5", [](std::vector<uint8_t>& r) { r[0] = 0x2C; }, NtpReplyFault::BadVersion},
        Corruption{"LeapAlarm", [](std::vector<uint8_t>& r) { r[0] = 0xDC; }, NtpReplyFault::NotSynchronised},
        Corruption{"KissOfDeath", [](std::vector<uint8_t>& r) { r[1] = 0; }, NtpReplyFault::KissOfDeath},
        Corruption{"Stratum16", [](std::vector<uint8_t>& r) { r[1] = 16; }, NtpReplyFault::BadStratum},
        Corruption{"Stratum255", [](std::vector<uint8_t>& r) { r[1] = 255; }, NtpReplyFault::BadStratum},
        Corruption{"OriginateNotOurs", [](std::vector<uint8_t>& r) { r[kNtpOriginateOffset + 7] ^= 1; },
                   NtpReplyFault::OriginateMismatch},
        Corruption{"OriginateZero",
                   [](std::vector<uint8_t>& r) { std::fill_n(&r[kNtpOriginateOffset], 8, uint8_t{0}); },
                   NtpReplyFault::OriginateMismatch},
        Corruption{"ReceiveZero",
                   [](std::vector<uint8_t>& r) { std::fill_n(&r[kNtpReceiveOffset], 8, uint8_t{0}); },
                   NtpReplyFault::ZeroReceive},
        Corruption{"TransmitZero",
                   [](std::vector<uint8_t>& r) { std::fill_n(&r[kNtpTransmitOffset], 8, uint8_t{0}); },
                   NtpReplyFault::ZeroTransmit},
        // A forged kiss-o'-death must not silence a server: it has to answer our request.
        Corruption{"KissOfDeathNotOurs",
                   [](std::vector<uint8_t>& r) {
                       r[1] = 0;
                       r[kNtpOriginateOffset + 7] ^= 1;
                   },
                   NtpReplyFault::OriginateMismatch},
        Corruption{"KissOfDeathWithLeapAlarm",
                   [](std::vector<uint8_t>& r) {
                       // With both marks present the kiss must win over the leap alarm, or the
                       // server's wish to be left alone would be reported as a mere lack of
                       // synchronisation.
                       r[0] = 0xDC;
                       r[1] = 0;
                   },
                   NtpReplyFault::KissOfDeath}),
    [](const testing::TestParamInfo<Corruption>& info) { return info.param.name; });

TEST(NtpReplyCheckTest, EveryAcceptedVersionLeapAndStratumPasses)
{
    // Strata 1 and 15 are the ends of the accepted range; 0 and 16 are refused in the table above.
    // With 4 versions and 3 leap values this makes 36 replies.
    for (int version = 1; version <= 4; ++version)
        for (int leap = 0; leap <= 2; ++leap)
            for (int stratum : {1, 2, 15}) {
                std::vector<uint8_t> reply = goodReply();
                // Shifts bind tighter than the bitwise or, so leap 2 and version 4 give 128 + 32 +
                // 4 = 0xA4.
                reply[0] = static_cast<uint8_t>(leap << 6 | version << 3 | 4);
                reply[1] = static_cast<uint8_t>(stratum);
                EXPECT_EQ(check(reply), NtpReplyFault::None) << version << " " << leap << " " << stratum;
            }
}

TEST(NtpReplyCheckTest, KissCodeIsReadFromTheReferenceIdentifier)
{
    const std::pair<const char*, NtpKiss> codes[] = {
        {"DENY", NtpKiss::Deny}, {"RSTR", NtpKiss::Restrict}, {"RATE", NtpKiss::Rate}, {"INIT", NtpKiss::Other},
        {"rate", NtpKiss::Other}};
    for (const auto& [code, kiss] : codes) {
        std::vector<uint8_t> reply = goodReply();
        reply[1] = 0;
        // Copies four characters without the terminating zero: the identifier is a fixed field of
        // four bytes, not a C string. The lower-case row shows that case matters.
        std::copy_n(code, 4, &reply[kNtpReferenceIdOffset]);
        EXPECT_EQ(check(reply), NtpReplyFault::KissOfDeath) << code;
        EXPECT_EQ(ntpKissCode(reply.data()), kiss) << code;
    }
}

}  // namespace
}  // namespace velunor
