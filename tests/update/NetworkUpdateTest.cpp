#include "core/nettime/NetworkTimeUpdater.h"
#include "core/nettime/NetworkUpdate.h"
#include "support/EventLoop.h"
#include "support/FakePlatform.h"
#include "support/RecordingProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using namespace velunor;
using namespace velunor::test;

namespace {

// Servers by name, each name one address of its own beyond this PC's networks: each answers
// with a fixed offset or never, and may hold its replies back on the way home.
struct FakeServers {
    std::map<std::string, double> offsets;  // absent: no answer
    // Milliseconds each reply is held, query by query and over again; absent: none, no round trip.
    std::map<std::string, std::vector<double>> holdsMs;
    std::vector<std::string> asked;
    std::mutex mutex;

    NetworkUpdate::Query query()
    {
        return [this](const TimeSource& source, NtpReply& reply) {
            std::lock_guard lock(mutex);
            const long earlier = times(source.name);
            asked.push_back(source.name);
            auto it = offsets.find(source.name);
            if (it == offsets.end())
                return false;
            reply.offset = it->second;
            if (const auto holds = holdsMs.find(source.name); holds != holdsMs.end()) {
                // A 0.2 ms path; a hold on the way home moves the offset by minus half of it.
                const double hold = holds->second[static_cast<size_t>(earlier) % holds->second.size()] / 1000;
                reply.offset -= hold / 2;
                reply.delay = 0.0002 + hold;
            }
            return true;
        };
    }
    // Never sent to: the queries above stand in for the network. A lookup runs on a thread of its
    // own that a stopped update leaves behind, so the names it hands out outlive the fixture.
    HostResolver lookup()
    {
        return [directory = directory_](const std::string& host, std::vector<NetAddress>& addresses) {
            addresses = {NetAddress::parse(directory->addressOf(host)).value()};
            return 0;
        };
    }
    std::string addressOf(const std::string& host) { return directory_->addressOf(host); }
    long times(const std::string& host) { return std::count(asked.begin(), asked.end(), host); }

private:
    struct Directory {
        std::mutex mutex;
        std::map<std::string, std::string> addresses;

        std::string addressOf(const std::string& host)
        {
            std::lock_guard lock(mutex);
            const auto [it, added] = addresses.try_emplace(host, "203.0.113." + std::to_string(addresses.size() + 1));
            return it->second;
        }
    };
    std::shared_ptr<Directory> directory_ = std::make_shared<Directory>();
};

AppSettings userServers(const std::string& list)
{
    AppSettings settings;
    settings.userServers = list;
    settings.defaultServers = false;
    settings.serverIndex = 0;
    return settings;
}

struct MeasureFixture : testing::Test {
    FixedClock clock{FixedClock::utc(2026, 12, 15, 10, 0, 0), 0};
    FixedZone zone{0, "UTC"};
    NtpServerList servers{zone};
    AppSettings settings;
    RecordingProgress progress;
    ServerBackoff backoff{clock};
    FakeServers net;

    void useServers(const std::string& list)
    {
        settings = userServers(list);
        servers.build(settings);
        servers.selectServerByIndex(settings);
    }
    NetworkUpdate makeUpdate()
    {
        return NetworkUpdate(progress, servers, settings, backoff, net.query(), net.lookup(), clock);
    }
};

TEST_F(MeasureFixture, AgreeingServersGiveTwelveSamplesAndTheAverageFromTheChosenOne)
{
    useServers("a.test;b.test");
    net.offsets["a.test"] = 0.25;
    net.offsets["b.test"] = 0.2504;
    NetworkUpdate update = makeUpdate();
    // One sample from b to compare with, eleven from a.
    const std::chrono::duration<double> expected{(11 * 0.25 + 0.2504) / 12};
    EXPECT_EQ(update.run(), std::chrono::duration_cast<HundredNanoseconds>(expected).count());

    EXPECT_EQ(update.attempts(), 12);
    EXPECT_EQ(net.asked.front(), "a.test");
    EXPECT_EQ(net.times("b.test"), 1);
    EXPECT_EQ(progress.range, 24);
    EXPECT_EQ(progress.positions.back(), 24);  // the bar ends full
    // Eleven pauses, each followed by one step of the bar.
    EXPECT_EQ(std::vector<int>(progress.positions.begin() + 1, progress.positions.end() - 1),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(settings.serverIndex, 0);  // the chosen server agreed and keeps its place
    EXPECT_TRUE(update.sources().agreed);
}

// Three honest servers 0.25 s ahead (one where the list names one), the first chosen, whose replies
// are held back on the way home: past twelve samples the update asks on only where they are held
// so long that the least held of them is still far from the floor, and each server gets eight
// packets at most (the chosen one already had ten).
struct JitterCase {
    const char* name;
    std::vector<std::vector<double>> holdsMs;  // per server
    std::vector<long> times;                   // queries each server got
    double toleranceMs;                        // of the offset
};

class JitterFixture : public MeasureFixture, public testing::WithParamInterface<JitterCase> {};

TEST_P(JitterFixture, AsksPastTwelveOnlyWhileTheLeastHeldSampleIsLikelyFarOff)
{
    const JitterCase& c = GetParam();
    const std::vector<std::string> names{"a.test", "b.test", "c.test"};
    std::string list;
    for (size_t i = 0; i < c.holdsMs.size(); ++i) {
        list += (i ? ";" : "") + names[i];
        net.offsets[names[i]] = 0.25;
        net.holdsMs[names[i]] = c.holdsMs[i];
    }
    useServers(list);
    NetworkUpdate update = makeUpdate();
    const std::optional<int64_t> offset = update.run();
    ASSERT_TRUE(offset);
    const std::chrono::duration<double, std::milli> offsetMs = HundredNanoseconds{*offset};
    EXPECT_NEAR(offsetMs.count(), 250, c.toleranceMs);
    std::vector<long> times;
    for (size_t i = 0; i < c.holdsMs.size(); ++i)
        times.push_back(net.times(names[i]));
    EXPECT_EQ(times, c.times);
    // The bar goes on one step per query past the twelfth, and ends full.
    const long queries = update.attempts();
    ASSERT_EQ(progress.positions.size(), static_cast<size_t>(queries + 1));
    for (long i = 1; i < queries; ++i)
        EXPECT_EQ(progress.positions[static_cast<size_t>(i)], i);
    EXPECT_EQ(progress.positions.back(), progress.range);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JitterFixture,
    testing::Values(
        // Round trips within 0.1 ms of each other: twelve samples, as ever.
        JitterCase{"QuietLink", {{0, 0.05, 0.02, 0.08}, {0.03}, {0.01}}, {10, 1, 1}, 0.05},
        // Held 0-20 ms: the least held of the chosen server's ten is held 2.5 ms; the others are
        // asked to eight each and find 0.4 ms, which alone gives the offset (0.2 ms early).
        JitterCase{"HeavyJitterAsksEveryServerToABurst",
                   {{9, 14, 6, 3, 18, 7, 12, 2.5, 16, 11}, {15, 8, 17, 0.4, 12, 10, 19, 13},
                    {11, 16, 9, 13, 5, 18, 1.5, 14}},
                   {10, 8, 8},
                   0.2001},
        // Most samples held 1.95 ms, the others not at all: three more unheld samples make the
        // least held likely within 0.25 ms of the floor, and the update stops there.
        JitterCase{"ModerateJitterStopsOnceTight",
                   {{0, 1.95, 1.95, 1.95, 1.95, 1.95, 1.95, 1.95, 1.95, 1.95}, {0}, {0}},
                   {10, 3, 2},
                   0.001},
        // One server has had twelve packets already: nothing more is sent to it.
        JitterCase{"OneServerIsNotAskedPastItsTwelve", {{9, 14, 6, 3, 18, 7, 12, 2.5, 16, 11, 4, 8}}, {12}, 1.3}),
    [](const testing::TestParamInfo<JitterCase>& info) { return info.param.name; });

TEST_F(MeasureFixture, FiveFailuresMoveOnAndSkipTheRestOfTheServersSteps)
{
    useServers("dead.test;alive.test;spare.test");
    net.offsets["alive.test"] = -0.5;
    net.offsets["spare.test"] = -0.5;
    NetworkUpdate update = makeUpdate();
    EXPECT_EQ(update.run(), -5'000'000);

    EXPECT_EQ(net.times("dead.test"), 5);
    EXPECT_EQ(net.times("alive.test"), 1);
    EXPECT_EQ(net.times("spare.test"), 11);
    // Five steps on the dead server, then 12 - 0 - 5 = 7 more: the second server's attempts
    // start at 12, and its first one shows 13.
    const std::vector<int> expected{0, 1, 2, 3, 4, 5, 13, 14};
    EXPECT_EQ(std::vector<int>(progress.positions.begin(), progress.positions.begin() + 8), expected);
    EXPECT_EQ(settings.serverIndex, 2);  // remembered for the next start
}

TEST_F(MeasureFixture, RateIsHeededByTheNextUpdateUntilTheServersPollIntervalHasPassed)
{
    useServers("busy.test;a.test;b.test");
    net.offsets = {{"busy.test", 0.1}, {"a.test", 0.1}, {"b.test", 0.1}};
    backoff.rateLimited(net.addressOf("busy.test"), 6);  // 64 s
    EXPECT_TRUE(makeUpdate().run());
    EXPECT_EQ(net.times("busy.test"), 0);

    clock.advance(std::chrono::seconds{63});
    useServers("busy.test;a.test;b.test");
    EXPECT_TRUE(makeUpdate().run());
    EXPECT_EQ(net.times("busy.test"), 0);

    clock.advance(std::chrono::seconds{2});
    useServers("busy.test;a.test;b.test");
    EXPECT_TRUE(makeUpdate().run());
    EXPECT_GT(net.times("busy.test"), 0);
}

TEST_F(MeasureFixture, OneServerThatCannotBeComparedIsNotTrustedWhenTheListHasMore)
{
    useServers("alone.test;dead.test;dead2.test");
    net.offsets["alone.test"] = 0.1;
    NetworkUpdate update = makeUpdate();
    EXPECT_FALSE(update.run());
    EXPECT_FALSE(update.sources().agreed);
    EXPECT_EQ(update.sources().answered, (std::vector<std::string>{"alone.test (203.0.113.1)"}));
}

TEST_F(MeasureFixture, ImplausibleSamplesDoNotCount)
{
    useServers("past.test");
    // Thirteen years back puts the corrected time in 2013.
    net.offsets["past.test"] = -13.0 * 365.25 * 86400;
    NetworkUpdate update = makeUpdate();
    EXPECT_FALSE(update.run());
    EXPECT_EQ(update.good(), 0);
}

TEST_F(MeasureFixture, WarningBarWhileAQuarterOrFewerSucceed)
{
    useServers("flaky.test;spare.test");
    int call = 0;
    // Fails, fails, fails, then answers: ratios 0, 0, 0, 1/4, 2/5, ...
    auto query = [&](const TimeSource&, NtpReply& reply) {
        reply.offset = 0.1;
        return ++call > 3;
    };
    NetworkUpdate update(progress, servers, settings, backoff, query, net.lookup(), clock);
    EXPECT_TRUE(update.run());
    ASSERT_GE(progress.warnings.size(), 6u);
    EXPECT_EQ(std::vector<bool>(progress.warnings.begin(), progress.warnings.begin() + 6),
              (std::vector<bool>{true, true, true, true, false, false}));
}

TEST_F(MeasureFixture, OfflineAsksNoServerBeyondThisPcAndLeavesTheBarEmpty)
{
    useServers("a.test");
    net.offsets["a.test"] = 0.25;
    progress.connected = false;
    NetworkUpdate update = makeUpdate();
    EXPECT_FALSE(update.run());
    EXPECT_EQ(update.attempts(), 0);
    EXPECT_EQ(progress.positions.back(), 0);
}

// The updater on the window thread: outcome, prompt and what it hands back.
struct UpdaterFixture : testing::Test {
    FixedClock clock{FixedClock::utc(2026, 12, 15, 10, 0, 0), 0};
    FixedZone zone{0, "UTC"};
    NeverFiringTimerService timers;
    TimeKeeper keeper{clock, zone, timers};
    FakeServers net;
    bool connected = true;
    NetworkTimeUpdater updater{keeper, zone, clock, [this] { return connected; }, kNtpPort, net.query(), net.lookup()};
    SignalRecorder recorder;
    std::optional<UpdateResult> result;

    void SetUp() override
    {
        QObject::connect(&updater, &NetworkTimeUpdater::started, &updater, [this] { recorder.record("started"); });
        QObject::connect(&updater, &NetworkTimeUpdater::warningChanged, &updater,
                         [this](bool warning) { recorder.record(warning ? "warning" : "normal bar"); });
        QObject::connect(&updater, &NetworkTimeUpdater::promptNeeded, &updater, [this] { recorder.record("prompt"); });
        QObject::connect(&updater, &NetworkTimeUpdater::finished, &updater, [this](const UpdateResult& r) {
            recorder.record("finished");
            result = r;
        });
    }
    void TearDown() override { keeper.stop(); }

    bool runUntil(const std::string& event) { return processEventsUntil([&] { return recorder.count(event) > 0; }); }
};

TEST_F(UpdaterFixture, MeasuredTimeStartsTheClockAndReportsTheServerChoice)
{
    net.offsets["alive.test"] = 0.25;
    net.offsets["spare.test"] = 0.25;
    ASSERT_TRUE(updater.configure(userServers("dead.test;alive.test;spare.test")));
    updater.selectServer();
    ASSERT_TRUE(updater.start());
    EXPECT_TRUE(updater.isRunning());
    EXPECT_FALSE(updater.start()) << "one update at a time";
    EXPECT_FALSE(updater.configure(userServers("other.test"))) << "the list is not rebuilt under the worker";
    ASSERT_TRUE(runUntil("finished"));

    EXPECT_TRUE(keeper.isRunning());
    EXPECT_TRUE(keeper.isOffsetValid());
    EXPECT_EQ(keeper.networkOffset(), std::chrono::milliseconds{250});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->measured);
    EXPECT_EQ(result->findings.serverIndex, 2);
    EXPECT_EQ(result->findings.userServers, "dead.test;alive.test;spare.test");
    EXPECT_EQ(result->sources.agreeing(), (std::vector<std::string>{"alive.test (203.0.113.2)", "spare.test (203.0.113.3)"}));
    const std::vector<std::string> events = recorder.events();
    EXPECT_EQ(events.front(), "started");
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
              (std::vector<std::string>{"normal bar", "finished"}));
    EXPECT_FALSE(updater.isRunning());
}

TEST_F(UpdaterFixture, AServerPickedOnTheBuiltInTableIsTheOneAsked)
{
    for (const NtpServerInfo& row : defaultServerTable())
        net.offsets[row.server] = 0.25;
    AppSettings settings;
    settings.serverIndex = 12;
    ASSERT_TRUE(updater.configure(settings));
    updater.selectServer();
    ASSERT_EQ(updater.servers().currentServerName(), defaultServerTable()[12].server);

    settings.serverIndex = 3;
    ASSERT_TRUE(updater.configure(settings));
    EXPECT_EQ(updater.servers().currentServerName(), defaultServerTable()[3].server);
    ASSERT_TRUE(updater.start());
    ASSERT_TRUE(runUntil("finished"));
    EXPECT_EQ(net.asked.front(), defaultServerTable()[3].server);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->findings.serverIndex, 3);
}

TEST_F(UpdaterFixture, AFailedUpdateWaitsForThePromptsAnswer)
{
    for (const bool useComputerTime : {true, false}) {
        recorder.clear();
        result.reset();
        keeper.setNetworkOffset(HundredNanoseconds{123});
        connected = false;
        ASSERT_TRUE(updater.configure(userServers("silent.test")));
        ASSERT_TRUE(updater.start());
        ASSERT_TRUE(runUntil("prompt"));
        EXPECT_TRUE(updater.isAwaitingAnswer());
        EXPECT_TRUE(updater.isRunning()) << "no second update while the question is open";
        EXPECT_EQ(recorder.count("finished"), 0u);

        updater.answerPrompt(useComputerTime);
        ASSERT_TRUE(runUntil("finished"));
        EXPECT_EQ(keeper.isRunning(), useComputerTime);
        EXPECT_FALSE(keeper.isOffsetValid());
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->measured);
        EXPECT_EQ(recorder.events(), (std::vector<std::string>{"started", "warning", "prompt", "finished"}));
        keeper.stop();
    }
}

TEST_F(UpdaterFixture, StopEndsARunningUpdateWithoutAWordMore)
{
    ASSERT_TRUE(updater.configure(userServers("silent.test")));
    ASSERT_TRUE(updater.start());
    updater.stop();
    EXPECT_FALSE(updater.isRunning());
    processEventsFor(200);
    EXPECT_EQ(recorder.count("prompt"), 0u);
    EXPECT_EQ(recorder.count("finished"), 0u);
}

}  // namespace
