// Network Time Security beside plain SNTP against one chronyd on 127.0.0.1 that serves the PC
// clock itself, so every measured offset is an error. Each round is what an update does with one
// server: NTS starts without keys (key establishment over TLS, then the queries with cookies),
// SNTP just asks. Starts its own chronyd and test authority on free ports (needs chrony and
// gnutls-bin). Usage: nts_probe [rounds, default 20] [queries per round, default 12]
#include "core/nettime/SntpClient.h"
#include "core/nts/NtsKeyEstablishment.h"
#include "core/nettime/NetAddress.h"
#include "core/nts/NtsSource.h"
#include "support/ChronydServer.h"
#include "support/ProbeStats.h"
#include "support/TestAuthority.h"

#include <arpa/inet.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace velunor;

namespace {

struct Figures {
    std::vector<double> roundMs, firstQueryMs, laterQueryMs, offsetMs;
    int failures = 0;
};

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One round: queries in turn, each timed, through `ask` (false when it failed).
void runRound(int queries, const std::function<bool(NtpReply&)>& ask, Figures& f)
{
    const auto roundStart = std::chrono::steady_clock::now();
    for (int i = 0; i < queries; ++i) {
        NtpReply reply;
        const auto start = std::chrono::steady_clock::now();
        if (!ask(reply)) {
            ++f.failures;
            continue;
        }
        (i == 0 ? f.firstQueryMs : f.laterQueryMs).push_back(msSince(start));
        f.offsetMs.push_back(reply.offset * 1000);
    }
    f.roundMs.push_back(msSince(roundStart));
}

void print(const char* who, const Figures& f, int queries)
{
    std::vector<double> absolute;
    for (double o : f.offsetMs)
        absolute.push_back(std::fabs(o));
    const bench::Summary offset = bench::summarize(f.offsetMs);
    std::printf("%-5s offset error: mean %+.4f ms, std dev %.4f ms, max |error| %.4f ms (%zu queries, %d failed)\n",
                who, offset.mean, offset.stddev, bench::summarize(absolute).max, f.offsetMs.size(), f.failures);
    bench::printSummary(std::string(who) + " first query", f.firstQueryMs);
    bench::printSummary(std::string(who) + " later query", f.laterQueryMs);
    bench::printSummary(std::string(who) + " whole round of " + std::to_string(queries) + " queries", f.roundMs);
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    const int queries = argc > 2 ? std::atoi(argv[2]) : 12;
    if (!test::ChronydServer::isInstalled() || !test::TestAuthority::isInstalled()) {
        std::fprintf(stderr, "needs chronyd (chrony) and certtool (gnutls-bin)\n");
        return 1;
    }
    test::TestAuthority authority;
    const test::IssuedCertificate certificate = authority.issue("server", {"localhost"}, {"127.0.0.1"});
    if (!authority.isReady()) {
        std::fprintf(stderr, "%s\n", authority.problem().c_str());
        return 1;
    }
    const uint16_t kePort = test::ChronydServer::freeTcpPort();
    test::ChronydServer chronyd(test::ChronydServer::freeUdpPort(), 10'000,
                                test::NtsService{certificate.certificateFile, certificate.keyFile, kePort, {}});
    if (!chronyd.isServing()) {
        std::fprintf(stderr, "%s\n", chronyd.problem().c_str());
        return 1;
    }
    sockaddr_storage keAddress{};
    auto& in = reinterpret_cast<sockaddr_in&>(keAddress);
    in.sin_family = AF_INET;
    in.sin_port = htons(kePort);
    in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

    Figures nts, sntp;
    SntpClient client;
    client.timeoutMs = 1500;
    const NetAddress loopback = *NetAddress::parse("127.0.0.1");
    for (int round = 0; round < rounds; ++round) {
        NtsSource source("127.0.0.1", TlsTrust{authority.authorityFile()});
        source.timeoutMs = 1500;
        runRound(queries, [&](NtpReply& reply) { return source.query(keAddress, reply) == NtsFailure::None; }, nts);
        runRound(queries, [&](NtpReply& reply) { return client.queryServer(loopback, reply, chronyd.port()); },
                 sntp);
    }
    std::printf("%d rounds of %d queries against chronyd on 127.0.0.1 (NTS key establishment on TCP %u, part of\n"
                "each round's first NTS query)\n",
                rounds, queries, kePort);
    print("NTS", nts, queries);
    print("SNTP", sntp, queries);
    return 0;
}
