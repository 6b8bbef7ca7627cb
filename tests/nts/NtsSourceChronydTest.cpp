// Network Time Security against a real chronyd on loopback, its certificate issued by a test
// authority made at run time: an authenticated exchange gives chronyd's time (the PC clock, so
// an offset near 0); certificates that must not be trusted and a server without NTS are refused
// with their reason; and a relay in the middle that tampers with replies makes queries fail,
// never lie.
#include "core/nts/NtsKeyEstablishment.h"
#include "core/nts/NtsSource.h"

#include "support/ChronydServer.h"
#include "support/TestAuthority.h"
#include "support/TlsServerWithoutNts.h"
#include "support/UdpRelay.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>

namespace velunor {
namespace {

using test::ChronydServer;
using test::IssuedCertificate;
using test::TestAuthority;
using test::UdpRelay;
using Datagram = UdpRelay::Datagram;

constexpr const char* kRelayAddress = "127.0.0.2";

sockaddr_storage loopbackAddress(uint16_t port, const char* address = "127.0.0.1")
{
    sockaddr_storage storage{};
    auto& in = reinterpret_cast<sockaddr_in&>(storage);
    in.sin_family = AF_INET;
    in.sin_port = htons(port);
    inet_pton(AF_INET, address, &in.sin_addr);
    return storage;
}

class NtsChronydTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (ChronydServer::isInstalled() && TestAuthority::isInstalled())
            authority_ = std::make_unique<TestAuthority>();
    }
    static void TearDownTestSuite() { authority_.reset(); }

    void SetUp() override
    {
        if (!ChronydServer::isInstalled())
            GTEST_SKIP() << ChronydServer::kNotInstalled;
        if (!TestAuthority::isInstalled())
            GTEST_SKIP() << TestAuthority::kNotInstalled;
        ASSERT_TRUE(authority_->isReady()) << authority_->problem();
    }

    // chronyd serving NTS with the certificate; ntpServer: where it sends clients for NTP.
    std::unique_ptr<ChronydServer> startChronyd(const IssuedCertificate& certificate, const std::string& ntpServer = {})
    {
        kePort_ = ChronydServer::freeTcpPort();
        auto chronyd = std::make_unique<ChronydServer>(
            ChronydServer::freeUdpPort(), 10'000,
            test::NtsService{certificate.certificateFile, certificate.keyFile, kePort_, ntpServer});
        EXPECT_TRUE(chronyd->isServing()) << chronyd->problem();
        return chronyd;
    }

    NtsSource source(const std::string& name, uint32_t timeoutMs = 2000) const
    {
        NtsSource source(name, TlsTrust{authority_->authorityFile()});
        source.timeoutMs = timeoutMs;
        return source;
    }

    static std::unique_ptr<TestAuthority> authority_;
    uint16_t kePort_ = 0;
};

std::unique_ptr<TestAuthority> NtsChronydTest::authority_;

TEST_F(NtsChronydTest, AuthenticatedQueriesGiveTheServersTimeOnOneKeyEstablishment)
{
    const auto chronyd = startChronyd(authority_->issue("server", {"localhost"}, {"127.0.0.1"}));
    ASSERT_TRUE(chronyd->isServing());
    for (const char* name : {"127.0.0.1", "localhost"}) {
        NtsSource server = source(name);
        for (int i = 0; i < 12; ++i) {
            NtpReply reply;
            ASSERT_EQ(server.query(loopbackAddress(kePort_), reply), NtsFailure::None) << name << " query " << i;
            EXPECT_NEAR(reply.offset, 0.0, 0.005) << name << " query " << i;
            EXPECT_LT(reply.delay, 0.05);
            // Each query spends one cookie and asks for the jar to be topped up again.
            EXPECT_EQ(server.cookieCount(), kNtsMaxCookies) << name << " query " << i;
        }
        EXPECT_EQ(server.keyEstablishments(), 1) << name;
    }
}

TEST_F(NtsChronydTest, ServersThatCannotBeTrustedAreRefusedWithTheirReason)
{
    TestAuthority stranger;
    ASSERT_TRUE(stranger.isReady()) << stranger.problem();
    struct Case {
        const char* what;
        IssuedCertificate certificate;
        const char* name;
        NtsFailure failure;
    };
    const Case cases[] = {
        {"certificate for another name", authority_->issue("other", {"time.example.test"}, {"127.0.0.9"}), "localhost",
         NtsFailure::Certificate},
        {"certificate for another address", authority_->issue("other-ip", {"localhost"}, {"127.0.0.9"}), "127.0.0.1",
         NtsFailure::Certificate},
        {"expired certificate",
         authority_->issue("expired", {"localhost"}, {"127.0.0.1"}, TestAuthority::Validity::Expired), "127.0.0.1",
         NtsFailure::Certificate},
        {"self-signed certificate", authority_->selfSigned("self", {"localhost"}, {"127.0.0.1"}), "127.0.0.1",
         NtsFailure::Certificate},
        {"authority not trusted", stranger.issue("stranger", {"localhost"}, {"127.0.0.1"}), "localhost",
         NtsFailure::Certificate},
    };
    ASSERT_TRUE(authority_->isReady()) << authority_->problem();
    for (const Case& c : cases) {
        const auto chronyd = startChronyd(c.certificate);
        ASSERT_TRUE(chronyd->isServing()) << c.what;
        NtsSource server = source(c.name);
        NtpReply reply;
        const NtsFailure failure = server.query(loopbackAddress(kePort_), reply);
        EXPECT_EQ(failure, c.failure) << c.what << ": " << ntsFailureName(failure);
        EXPECT_EQ(server.cookieCount(), 0u) << c.what;
    }
}

// A server without NTS (as chronyd without its NTS settings) listens at no key-establishment port;
// a TLS server for something else agrees on no "ntske/1".
TEST_F(NtsChronydTest, ServersWithoutNtsAreRefused)
{
    const IssuedCertificate certificate = authority_->issue("tls", {"localhost"}, {"127.0.0.1"});
    test::TlsServerWithoutNts otherTls(certificate.certificateFile, certificate.keyFile);
    ASSERT_NE(otherTls.port(), 0);
    const std::pair<uint16_t, NtsFailure> cases[] = {{ChronydServer::freeTcpPort(), NtsFailure::Refused},
                                                     {otherTls.port(), NtsFailure::NoNtsOffered}};
    for (const auto& [port, expected] : cases) {
        NtsSource server = source("127.0.0.1");
        NtpReply reply;
        const NtsFailure failure = server.query(loopbackAddress(port), reply);
        EXPECT_EQ(failure, expected) << "port " << port << ": " << ntsFailureName(failure);
    }
}

// The fields of a reply up to its authenticator.
Datagram withoutAuthenticator(const Datagram& reply)
{
    size_t at = 48;
    while (at + 4 <= reply.size() && !(reply[at] == 0x04 && reply[at + 1] == 0x04))
        at += size_t{reply[at + 2]} << 8 | reply[at + 3];
    return Datagram(reply.begin(), reply.begin() + static_cast<long>(std::min(at, reply.size())));
}

// An NTS NAK for the request: a kiss-o'-death "NTSN" that echoes its transmit time and unique
// identifier (the first field of our requests), as a server that cannot read the cookie sends.
Datagram nakFor(const Datagram& request)
{
    Datagram nak(request.begin(), request.begin() + 48 + 36);
    nak[0] = 4 << 3 | 4;
    nak[1] = 0;
    std::memcpy(&nak[12], "NTSN", 4);
    std::copy(request.begin() + 40, request.begin() + 48, nak.begin() + 24);
    std::fill(nak.begin() + 32, nak.begin() + 48, 0);
    return nak;
}

TEST_F(NtsChronydTest, ARelayThatTampersMakesQueriesFailNeverLie)
{
    struct Case {
        const char* what;
        UdpRelay::Tamper tamper;
        std::vector<NtsFailure> outcomes;  // of the queries in turn
        int keyEstablishments;
    };
    const auto flip = [](size_t at) {
        return [at](int, const Datagram&, Datagram reply) {
            reply[std::min(at, reply.size() - 1)] ^= 0x01;
            return reply;
        };
    };
    Datagram first;
    const Case cases[] = {
        {"honest relay", [](int, const Datagram&, const Datagram& reply) { return reply; },
         {NtsFailure::None, NtsFailure::None}, 1},
        {"one bit of the transmit time flipped", flip(43), {NtsFailure::NotAuthentic, NtsFailure::NotAuthentic}, 1},
        {"one bit of the sealed cookies flipped", flip(SIZE_MAX),
         {NtsFailure::NotAuthentic, NtsFailure::NotAuthentic}, 1},
        {"an old reply replayed",
         [&first](int index, const Datagram&, const Datagram& reply) {
             if (index == 0)
                 first = reply;
             return first;
         },
         {NtsFailure::None, NtsFailure::NotAuthentic}, 1},
        {"authenticator stripped",
         [](int, const Datagram&, const Datagram& reply) { return withoutAuthenticator(reply); },
         {NtsFailure::NotAuthentic, NtsFailure::NotAuthentic}, 1},
        {"one NTS NAK, then honest",
         [](int index, const Datagram& request, const Datagram& reply) { return index == 0 ? nakFor(request) : reply; },
         {NtsFailure::NtsNak, NtsFailure::None, NtsFailure::None}, 2},
    };
    for (const Case& c : cases) {
        // Key establishment sends NTP to the relay's address, on chronyd's own port.
        const auto chronyd = startChronyd(authority_->issue("relayed", {"localhost"}, {"127.0.0.1"}), kRelayAddress);
        ASSERT_TRUE(chronyd->isServing()) << c.what;
        UdpRelay relay(kRelayAddress, chronyd->port(), "127.0.0.1", chronyd->port(), c.tamper);
        ASSERT_TRUE(relay.isServing()) << c.what;
        NtsSource server = source("localhost", 500);
        for (size_t i = 0; i < c.outcomes.size(); ++i) {
            NtpReply reply;
            const NtsFailure failure = server.query(loopbackAddress(kePort_), reply);
            EXPECT_EQ(failure, c.outcomes[i]) << c.what << ", query " << i << ": " << ntsFailureName(failure);
            if (failure == NtsFailure::None) {
                EXPECT_NEAR(reply.offset, 0.0, 0.005) << c.what << ", query " << i;
            }
        }
        EXPECT_EQ(server.keyEstablishments(), c.keyEstablishments) << c.what;
    }
}

}  // namespace
}  // namespace velunor
