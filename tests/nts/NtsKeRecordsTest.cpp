// The server's key-establishment answer read record by record: what makes it complete, and which
// rule of RFC 8915 section 4 refuses it with which reason.
#include "core/nts/NtsKeRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velunor {
namespace {

using Bytes = std::vector<uint8_t>;

// The tests' records come from the program's own ntsKeRecord. The request test compares with
// literal bytes instead, so it holds the layout in place independently of that function.
Bytes record(NtsKeRecordType type, bool critical, Bytes body)
{
    return ntsKeRecord(type, critical, body);
}

// Puts the records one after another in the order given, with nothing between them, just as they
// follow each other on the wire.
Bytes join(std::initializer_list<Bytes> records)
{
    Bytes out;
    for (const Bytes& r : records)
        out.insert(out.end(), r.begin(), r.end());
    return out;
}

// The four records of the smallest answer that is accepted. The bodies of the first two are
// two-byte big-endian numbers: protocol 0 and algorithm 15. The cases below leave out, repeat or
// replace one of these to break a single rule.
const Bytes kNtpV4 = record(NtsKeRecordType::NextProtocol, true, {0, 0});
const Bytes kSiv = record(NtsKeRecordType::AeadAlgorithm, true, {0, 15});
const Bytes kCookie = record(NtsKeRecordType::NewCookie, false, {1, 2, 3, 4});
const Bytes kEnd = record(NtsKeRecordType::EndOfMessage, true, {});

// An agreed answer with one more record before its end.
Bytes agreedWith(const Bytes& extra) { return join({kNtpV4, kSiv, kCookie, extra, kEnd}); }

TEST(NtsKeRequest, AsksForNtpV4WithAesSivAndEnds)
{
    // A record is two bytes of type, whose top bit means critical, two bytes of body length, then
    // the body. So 0x80, 1, 0, 2, 0, 0 is a critical record of type 1 with the two-byte body 0.
    // The end record has length 0 and no body.
    const Bytes expected = {0x80, 1, 0, 2, 0, 0,  // next protocol, critical: NTPv4
                            0x80, 4, 0, 2, 0, 15,  // AEAD, critical: AES-SIV-CMAC-256
                            0x80, 0, 0, 0};        // end of message, critical
    EXPECT_EQ(ntsKeRequest(), expected);
}

TEST(NtsKeResponse, AnAgreedAnswerGivesCookiesServerAndPort)
{
    const std::string server = "ntp.example.test";
    // The record of type 0x4000 is unknown but not critical, so it must be passed over without
    // spoiling the answer. The same type marked critical is refused in the next test.
    const Bytes answer = join({kNtpV4, kSiv, kCookie, record(NtsKeRecordType::NewCookie, false, {5, 6, 7, 8}),
                               record(NtsKeRecordType::ServerNegotiation, true, Bytes(server.begin(), server.end())),
                               record(NtsKeRecordType::PortNegotiation, true, {0x30, 0x39}),
                               record(static_cast<NtsKeRecordType>(0x4000), false, {9}), kEnd});
    const NtsKeParse parse = parseNtsKeResponse(answer);
    ASSERT_EQ(parse.state, NtsKeParse::State::Done);
    // Both cookies must be kept whole and in the order the server sent them.
    EXPECT_EQ(parse.response.cookies, (std::vector<NtsCookie>{{1, 2, 3, 4}, {5, 6, 7, 8}}));
    EXPECT_EQ(parse.response.ntpServer, server);
    // The port is big-endian: 0x30, 0x39 is 48 * 256 + 57 = 12345.
    EXPECT_EQ(parse.response.ntpPort, 12345);

    // Every cut before the end of message is still waiting for more.
    for (size_t cut = 0; cut < answer.size(); ++cut)
        EXPECT_EQ(parseNtsKeResponse(std::span(answer).first(cut)).state, NtsKeParse::State::Incomplete) << cut;
}

TEST(NtsKeResponse, ARuleBrokenRefusesTheAnswerWithItsReason)
{
    struct Case {
        const char* what;
        Bytes answer;
        NtsFailure failure;
    };
    // The reasons fall into three groups. An error or a warning from the server is Refused. A
    // protocol or algorithm that is missing, empty, repeated or not the one asked for is
    // NoNtsOffered. Records that break the format, or an agreement without a usable cookie, are
    // BadResponse.
    const Case cases[] = {
        {"error record", join({record(NtsKeRecordType::Error, true, {0, 1}), kEnd}), NtsFailure::Refused},
        {"warning record", agreedWith(record(NtsKeRecordType::Warning, true, {0, 1})), NtsFailure::Refused},
        {"no protocol record", join({kSiv, kCookie, kEnd}), NtsFailure::NoNtsOffered},
        {"empty protocol list", join({record(NtsKeRecordType::NextProtocol, true, {}), kEnd}),
         NtsFailure::NoNtsOffered},
        {"another protocol", join({record(NtsKeRecordType::NextProtocol, true, {0x80, 1}), kSiv, kCookie, kEnd}),
         NtsFailure::NoNtsOffered},
        {"two protocols", join({kNtpV4, kNtpV4, kSiv, kCookie, kEnd}), NtsFailure::NoNtsOffered},
        {"no AEAD record", join({kNtpV4, kCookie, kEnd}), NtsFailure::NoNtsOffered},
        {"another AEAD", join({kNtpV4, record(NtsKeRecordType::AeadAlgorithm, true, {0, 16}), kCookie, kEnd}),
         NtsFailure::NoNtsOffered},
        {"no cookie", join({kNtpV4, kSiv, kEnd}), NtsFailure::BadResponse},
        {"empty cookie", join({kNtpV4, kSiv, record(NtsKeRecordType::NewCookie, false, {}), kEnd}),
         NtsFailure::BadResponse},
        {"unknown critical record", agreedWith(record(static_cast<NtsKeRecordType>(0x4000), true, {})),
         NtsFailure::BadResponse},
        {"end of message not critical",
         join({kNtpV4, kSiv, kCookie, record(NtsKeRecordType::EndOfMessage, false, {})}), NtsFailure::BadResponse},
        {"end of message with a body",
         join({kNtpV4, kSiv, kCookie, record(NtsKeRecordType::EndOfMessage, true, {0})}), NtsFailure::BadResponse},
        {"port of one byte", agreedWith(record(NtsKeRecordType::PortNegotiation, true, {1})), NtsFailure::BadResponse},
        {"port 0", agreedWith(record(NtsKeRecordType::PortNegotiation, true, {0, 0})), NtsFailure::BadResponse},
        {"server name with a blank", agreedWith(record(NtsKeRecordType::ServerNegotiation, true, {'a', ' ', 'b'})),
         NtsFailure::BadResponse},
    };
    for (const Case& c : cases) {
        const NtsKeParse parse = parseNtsKeResponse(c.answer);
        // The state must be Failed and not Incomplete, because Incomplete tells the caller to wait
        // for more bytes, and none would mend these answers.
        EXPECT_EQ(parse.state, NtsKeParse::State::Failed) << c.what;
        EXPECT_EQ(parse.failure, c.failure) << c.what << ": " << ntsFailureName(parse.failure);
    }
}

TEST(NtsKeResponse, KeepsNoMoreCookiesThanTheJarHolds)
{
    // Twelve cookies must stay more than kNtsMaxCookies, or the limit would no longer be what
    // stops the count. If the jar ever grows, raise the loop's bound with it.
    Bytes answer = join({kNtpV4, kSiv});
    for (int i = 0; i < 12; ++i)
        answer = join({answer, kCookie});
    answer = join({answer, kEnd});
    EXPECT_EQ(parseNtsKeResponse(answer).response.cookies.size(), kNtsMaxCookies);
}

}  // namespace
}  // namespace velunor
