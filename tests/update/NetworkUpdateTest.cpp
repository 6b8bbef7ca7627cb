#include "support/FakePlatform.h"
#include "ui/main/NetworkUpdate.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace velunor;
using namespace velunor::test;

namespace {

// Records what the update shows and answers the prompt as told.
class RecordingHost final : public IUpdateHost {
public:
    void EnableCommands(bool enable) override { enables.push_back(enable); }
    void SetProgressRange(int upper) override { range = upper; }
    void SetProgressPos(int pos) override { positions.push_back(pos); }
    void UseWarningBar(bool warning) override { warnings.push_back(warning); }
    bool IsConnected() override { return connected; }
    bool AskCalibrateWithPcTime() override
    {
        ++prompts;
        return promptAnswer;
    }
    void SaveSettings(const tAppSettings& settings) override { saved.push_back(settings); }

    bool connected = true;
    bool promptAnswer = true;
    int prompts = 0;
    int range = -1;
    std::vector<bool> enables;
    std::vector<int> positions;
    std::vector<bool> warnings;
    std::vector<tAppSettings> saved;
};

// Servers by name: each answers with a fixed offset or never.
struct FakeServers {
    std::map<std::string, double> offsets;  // absent: no answer
    std::vector<std::string> asked;

    NetworkUpdate::Query Query()
    {
        return [this](const std::string& host, tNtpReply& reply) {
            asked.push_back(host);
            auto it = offsets.find(host);
            if (it == offsets.end())
                return false;
            reply.dOffset = it->second;
            return true;
        };
    }
};

struct UpdateFixture : testing::Test {
    FixedClock clock{FixedClock::Utc(2026, 12, 15, 10, 0, 0), 0};
    FixedZone zone{0, "UTC"};
    NeverFiringTimerService timers;
    RecordingMessageTarget target;
    CTimeKeeper keeper{clock, zone, timers};
    NTPServerList servers{zone};
    tAppSettings settings;
    RecordingHost host;
    FakeServers net;

    void UseServers(const std::string& list)
    {
        settings.strServers = list;
        settings.bDefualtServers = false;
        settings.nSelNTPServerIndex = 0;
        servers.Build(settings);
        servers.SelectServerByIndex(settings);
    }
    NetworkUpdate MakeUpdate() { return NetworkUpdate(host, keeper, servers, settings, net.Query(), clock); }

    void SetUp() override { keeper.SetTargetWindow(&target); }
    void TearDown() override { keeper.Stop(); }
};

}  // namespace

TEST_F(UpdateFixture, AServerThatAlwaysAnswersGivesTwelveSamplesAndTheAverage)
{
    UseServers("a.test;b.test");
    net.offsets["a.test"] = 0.25;
    NetworkUpdate update = MakeUpdate();
    EXPECT_TRUE(update.Run());

    EXPECT_EQ(update.Attempts(), 12);
    EXPECT_EQ(host.range, 24);
    EXPECT_EQ(host.positions.back(), 24);  // the bar ends full
    // Eleven pauses, each followed by one step of the bar.
    EXPECT_EQ(std::vector<int>(host.positions.begin() + 1, host.positions.end() - 1),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(keeper.IsOffsetValid());
    EXPECT_EQ(keeper.GetNetworkOffset(), 2'500'000);
    EXPECT_EQ(host.enables, (std::vector<bool>{false, true}));
    EXPECT_EQ(host.prompts, 0);
    ASSERT_EQ(host.saved.size(), 1u);
    EXPECT_EQ(host.saved[0].nSelNTPServerIndex, 0);
}

TEST_F(UpdateFixture, FiveFailuresMoveOnAndSkipTheRestOfTheServersSteps)
{
    UseServers("dead.test;alive.test");
    net.offsets["alive.test"] = -0.5;
    NetworkUpdate update = MakeUpdate();
    EXPECT_TRUE(update.Run());

    EXPECT_EQ(update.Switches(), 1);
    EXPECT_EQ(std::count(net.asked.begin(), net.asked.end(), "dead.test"), 5);
    EXPECT_EQ(std::count(net.asked.begin(), net.asked.end(), "alive.test"), 12);
    // Five steps on the dead server, then 12 - 0 - 5 = 7 more: the second server's attempts
    // start at 12, and its first one shows 13.
    const std::vector<int> expected{0, 1, 2, 3, 4, 5, 13};
    EXPECT_EQ(std::vector<int>(host.positions.begin(), host.positions.begin() + 7), expected);
    EXPECT_EQ(keeper.GetNetworkOffset(), -5'000'000);
    EXPECT_EQ(settings.nSelNTPServerIndex, 1);  // remembered for the next start
    ASSERT_EQ(host.saved.size(), 1u);
    EXPECT_EQ(host.saved[0].nSelNTPServerIndex, 1);
}

TEST_F(UpdateFixture, ImplausibleSamplesDoNotCount)
{
    UseServers("past.test");
    // Thirteen years back puts the corrected time in 2013.
    net.offsets["past.test"] = -13.0 * 365.25 * 86400;
    host.promptAnswer = false;
    NetworkUpdate update = MakeUpdate();
    EXPECT_FALSE(update.Run());
    EXPECT_EQ(update.Good(), 0);
    EXPECT_EQ(host.prompts, 1);
    EXPECT_FALSE(keeper.IsRunning());
}

TEST_F(UpdateFixture, WarningBarWhileAQuarterOrFewerSucceed)
{
    UseServers("flaky.test;spare.test");
    int call = 0;
    // Fails, fails, fails, then answers: ratios 0, 0, 0, 1/4, 2/5, ...
    auto query = [&](const std::string&, tNtpReply& reply) {
        reply.dOffset = 0.1;
        return ++call > 3;
    };
    NetworkUpdate update(host, keeper, servers, settings, query, clock);
    EXPECT_TRUE(update.Run());
    ASSERT_GE(host.warnings.size(), 6u);
    EXPECT_EQ(std::vector<bool>(host.warnings.begin(), host.warnings.begin() + 6),
              (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_FALSE(host.warnings.back());  // success ends on the normal bar
}

TEST_F(UpdateFixture, FailureOutcomesFollowThePromptsAnswer)
{
    struct Case {
        bool connected;
        bool answer;
        bool running;
    };
    for (const Case c : {Case{false, true, true}, Case{false, false, false}, Case{true, true, true}}) {
        UseServers("silent.test");
        host = RecordingHost{};
        host.connected = c.connected;
        host.promptAnswer = c.answer;
        keeper.SetNetworkOffset(123);
        NetworkUpdate update = MakeUpdate();
        EXPECT_FALSE(update.Run());
        EXPECT_EQ(host.prompts, 1);
        EXPECT_EQ(keeper.IsRunning(), c.running);
        EXPECT_FALSE(keeper.IsOffsetValid() && c.answer);
        EXPECT_TRUE(host.warnings.back());
        EXPECT_EQ(host.saved.size(), 1u);  // every update ends by saving
        if (!c.connected) {
            EXPECT_EQ(update.Attempts(), 0);
            EXPECT_EQ(host.positions.back(), 0);  // the bar stays empty
        }
        keeper.Stop();
    }
}
