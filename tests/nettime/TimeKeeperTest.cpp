/*
 * Checks which signals TimeKeeper sends, in which order, and how it corrects the local time, using
 * a fake clock, zone and timer service. recordAnnouncements() turns the signals into strings in
 * one recorder, so a test can compare content and order at once. The first fixture has timers that
 * never fire and calls tick() by hand; the zone tests build their own keeper for each case; the
 * last fixture fires timers by hand to test start() and stop().
 */
#include "core/time/TimeKeeper.h"

#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <iterator>

namespace velunor {
namespace {

using namespace std::chrono_literals;

// What the keeper signals, in order: "date 2024-12-31 (2)" with the weekday, "time 10:20:30",
// "date none", "time none", "offset valid", "offset invalid".
void recordAnnouncements(TimeKeeper& keeper, test::SignalRecorder& recorder)
{
    const auto describe = [](const char* what, const std::optional<CivilDateTime>& value, bool date) {
        if (!value)
            return std::string(what) + " none";
        const CivilDateTime& v = *value;
        return std::string(what) + " " +
               (date ? QString::asprintf("%04d-%02d-%02d (%d)", v.year, v.month, v.day, v.dayOfWeek)
                     : QString::asprintf("%02d:%02d:%02d", v.hour, v.minute, v.second))
                   .toStdString();
    };
    // A direct connection runs the lambda inside the emission, so events are recorded in signal
    // order, without an event loop, before the emitting call returns. The lambdas hold a reference
    // to the recorder, which must outlive the keeper, but copy describe, a local that is gone by
    // then.
    QObject::connect(&keeper, &TimeKeeper::dateChanged, &keeper,
                     [&recorder, describe](const auto& date) { recorder.record(describe("date", date, true)); },
                     Qt::DirectConnection);
    QObject::connect(&keeper, &TimeKeeper::timeChanged, &keeper,
                     [&recorder, describe](const auto& time) { recorder.record(describe("time", time, false)); },
                     Qt::DirectConnection);
    QObject::connect(&keeper, &TimeKeeper::offsetStateChanged, &keeper,
                     [&recorder](bool valid) { recorder.record(valid ? "offset valid" : "offset invalid"); },
                     Qt::DirectConnection);
}

using Events = std::vector<std::string>;

class TimeKeeperTest : public testing::Test {
protected:
    // The PC runs on UTC unless a test moves it.
    TimeKeeperTest() : clock_(test::FixedClock::utc(2024, 12, 31, 10, 20, 30, 400)), zone_(0, "UTC")
    {
        recordAnnouncements(keeper_, recorder_);
    }

    CivilDateTime corrected() const
    {
        // ASSERT_TRUE cannot be used in a function that returns a value. A missing time is
        // therefore only recorded as a failure, and value_or() avoids reading an empty optional.
        const std::optional<CivilDateTime> time = keeper_.correctedLocalTime();
        EXPECT_TRUE(time);
        return time.value_or(CivilDateTime{});
    }

    // keeper_ stays last: its initialiser uses the fakes, and being destroyed first it cannot
    // signal into a dead recorder_.
    test::FixedClock clock_;
    test::FixedZone zone_;
    test::NeverFiringTimerService timers_;
    test::SignalRecorder recorder_;
    TimeKeeper keeper_{clock_, zone_, timers_};
};

TEST_F(TimeKeeperTest, NewKeeperHasNoOffsetsAndDoesNotRun)
{
    EXPECT_EQ(keeper_.networkOffset(), 0s);
    EXPECT_EQ(keeper_.zoneOffset(), 0s);
    EXPECT_FALSE(keeper_.isOffsetValid());
    EXPECT_FALSE(keeper_.isRunning());
}

TEST_F(TimeKeeperTest, StopShowsDashesTimeFirst)
{
    keeper_.stop();
    // The reverse of a tick, which announces the date before the time.
    EXPECT_EQ(recorder_.events(), (Events{"time none", "date none"}));
}

TEST_F(TimeKeeperTest, FirstTickAnnouncesDateWeekdayAndTimeThenOnlyTime)
{
    keeper_.tick();
    clock_.advance(1s);
    keeper_.tick();
    // 2024-12-31 is a Tuesday (2).
    EXPECT_EQ(recorder_.events(), (Events{"date 2024-12-31 (2)", "time 10:20:30", "time 10:20:31"}));
}

TEST_F(TimeKeeperTest, SetNetworkOffsetAnnouncesItsStateAndTheDateAgain)
{
    keeper_.tick();
    recorder_.clear();
    // 10:20:30.400 plus 1.5 s is 10:20:31.900, hence second 31 and millisecond 900 below. The day
    // stays the same, so the repeated date comes from the new offset alone.
    keeper_.setNetworkOffset(1500ms);
    EXPECT_TRUE(keeper_.isOffsetValid());
    EXPECT_EQ(keeper_.networkOffset(), 1500ms);
    keeper_.tick();
    EXPECT_EQ(recorder_.events(), (Events{"offset valid", "date 2024-12-31 (2)", "time 10:20:31"}));
    EXPECT_EQ(corrected().millisecond, 900);

    recorder_.clear();
    // No value marks the offset invalid and makes it read as zero, unlike stop(), which keeps the
    // number.
    keeper_.setNetworkOffset(std::nullopt);
    EXPECT_FALSE(keeper_.isOffsetValid());
    EXPECT_EQ(keeper_.networkOffset(), 0s);
    EXPECT_EQ(recorder_.events(), (Events{"offset invalid"}));
}

TEST_F(TimeKeeperTest, MidnightSendsTheNewDateTheNewWeekdayThenTheTime)
{
    // One second after 23:59:59.002 is 00:00:00.002. The first tick uses up the initial date
    // announcement, so the date recorded after clear() comes from the change of day.
    clock_.setUtc(test::FixedClock::utc(2024, 12, 31, 23, 59, 59, 2));
    keeper_.tick();
    recorder_.clear();
    clock_.advance(1s);
    keeper_.tick();
    EXPECT_EQ(recorder_.events(), (Events{"date 2025-01-01 (3)", "time 00:00:00"}));
}

TEST_F(TimeKeeperTest, GivenTimeIsAnnouncedInsteadOfTheClock)
{
    // Far from the clock's 2024-12-31, so a value taken from the clock would show. The day is a
    // Sunday, which counts as 0.
    const std::optional<CivilDateTime> given = toCivil(test::FixedClock::utc(2030, 7, 14, 8, 9, 10));
    ASSERT_TRUE(given);
    keeper_.tick(&*given);
    EXPECT_EQ(recorder_.events(), (Events{"date 2030-07-14 (0)", "time 08:09:10"}));
}

TEST_F(TimeKeeperTest, StopClearsTheFlagsButNotTheOffsets)
{
    // 42 ticks are 4.2 microseconds: not zero, so a kept offset can be told from a cleared one.
    keeper_.setNetworkOffset(HundredNanoseconds{42});
    keeper_.start();
    keeper_.stop();
    EXPECT_FALSE(keeper_.isOffsetValid());
    EXPECT_FALSE(keeper_.isRunning());
    EXPECT_EQ(keeper_.networkOffset(), HundredNanoseconds{42});
}

// In each row zoneOffset is targetOffset minus pcStandardOffset, and correctedMinusUtc equals
// targetOffset. For BerlinInSummerToChina that is 480 - 60 = 420. Added to the standard 60 it
// gives 480 again; added to the summer time's 120 it would give 540, an hour too much.
struct ZoneCase {
    const char* name;
    int pcStandardOffset;    // minutes, standard time - UTC
    int pcLocalOffset;       // minutes, local - UTC now, daylight saving included
    int targetOffset;        // minutes, the chosen zone's time - UTC, its daylight saving included
    std::chrono::minutes zoneOffset;
    int correctedMinusUtc;   // minutes
};

class TimeKeeperZoneTest : public testing::TestWithParam<ZoneCase> {};

TEST_P(TimeKeeperZoneTest, CorrectedTimeIsTheChosenZonesTime)
{
    const ZoneCase& c = GetParam();
    const UtcTime utc = test::FixedClock::utc(2024, 7, 1, 12, 0, 0);
    test::FixedClock clock(utc, c.pcLocalOffset);
    test::FixedZone zone(c.pcStandardOffset, "");
    test::NeverFiringTimerService timers;
    TimeKeeper keeper(clock, zone, timers);
    keeper.setZoneUtcOffset(std::chrono::minutes(c.targetOffset));
    EXPECT_EQ(keeper.zoneOffset(), c.zoneOffset);
    keeper.setNetworkOffset(2s);  // the PC is 2 s behind
    // For ChinaToNewYork, 12:00:00 UTC less 300 minutes is 07:00:00, and the network offset makes
    // it 07:00:02.
    const std::optional<CivilDateTime> expected = toCivil(toLocal(utc, std::chrono::minutes{c.correctedMinusUtc}) + 2s);
    ASSERT_TRUE(expected);
    EXPECT_EQ(keeper.correctedLocalTime(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, TimeKeeperZoneTest,
    testing::Values(
        // PC in UTC+8, chosen zone UTC-5: -780 minutes.
        ZoneCase{"ChinaToNewYork", 480, 480, -300, -780min, -300},
        ZoneCase{"NewYorkToChina", -300, -300, 480, 780min, 480},
        ZoneCase{"SameZone", 60, 60, 60, 0min, 60},
        // A PC in summer time counts from its standard time, so its hour is not added twice.
        ZoneCase{"BerlinInSummerToChina", 60, 120, 480, 420min, 480},
        ZoneCase{"BerlinInSummerToBerlinWithDaylightSaving", 60, 120, 120, 60min, 120},
        ZoneCase{"HalfHourZone", 0, 0, 330, 330min, 330}),
    [](const testing::TestParamInfo<ZoneCase>& info) { return info.param.name; });

// setZoneUtcOffset() is not called here, so the clock's 120 minutes count and not the zone's
// standard 60. 12:00:00 UTC becomes 14:00:00 local, and half a second less is 13:59:59.500.
TEST(TimeKeeperNoZoneTest, WithoutAChosenZoneThePCsOwnLocalTimeIsCorrected)
{
    const UtcTime utc = test::FixedClock::utc(2024, 7, 1, 12, 0, 0);
    test::FixedClock clock(utc, 120);  // summer time, daylight saving included
    test::FixedZone zone(60, "W. Europe Standard Time");
    test::NeverFiringTimerService timers;
    TimeKeeper keeper(clock, zone, timers);
    keeper.setNetworkOffset(-500ms);
    const std::optional<CivilDateTime> expected = toCivil(toLocal(utc, 120min) - 500ms);
    ASSERT_TRUE(expected);
    EXPECT_EQ(keeper.correctedLocalTime(), expected);
}

// The ticks, driven by a timer service that fires when the test says so, on the test's thread.
class TimeKeeperTickTest : public testing::Test {
protected:
    TimeKeeperTickTest() : clock_(test::FixedClock::utc(2025, 5, 5, 9, 0, 0, 250)), zone_(0, "UTC")
    {
        recordAnnouncements(keeper_, recorder_);
    }

    void advanceAndFire(HundredNanoseconds by)
    {
        // The clock moves first, so that timers due by the new time fire and their ticks read that
        // time.
        clock_.advance(by);
        timers_.fireDue(clock_.monotonicNs());
    }

    test::FixedClock clock_;
    test::FixedZone zone_;
    test::ManualTimerService timers_;
    test::SignalRecorder recorder_;
    TimeKeeper keeper_{clock_, zone_, timers_};
};

// Linux lists each thread of the process as one entry in this directory; the empty braces are the
// end iterator.
size_t threadCount() { return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"), {})); }

TEST_F(TimeKeeperTickTest, AnnouncesOnEveryTimerAndStopEndsTheTicks)
{
    keeper_.setNetworkOffset(0s);
    ASSERT_TRUE(keeper_.start());
    EXPECT_TRUE(keeper_.isRunning());
    ASSERT_EQ(timers_.activeCount(), 1u);
    // Drops what setting the offset and starting signalled, leaving only the timer's tick to
    // compare.
    recorder_.clear();
    // The clock goes from 250 to 350 ms past the second, so the time is still 09:00:00.
    advanceAndFire(100ms);
    EXPECT_EQ(recorder_.events(), (Events{"date 2025-05-05 (1)", "time 09:00:00"}));

    keeper_.stop();
    EXPECT_EQ(timers_.activeCount(), 0u) << "the ticks ended and released their timers";
    const Events events = recorder_.events();
    // Guards the end() - 2 below, which needs at least two events.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(Events(events.end() - 2, events.end()), (Events{"time none", "date none"}));
}

// Between the seconds nothing of the keeper's is awake: the timer service's thread does the ticks.
TEST_F(TimeKeeperTickTest, StartsNoThreadOfItsOwn)
{
    // Counted after the fixture is built, so only start() can make a difference.
    const size_t before = threadCount();
    ASSERT_TRUE(keeper_.start());
    EXPECT_EQ(threadCount(), before);
    keeper_.stop();
}

TEST_F(TimeKeeperTickTest, StartOnARunningClockStartsNoSecondTicker)
{
    ASSERT_TRUE(keeper_.start());
    // Starting a running keeper still reports success.
    EXPECT_TRUE(keeper_.start());
    EXPECT_EQ(timers_.activeCount(), 1u) << "a second ticker would have started its own timer";
    keeper_.stop();
    EXPECT_EQ(timers_.activeCount(), 0u);
}

TEST_F(TimeKeeperTickTest, StartAfterStopTicksAgain)
{
    ASSERT_TRUE(keeper_.start());
    keeper_.stop();
    ASSERT_EQ(timers_.activeCount(), 0u);
    // stop() made the offset invalid, so it is set again before the restart.
    keeper_.setNetworkOffset(0s);
    ASSERT_TRUE(keeper_.start());
    ASSERT_EQ(timers_.activeCount(), 1u);
    recorder_.clear();
    advanceAndFire(100ms);
    EXPECT_EQ(recorder_.events(), (Events{"date 2025-05-05 (1)", "time 09:00:00"}));
    keeper_.stop();
}

TEST_F(TimeKeeperTickTest, StopEndsTheTicksAtOnceAndSignalsNothingAfterItsDashes)
{
    keeper_.setNetworkOffset(0s);
    ASSERT_TRUE(keeper_.start());
    advanceAndFire(100ms);
    keeper_.stop();
    EXPECT_EQ(recorder_.events().back(), "date none");
    EXPECT_EQ(timers_.activeCount(), 0u);
    advanceAndFire(1s);
    // A tick ends with a time event, so even one more would replace "date none" as the last entry.
    EXPECT_EQ(recorder_.events().back(), "date none") << "a stopped clock ticked";
}

}  // namespace
}  // namespace velunor
