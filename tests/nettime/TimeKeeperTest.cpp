#include "nettime/TimeKeeper.h"

#include "platform/Messages.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <thread>

namespace velunor {
namespace {

using Message = test::RecordingMessageTarget::Message;

struct Expected {
    uint32_t msg;
    std::string text;  // date and time messages
    uintptr_t wParam;  // the weekday message
};

void ExpectMessages(const std::vector<Message>& got, const std::vector<Expected>& expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].msg, expected[i].msg) << "message " << i;
        EXPECT_FALSE(got[i].posted) << "message " << i;
        if (got[i].msg == WM_TK_WEEKDAY || got[i].msg == WM_TK_OFFSET_STATE)
            EXPECT_EQ(got[i].wParam, expected[i].wParam) << "message " << i;
        else
            EXPECT_EQ(got[i].text, expected[i].text) << "message " << i;
    }
}

class TimeKeeperTest : public testing::Test {
protected:
    // The PC runs on UTC unless a test moves it.
    TimeKeeperTest() : clock_(test::FixedClock::Utc(2024, 12, 31, 10, 20, 30, 400)), zone_(0, "UTC")
    {
        target_.ReadTextOf({WM_TK_DATE, WM_TK_TIME});
        keeper_.SetTargetWindow(&target_);
    }

    SYSTEMTIME Corrected() const
    {
        SYSTEMTIME st;
        EXPECT_TRUE(keeper_.GetCorrectedLocalTime(&st));
        return st;
    }

    test::FixedClock clock_;
    test::FixedZone zone_;
    test::NeverFiringTimerService timers_;
    test::RecordingMessageTarget target_;
    CTimeKeeper keeper_{clock_, zone_, timers_};
};

TEST_F(TimeKeeperTest, NewKeeperHasNoOffsetsAndDoesNotRun)
{
    EXPECT_EQ(keeper_.GetNetworkOffset(), 0);
    EXPECT_EQ(keeper_.GetZoneOffset(), 0);
    EXPECT_FALSE(keeper_.IsOffsetValid());
    EXPECT_FALSE(keeper_.IsRunning());
    EXPECT_FALSE(keeper_.GetCorrectedLocalTime(nullptr));
}

TEST_F(TimeKeeperTest, StopShowsDashesTimeFirst)
{
    keeper_.Stop();
    ExpectMessages(target_.Messages(),
                   {{WM_TK_TIME, "--:--:--", 0}, {WM_TK_DATE, "----------", 0}, {WM_TK_WEEKDAY, "", 0}});
    EXPECT_EQ(target_.Messages()[0].lParam, 0);
}

TEST_F(TimeKeeperTest, FirstTickAnnouncesDateWeekdayAndTimeThenOnlyTime)
{
    keeper_.Tick();
    clock_.Advance(kTicksPerSecond);
    keeper_.Tick();
    ExpectMessages(target_.Messages(), {{WM_TK_DATE, "2024-12-31", 0},
                                        {WM_TK_WEEKDAY, "", 2},  // Tuesday
                                        {WM_TK_TIME, "10:20:30", 0},
                                        {WM_TK_TIME, "10:20:31", 0}});
    EXPECT_NE(target_.Messages()[2].lParam, 0) << "the time message carries the calendar record";
}

TEST_F(TimeKeeperTest, SetNetworkOffsetAnnouncesItsStateAndTheDateAgain)
{
    keeper_.Tick();
    target_.Clear();
    EXPECT_TRUE(keeper_.SetNetworkOffset(15'000'000));  // +1.5 s
    EXPECT_TRUE(keeper_.IsOffsetValid());
    EXPECT_EQ(keeper_.GetNetworkOffset(), 15'000'000);
    keeper_.Tick();
    ExpectMessages(target_.Messages(), {{WM_TK_OFFSET_STATE, "", 0},
                                        {WM_TK_DATE, "2024-12-31", 0},
                                        {WM_TK_WEEKDAY, "", 2},
                                        {WM_TK_TIME, "10:20:31", 0}});
    EXPECT_EQ(Corrected().wMilliseconds, 900);

    target_.Clear();
    keeper_.SetNetworkOffset(std::nullopt);
    EXPECT_FALSE(keeper_.IsOffsetValid());
    EXPECT_EQ(keeper_.GetNetworkOffset(), 0);
    EXPECT_EQ(target_.Numbers(), (std::vector<uint32_t>{WM_TK_OFFSET_STATE}));
}

TEST_F(TimeKeeperTest, MidnightSendsTheNewDateTheNewWeekdayThenTheTime)
{
    clock_.SetUtc(test::FixedClock::Utc(2024, 12, 31, 23, 59, 59, 2));
    keeper_.Tick();
    target_.Clear();
    clock_.Advance(kTicksPerSecond);
    keeper_.Tick();
    ExpectMessages(target_.Messages(),
                   {{WM_TK_DATE, "2025-01-01", 0}, {WM_TK_WEEKDAY, "", 3}, {WM_TK_TIME, "00:00:00", 0}});
}

TEST_F(TimeKeeperTest, GivenTimeIsAnnouncedInsteadOfTheClock)
{
    SYSTEMTIME given;
    ASSERT_TRUE(FileTimeToSystemTime(test::FixedClock::Utc(2030, 7, 14, 8, 9, 10), given));
    keeper_.Tick(&given);
    ExpectMessages(target_.Messages(),
                   {{WM_TK_DATE, "2030-07-14", 0}, {WM_TK_WEEKDAY, "", 0}, {WM_TK_TIME, "08:09:10", 0}});
}

TEST_F(TimeKeeperTest, StopClearsTheFlagsButNotTheOffsets)
{
    keeper_.SetNetworkOffset(42);
    keeper_.Start();
    keeper_.Stop();
    EXPECT_FALSE(keeper_.IsOffsetValid());
    EXPECT_FALSE(keeper_.IsRunning());
    EXPECT_EQ(keeper_.GetNetworkOffset(), 42);
}

struct ZoneCase {
    const char* name;
    long pcStandardBias;     // minutes, UTC = local + bias
    int pcLocalOffset;       // minutes, local - UTC now, daylight saving included
    int32_t targetBias;      // the chosen zone's bias, its daylight saving included
    int64_t zoneOffset;      // 100 ns
    int correctedMinusUtc;   // minutes
};

class TimeKeeperZoneTest : public testing::TestWithParam<ZoneCase> {};

TEST_P(TimeKeeperZoneTest, CorrectedTimeIsTheChosenZonesTime)
{
    const ZoneCase& c = GetParam();
    const FILETIME utc = test::FixedClock::Utc(2024, 7, 1, 12, 0, 0);
    test::FixedClock clock(utc, c.pcLocalOffset);
    test::FixedZone zone(c.pcStandardBias, "");
    test::NeverFiringTimerService timers;
    CTimeKeeper keeper(clock, zone, timers);
    keeper.SetZoneBias(c.targetBias);
    EXPECT_EQ(keeper.GetZoneOffset(), c.zoneOffset);
    keeper.SetNetworkOffset(20'000'000);  // the PC is 2 s behind
    SYSTEMTIME corrected, expected;
    ASSERT_TRUE(keeper.GetCorrectedLocalTime(&corrected));
    ASSERT_TRUE(FileTimeToSystemTime(utc + c.correctedMinusUtc * 60 * kTicksPerSecond + 20'000'000, expected));
    EXPECT_EQ(corrected, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, TimeKeeperZoneTest,
    testing::Values(
        // PC in UTC+8, chosen zone UTC-5: -780 minutes.
        ZoneCase{"ChinaToNewYork", -480, 480, 300, -468'000'000'000, -300},
        ZoneCase{"NewYorkToChina", 300, -300, -480, 468'000'000'000, 480},
        ZoneCase{"SameZone", -60, 60, -60, 0, 60},
        // A PC in summer time counts from its standard time, so its hour is not added twice.
        ZoneCase{"BerlinInSummerToChina", -60, 120, -480, 252'000'000'000, 480},
        ZoneCase{"BerlinInSummerToBerlinWithDaylightSaving", -60, 120, -120, 36'000'000'000, 120},
        ZoneCase{"HalfHourZone", 0, 0, -330, 198'000'000'000, 330}),
    [](const testing::TestParamInfo<ZoneCase>& info) { return info.param.name; });

TEST(TimeKeeperNoZoneTest, WithoutAChosenZoneThePCsOwnLocalTimeIsCorrected)
{
    const FILETIME utc = test::FixedClock::Utc(2024, 7, 1, 12, 0, 0);
    test::FixedClock clock(utc, 120);  // summer time, daylight saving included
    test::FixedZone zone(-60, "W. Europe Standard Time");
    test::NeverFiringTimerService timers;
    CTimeKeeper keeper(clock, zone, timers);
    keeper.SetNetworkOffset(-5'000'000);
    SYSTEMTIME corrected, expected;
    ASSERT_TRUE(keeper.GetCorrectedLocalTime(&corrected));
    ASSERT_TRUE(FileTimeToSystemTime(utc + 120 * 60 * kTicksPerSecond - 5'000'000, expected));
    EXPECT_EQ(corrected, expected);
}

// The tick thread, driven by a timer service that fires when the test says so.
class TimeKeeperThreadTest : public testing::Test {
protected:
    TimeKeeperThreadTest() : clock_(test::FixedClock::Utc(2025, 5, 5, 9, 0, 0, 250)), zone_(0, "UTC")
    {
        target_.ReadTextOf({WM_TK_DATE, WM_TK_TIME});
        keeper_.SetTargetWindow(&target_);
    }

    // Waits until the tick thread has set up its timer.
    bool WaitForTimers(size_t count)
    {
        for (int i = 0; i < 500 && timers_.ActiveCount() != count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return timers_.ActiveCount() == count;
    }

    void AdvanceAndFire(int64_t ticks)
    {
        clock_.Advance(ticks);
        timers_.FireDue(clock_.MonotonicNs());
    }

    test::FixedClock clock_;
    test::FixedZone zone_;
    test::ManualTimerService timers_;
    test::RecordingMessageTarget target_;
    CTimeKeeper keeper_{clock_, zone_, timers_};
};

TEST_F(TimeKeeperThreadTest, TickThreadAnnouncesOnEveryTimerAndStopEndsIt)
{
    keeper_.SetNetworkOffset(0);
    ASSERT_TRUE(keeper_.Start());
    EXPECT_TRUE(keeper_.IsRunning());
    ASSERT_TRUE(WaitForTimers(1));
    target_.Clear();
    AdvanceAndFire(100 * kTicksPerMillisecond);
    ASSERT_TRUE(target_.WaitFor(WM_TK_TIME, 5000));
    ExpectMessages(target_.Messages(),
                   {{WM_TK_DATE, "2025-05-05", 0}, {WM_TK_WEEKDAY, "", 1}, {WM_TK_TIME, "09:00:00", 0}});

    keeper_.Stop();
    EXPECT_EQ(timers_.ActiveCount(), 0u) << "the tick thread ended and released its timers";
    const std::vector<uint32_t> numbers = target_.Numbers();
    ASSERT_GE(numbers.size(), 3u);
    EXPECT_EQ(std::vector<uint32_t>(numbers.end() - 3, numbers.end()),
              (std::vector<uint32_t>{WM_TK_TIME, WM_TK_DATE, WM_TK_WEEKDAY}));
}

TEST_F(TimeKeeperThreadTest, StartOnARunningClockStartsNoSecondThread)
{
    ASSERT_TRUE(keeper_.Start());
    ASSERT_TRUE(WaitForTimers(1));
    EXPECT_TRUE(keeper_.Start());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(timers_.ActiveCount(), 1u) << "a second tick thread would have started its own timer";
    keeper_.Stop();
    EXPECT_EQ(timers_.ActiveCount(), 0u);
}

TEST_F(TimeKeeperThreadTest, StartAfterStopStartsAFreshThread)
{
    ASSERT_TRUE(keeper_.Start());
    ASSERT_TRUE(WaitForTimers(1));
    keeper_.Stop();
    ASSERT_EQ(timers_.ActiveCount(), 0u);
    keeper_.SetNetworkOffset(0);
    ASSERT_TRUE(keeper_.Start());
    ASSERT_TRUE(WaitForTimers(1));
    target_.Clear();
    AdvanceAndFire(100 * kTicksPerMillisecond);
    EXPECT_TRUE(target_.WaitFor(WM_TK_TIME, 5000));
    keeper_.Stop();
}

// Holds every send from a thread other than the test's until the gate opens.
class GateTarget final : public IMessageTarget {
public:
    explicit GateTarget(std::thread::id owner) : owner_(owner) {}

    intptr_t SendMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) override
    {
        std::unique_lock lock(mutex_);
        if (std::this_thread::get_id() != owner_) {
            ++waiting_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            --waiting_;
            fromTickThread_.push_back(msg);
        } else {
            fromOwner_.push_back(msg);
        }
        (void)wParam;
        (void)lParam;
        changed_.notify_all();
        return 0;
    }
    bool PostMessage(uint32_t, uintptr_t, intptr_t) override { return false; }

    void Open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool WaitUntilSomeoneWaits()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [this] { return waiting_ > 0; });
    }
    bool WaitForTickThreadMessages(size_t count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return fromTickThread_.size() >= count; });
    }
    int Waiting() const
    {
        std::lock_guard lock(mutex_);
        return waiting_;
    }
    std::vector<uint32_t> FromOwner() const
    {
        std::lock_guard lock(mutex_);
        return fromOwner_;
    }

private:
    const std::thread::id owner_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int waiting_ = 0;
    std::vector<uint32_t> fromOwner_, fromTickThread_;
};

TEST_F(TimeKeeperThreadTest, StartRightAfterAStopThatGaveUpLeavesATickingThread)
{
    GateTarget gate(std::this_thread::get_id());
    keeper_.SetTargetWindow(&gate);
    keeper_.SetNetworkOffset(0);
    ASSERT_TRUE(keeper_.Start());
    ASSERT_TRUE(WaitForTimers(1));
    AdvanceAndFire(100 * kTicksPerMillisecond);
    ASSERT_TRUE(gate.WaitUntilSomeoneWaits()) << "the tick thread is stuck in its first message";

    keeper_.Stop();  // gives up after its 400 ms
    EXPECT_EQ(gate.Waiting(), 1) << "Stop returned while the tick thread still waits";
    EXPECT_EQ(gate.FromOwner(), (std::vector<uint32_t>{WM_TK_OFFSET_STATE, WM_TK_TIME, WM_TK_DATE, WM_TK_WEEKDAY}));

    ASSERT_TRUE(keeper_.Start());
    gate.Open();
    ASSERT_TRUE(gate.WaitForTickThreadMessages(3));  // the old tick: date, weekday, time
    EXPECT_EQ(timers_.ActiveCount(), 1u) << "the old thread goes on, no second one started";
    AdvanceAndFire(kTicksPerSecond);
    EXPECT_TRUE(gate.WaitForTickThreadMessages(4)) << "the clock still ticks after the restart";
    keeper_.Stop();
    EXPECT_EQ(timers_.ActiveCount(), 0u);
}

}  // namespace
}  // namespace velunor
