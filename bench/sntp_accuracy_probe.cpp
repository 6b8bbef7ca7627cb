// Our SNTP client beside ntpdig against a chronyd on 127.0.0.1 port 123 that serves the same
// PC clock, so every measured offset is an error. Then whole updates against four small servers
// on 127.0.0.2-5 port 123 serving the PC clock, the chosen one of them five years ahead: the
// update's offset must stay the honest one. Last, a jittery network: three honest servers on
// 127.0.0.6-8 port 123 that hold every reply back by a random 0-20 ms (or the given most) after
// stamping it; whole updates beside chronyd -Q and ntpdig on the same servers. Starts its own
// servers (needs the right to bind port 123).
// Usage: sntp_accuracy_probe [queries, default 100] [updates, default 10] [jittery updates, default 20]
//                            [most hold in ms, default 20]
#include "core/nettime/NetworkUpdate.h"
#include "core/nettime/SntpClient.h"
#include "support/ChronydServer.h"
#include "support/LoopbackServerSet.h"
#include "support/ProbeStats.h"
#include "support/RecordingProgress.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace velunor;

namespace {

struct Figures {
    std::vector<double> offsetMs, roundTripMs, callMs;
};

// "who      offset error: mean ..., std dev ..., median |error| ..., max |error| ..."
void printErrors(const char* who, const std::vector<double>& errorMs, int failed)
{
    char label[64];
    std::snprintf(label, sizeof label, "%-8s offset error", who);
    bench::printErrors(label, errorMs, failed);
}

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
    if (!client.queryServer(NetAddress::parse("127.0.0.1").value(), reply, kNtpPort))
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
    NetworkUpdate update(
        progress, servers, settings, backoff,
        [&client](const TimeSource& source, NtpReply& reply) {
            return client.queryServer(source.address(), reply, kNtpPort);
        },
        resolveHost);
    const std::optional<int64_t> offset = update.run();
    sources = update.sources();
    return offset;
}

// Whole updates over a set's servers: their offset errors (the servers serve this PC's clock),
// durations and the last one's sources.
struct UpdateRuns {
    std::vector<double> errorMs, durationMs;
    int failed = 0;
    SourceReport sources;

    void runOnce(const test::LoopbackServerSet& net)
    {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<int64_t> offset = updateOver(net, sources);
        durationMs.push_back(msSince(start));
        if (offset)
            errorMs.push_back(std::chrono::duration<double, std::milli>(HundredNanoseconds{*offset}).count());
        else
            ++failed;
    }
    void print() const
    {
        printErrors("update", errorMs, failed);
        const bench::Summary duration = bench::summarize(durationMs);
        std::printf("update   whole update: p50 %.0f ms, max %.0f ms\n", duration.p50, duration.max);
        std::printf("last update's sources: %s\n", sourceReportText(sources, Language::English).c_str());
    }
};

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
    if (client.queryServer(NetAddress::parse(net.address(0)).value(), lie, kNtpPort))
        std::printf("\nthe chosen server %s alone says: %+.3f s\n", net.address(0).c_str(), lie.offset);

    UpdateRuns runs;
    for (int i = 0; i < updates; ++i)
        runs.runOnce(net);
    std::printf("four servers on 127.0.0.2-5:123 serving the PC clock, the chosen one five years ahead; %d updates\n",
                updates);
    runs.print();
    return runs.failed == 0 ? 0 : 1;
}

// Runs a one-shot measurement and reads its offset, in seconds, from the last line that gives
// one; in ms.
std::optional<double> lastOffsetMs(const std::string& command, double (*offsetOn)(const char* line))
{
    FILE* out = popen((command + " 2>&1").c_str(), "r");
    if (!out)
        return std::nullopt;
    std::optional<double> offset;
    char line[512];
    while (std::fgets(line, sizeof line, out))
        if (const double seconds = offsetOn(line); !std::isnan(seconds))
            offset = seconds * 1000;
    pclose(out);
    return offset;
}

// chronyd -Q over all the servers: "System clock wrong by S seconds (ignored)".
std::optional<double> chronydOneShotMs(const std::string& servers)
{
    std::string command = "chronyd -Q -t 20 'pidfile /tmp/velunor-probe-chronyd.pid'";
    for (size_t start = 0; start < servers.size();) {
        const size_t end = std::min(servers.find(';', start), servers.size());
        command += " 'server " + servers.substr(start, end - start) + " iburst'";
        start = end + 1;
    }
    return lastOffsetMs(command, [](const char* line) {
        const char* at = std::strstr(line, "wrong by ");
        double seconds;
        return at && std::sscanf(at, "wrong by %lf", &seconds) == 1 ? seconds : NAN;
    });
}

// ntpdig over all the servers: "DATE TIME (+0000) OFFSET +/- ...".
std::optional<double> ntpdigMs(const std::string& servers)
{
    std::string command = "ntpdig -t 2 " + servers;
    std::replace(command.begin(), command.end(), ';', ' ');
    return lastOffsetMs(command, [](const char* line) {
        double seconds;
        char date[32], clock[32];
        return std::sscanf(line, "%31s %31s (+0000) %lf", date, clock, &seconds) == 3 ? seconds : NAN;
    });
}

int probeJitter(int updates, int holdMs)
{
    test::LoopbackServerSet net(defaultClock(), 3, kNtpPort, 6);
    if (!net.allServing()) {
        std::printf("cannot serve on 127.0.0.6-8 port 123 (taken, or no right to bind it)\n");
        return 1;
    }
    for (int i = 0; i < net.count(); ++i)
        net.server(i).setReturnHoldMs(holdMs);
    UpdateRuns ours;
    std::vector<double> chronyMs, ntpdigErrorMs;
    int chronyFailed = 0, ntpdigFailed = 0;
    for (int i = 0; i < updates; ++i) {
        ours.runOnce(net);
        if (const std::optional<double> chrony = chronydOneShotMs(net.serverList()))
            chronyMs.push_back(*chrony);
        else
            ++chronyFailed;
        if (const std::optional<double> dig = ntpdigMs(net.serverList()))
            ntpdigErrorMs.push_back(*dig);
        else
            ++ntpdigFailed;
    }
    std::printf("\nthree honest servers on 127.0.0.6-8:123 holding each reply back 0-%d ms after stamping it; "
                "%d runs each\n",
                holdMs, updates);
    printErrors("chronyd", chronyMs, chronyFailed);
    printErrors("ntpdig", ntpdigErrorMs, ntpdigFailed);
    ours.print();
    return ours.failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const int queries = argc > 1 ? std::atoi(argv[1]) : 100;
    const int updates = argc > 2 ? std::atoi(argv[2]) : 10;
    const int jitteryUpdates = argc > 3 ? std::atoi(argv[3]) : 20;
    const int holdMs = argc > 4 ? std::atoi(argv[4]) : 20;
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
    const int agreement = probeAgreement(updates);
    return probeJitter(jitteryUpdates, holdMs) != 0 || agreement != 0;
}
