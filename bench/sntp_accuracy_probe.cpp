// Our SNTP client beside ntpdig against a chronyd on 127.0.0.1 port 123 that serves the same
// PC clock, so every measured offset is an error. Then whole updates against four small servers
// on 127.0.0.2-5 port 123 serving the PC clock, the chosen one of them five years ahead: the
// update's offset must stay the honest one. Starts its own servers (needs the right to bind
// port 123). Usage: sntp_accuracy_probe [queries, default 100] [updates, default 10]
#include "core/nettime/NetworkUpdate.h"
#include "core/nettime/SntpClient.h"
#include "support/ChronydServer.h"
#include "support/LoopbackServerSet.h"
#include "support/ProbeStats.h"
#include "support/RecordingProgress.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace velunor;

namespace {

struct Figures {
    std::vector<double> offsetMs, roundTripMs, callMs;
};

void print(const char* who, const Figures& f)
{
    const bench::Summary offset = bench::summarize(f.offsetMs);
    std::vector<double> absolute;
    for (double o : f.offsetMs)
        absolute.push_back(std::fabs(o));
    const bench::Summary worst = bench::summarize(absolute);
    const bench::Summary trip = bench::summarize(f.roundTripMs);
    const bench::Summary call = bench::summarize(f.callMs);
    std::printf("%-8s offset error: mean %+.4f ms, std dev %.4f ms, max |error| %.4f ms (%zu queries)\n", who,
                offset.mean, offset.stddev, worst.max, f.offsetMs.size());
    std::printf("%-8s T4 - T1:      p50 %.4f ms, p99 %.4f ms, max %.4f ms\n", who, trip.p50, trip.p99, trip.max);
    std::printf("%-8s whole call:   p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", who, call.p50, call.p99, call.max);
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool queryOurs(SntpClient& client, Figures& f)
{
    NtpReply reply;
    const auto start = std::chrono::steady_clock::now();
    if (!client.queryServer("127.0.0.1", reply, kNtpPort))
        return false;
    f.callMs.push_back(msSince(start));
    f.offsetMs.push_back(reply.offset * 1000);
    f.roundTripMs.push_back(stampDiff(reply.destination, reply.originate) * 1000);
    return true;
}

// ntpdig -d prints T1..T4 as Unix seconds ("org t1: ... rec t2: ...", "xmt t3: ... dst t4: ...")
// and the offset it computed on its last line.
bool queryNtpdig(Figures& f)
{
    const auto start = std::chrono::steady_clock::now();
    FILE* out = popen("ntpdig -d -t 2 127.0.0.1 2>&1", "r");
    if (!out)
        return false;
    double t1 = 0, t2 = 0, t3 = 0, t4 = 0, offset = NAN;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        double a, b;
        char date[32], clock[32];
        if (std::sscanf(line, "org t1: %lf rec t2: %lf", &a, &b) == 2)
            t1 = a, t2 = b;
        else if (std::sscanf(line, "xmt t3: %lf dst t4: %lf", &a, &b) == 2)
            t3 = a, t4 = b;
        else if (std::sscanf(line, "%31s %31s (+0000) %lf", date, clock, &a) == 3)
            offset = a;
    }
    const int status = pclose(out);
    if (status != 0 || std::isnan(offset) || t4 == 0)
        return false;
    (void)t2;
    (void)t3;
    f.callMs.push_back(msSince(start));
    f.offsetMs.push_back(offset * 1000);
    f.roundTripMs.push_back((t4 - t1) * 1000);
    return true;
}

// One update over the set's servers, the first one chosen, on port 123 as the program asks.
std::optional<int64_t> updateOver(const test::LoopbackServerSet& net, SourceReport& sources)
{
    AppSettings settings;
    settings.userServers = net.serverList();
    settings.defaultServers = false;
    settings.serverIndex = 0;
    NtpServerList servers;
    servers.build(settings);
    servers.selectServerByIndex(settings);
    SntpClient client;
    client.timeoutMs = NetworkUpdate::kQueryTimeoutMs;
    test::RecordingProgress progress;
    ServerBackoff backoff;
    NetworkUpdate update(progress, servers, settings, backoff,
                         [&client](const std::string& host, NtpReply& reply) {
                             return client.queryServer(host, reply, kNtpPort);
                         });
    const std::optional<int64_t> offset = update.run();
    sources = update.sources();
    return offset;
}

int probeAgreement(int updates)
{
    test::LoopbackServerSet net(defaultClock(), 4, kNtpPort);
    if (!net.allServing()) {
        std::printf("cannot serve on 127.0.0.2-5 port 123 (taken, or no right to bind it)\n");
        return 1;
    }
    net.server(0).setShift(test::LoopbackServerSet::kFiveYears);
    SntpClient client;
    NtpReply lie;
    if (client.queryServer(net.address(0), lie, kNtpPort))
        std::printf("\nthe chosen server %s alone says: %+.3f s\n", net.address(0).c_str(), lie.offset);

    std::vector<double> errorMs, durationMs;
    int failed = 0;
    SourceReport sources;
    for (int i = 0; i < updates; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<int64_t> offset = updateOver(net, sources);
        durationMs.push_back(msSince(start));
        if (offset)
            errorMs.push_back(static_cast<double>(*offset) / kTicksPerMillisecond);
        else
            ++failed;
    }
    std::printf("four servers on 127.0.0.2-5:123 serving the PC clock, the chosen one five years ahead; %d updates, "
                "failed %d\n",
                updates, failed);
    if (!errorMs.empty()) {
        std::vector<double> absolute;
        for (double e : errorMs)
            absolute.push_back(std::fabs(e));
        const bench::Summary error = bench::summarize(errorMs);
        std::printf("update   offset error: mean %+.4f ms, std dev %.4f ms, max |error| %.4f ms\n", error.mean,
                    error.stddev, bench::summarize(absolute).max);
    }
    const bench::Summary duration = bench::summarize(durationMs);
    std::printf("update   whole update: p50 %.0f ms, max %.0f ms\n", duration.p50, duration.max);
    std::printf("last update's sources: %s\n", sourceReportText(sources, Language::English).c_str());
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const int queries = argc > 1 ? std::atoi(argv[1]) : 100;
    const int updates = argc > 2 ? std::atoi(argv[2]) : 10;
    if (!test::ChronydServer::isInstalled()) {
        std::printf("%s\n", test::ChronydServer::kNotInstalled);
        return 1;
    }
    test::ChronydServer chronyd(kNtpPort);
    if (!chronyd.isServing()) {
        std::printf("no chronyd on 127.0.0.1:123: %s\n", chronyd.problem().c_str());
        return 1;
    }
    SntpClient client;
    client.timeoutMs = 1500;
    Figures ours, ntpdig;
    int oursFailed = 0, ntpdigFailed = 0;
    for (int i = 0; i < queries; ++i) {
        oursFailed += !queryOurs(client, ours);
        ntpdigFailed += !queryNtpdig(ntpdig);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::printf("chronyd on 127.0.0.1:123 serving the PC clock (true offset 0); %d queries each, failed: ours %d, "
                "ntpdig %d\n",
                queries, oursFailed, ntpdigFailed);
    print("ours", ours);
    print("ntpdig", ntpdig);
    std::printf("(ntpdig's whole call includes starting its interpreter)\n");
    return probeAgreement(updates);
}
