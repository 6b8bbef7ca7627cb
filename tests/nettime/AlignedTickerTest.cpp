/*
 * Drives a ticker by hand and checks which timers it starts, when they are due and how often it
 * wakes its owner. The fixture's clock and timer service stand still until a test moves them
 * together, so deadlines can be compared to the nanosecond. The ticker reads corrected time
 * through a callback built on that same clock plus an adjustable offset. The tests follow it from
 * a 100 ms search through a one-shot aimed at the corrected second to a one-second period, then
 * disturb that path with lateness, an offset step and an unknown time.
 */
#include "core/time/AlignedTicker.h"

#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace velunor {
namespace {

using namespace std::chrono_literals;

constexpr int64_t kMs = 1'000'000;  // ns

// A manual timer service that also remembers every timer started on it.
class RecordingTimerService final : public ITimerService {
public:
    // What the ticker asked for, kept as absolute monotonic deadlines so a test can compare them
    // with the clock's current reading.
    struct Started {
        int64_t deadlineNs;
        int64_t periodNs;  // 0 for a one-shot
    };

    TimerId startPeriodic(int64_t firstDeadlineNs, int64_t periodNs, Callback callback) override
    {
        // The mutex is released again before the inner service is called, so a callback that
        // starts its next timer from fireDue can get back in here without deadlocking.
        record({firstDeadlineNs, periodNs});
        return inner_.startPeriodic(firstDeadlineNs, periodNs, std::move(callback));
    }
    TimerId startOneShot(int64_t deadlineNs, Callback callback) override
    {
        record({deadlineNs, 0});
        return inner_.startOneShot(deadlineNs, std::move(callback));
    }
    void kill(TimerId id) override { inner_.kill(id); }

    void fireDue(int64_t nowNs) { inner_.fireDue(nowNs); }
    size_t activeCount() const { return inner_.activeCount(); }
    // Returns a copy, so the result stays valid when a later start makes the vector grow. At least
    // one timer must have been started, since back() on an empty vector is undefined.
    Started last() const
    {
        std::lock_guard lock(mutex_);
        return started_.back();
    }
    // Counts starts, not live timers: a killed or expired timer stays counted, which is how a test
    // proves that nothing was restarted.
    size_t startedCount() const
    {
        std::lock_guard lock(mutex_);
        return started_.size();
    }

private:
    void record(Started s)
    {
        std::lock_guard lock(mutex_);
        started_.push_back(s);
    }
    test::ManualTimerService inner_;
    mutable std::mutex mutex_;
    std::vector<Started> started_;
};

class AlignedTickerTest : public testing::Test {
protected:
    // The PC clock at 12:00:00.200 UTC; the corrected time runs 1.5 s ahead of it.
    AlignedTickerTest() : clock_(test::FixedClock::utc(2025, 3, 4, 12, 0, 0, 200)) {}

    // The lambdas hold the fixture's this pointer, so the ticker must not outlive the fixture.
    // Time and offset are read afresh on every call, which lets a test change either one between
    // two ticks.
    std::unique_ptr<AlignedTicker> makeTicker()
    {
        return std::make_unique<AlignedTicker>(
            timers_, clock_,
            [this]() -> std::optional<LocalTime> {
                if (fail_)
                    return std::nullopt;
                return toLocal(clock_.utcNow(), offset_.load());
            },
            [this] { ++wakes_; });
    }

    // The clock has to move before the timers fire, because the ticker's callback reads corrected
    // time from it. Firing first would hand the callback the old time.
    void advanceAndFire(HundredNanoseconds by)
    {
        clock_.advance(by);
        timers_.fireDue(clock_.monotonicNs());
    }

    // Floor rounds toward the earlier second, so the result lies between 0 and just under one
    // second: 12:00:01.800 gives 800 ms.
    int64_t intoCorrectedSecondNs() const
    {
        const LocalTime corrected = toLocal(clock_.utcNow(), offset_.load());
        return std::chrono::nanoseconds{corrected - std::chrono::floor<std::chrono::seconds>(corrected)}.count();
    }

    test::FixedClock clock_;
    RecordingTimerService timers_;
    std::atomic<HundredNanoseconds> offset_{1500ms};
    std::atomic<bool> fail_{false};
    std::atomic<int> wakes_{0};
};

TEST_F(AlignedTickerTest, SearchesEvery100MsThenSleepsToTheCorrectedBoundary)
{
    auto ticker = makeTicker();
    ticker->start();
    ASSERT_EQ(timers_.startedCount(), 1u);
    EXPECT_EQ(timers_.last().periodNs, 100 * kMs);
    // The first search tick is one full period away; starting does not itself wake the owner.
    EXPECT_EQ(timers_.last().deadlineNs, clock_.monotonicNs() + 100 * kMs);

    advanceAndFire(100ms);  // corrected .800: off the boundary
    EXPECT_EQ(wakes_, 1);
    ASSERT_EQ(timers_.startedCount(), 2u);
    EXPECT_EQ(timers_.last().periodNs, 0);
    EXPECT_EQ(timers_.last().deadlineNs, clock_.monotonicNs() + 200 * kMs) << "exactly on the corrected second";
    EXPECT_EQ(timers_.activeCount(), 1u) << "the 100 ms timer was killed";

    advanceAndFire(200ms);  // the PC clock shows .500, the corrected time .000
    // From .200 the PC clock has moved 300 ms to .500, and the 1.5 s offset brings corrected time
    // to exactly 12:00:02.000.
    EXPECT_EQ(intoCorrectedSecondNs(), 0);
    EXPECT_EQ(wakes_, 2);
    EXPECT_EQ(timers_.last().periodNs, 1000 * kMs);
    EXPECT_EQ(timers_.last().deadlineNs, clock_.monotonicNs() + 1000 * kMs);

    for (int second = 1; second <= 3; ++second) {
        advanceAndFire(1000ms);
        EXPECT_EQ(wakes_, 2 + second);
    }
    // The three starts are the 100 ms search, the 200 ms one-shot and the one-second period, which
    // then runs on untouched.
    EXPECT_EQ(timers_.startedCount(), 3u) << "aligned ticks need no realignment";
}

TEST_F(AlignedTickerTest, LateAlignmentIsKeptOnTheBoundaryGrid)
{
    auto ticker = makeTicker();
    ticker->start();
    advanceAndFire(100ms);
    advanceAndFire(203ms);  // the one-shot woke 3 ms late
    EXPECT_EQ(timers_.last().periodNs, 1000 * kMs);
    // The next deadline counts from the boundary, not from the late wake-up. Woken 3 ms into the
    // second, the ticker asks for a tick 997 ms later; a full second from now would carry the 3 ms
    // along for good.
    EXPECT_EQ(timers_.last().deadlineNs, clock_.monotonicNs() - 3 * kMs + 1000 * kMs);
}

TEST_F(AlignedTickerTest, StepOfTheCorrectedTimeIsRealignedByAOneShot)
{
    auto ticker = makeTicker();
    ticker->start();
    advanceAndFire(100ms);
    advanceAndFire(200ms);
    offset_ = offset_.load() + 40ms;  // a new network offset moves the corrected second
    advanceAndFire(1000ms);
    EXPECT_EQ(wakes_, 3);
    EXPECT_EQ(timers_.last().periodNs, 0);
    // The offset is now 1.54 s, so the tick at PC time 1.500 falls 40 ms into a corrected second
    // and leaves 1000 - 40 = 960 ms to the next. That tick still wakes the owner.
    EXPECT_EQ(timers_.last().deadlineNs, clock_.monotonicNs() + 960 * kMs);
    advanceAndFire(960ms);
    EXPECT_EQ(intoCorrectedSecondNs(), 0);
    EXPECT_EQ(timers_.last().periodNs, 1000 * kMs);
}

TEST_F(AlignedTickerTest, ATickInsideTheFirst16MsStaysOnItsTimer)
{
    // 200 ms on the PC clock plus 100 ms of waiting plus 715 ms of offset make 1.015 s.
    offset_ = 715ms;  // the first 100 ms tick lands 15 ms into a corrected second
    auto ticker = makeTicker();
    ticker->start();
    advanceAndFire(100ms);
    EXPECT_EQ(intoCorrectedSecondNs(), 15 * kMs);
    EXPECT_EQ(wakes_, 1);
    EXPECT_EQ(timers_.startedCount(), 1u) << "no realignment inside the window";

    advanceAndFire(100ms);  // .115: off the boundary now
    EXPECT_EQ(wakes_, 2);
    ASSERT_EQ(timers_.startedCount(), 2u);
    EXPECT_EQ(timers_.last().periodNs, 0);
    // The search timer ticked again at 115 ms into the second, outside the window, so the one-shot
    // has 1000 - 115 = 885 ms to go.
    EXPECT_EQ(timers_.last().deadlineNs, clock_.monotonicNs() + 885 * kMs);
}

TEST_F(AlignedTickerTest, UnknownCorrectedTimeStopsTheTimerWithoutWaking)
{
    auto ticker = makeTicker();
    ticker->start();
    // Set after start, so the timer is already running when the time callback first returns
    // nullopt.
    fail_ = true;
    advanceAndFire(100ms);
    EXPECT_EQ(wakes_, 0);
    EXPECT_EQ(timers_.activeCount(), 0u);
}

TEST_F(AlignedTickerTest, DestructionKillsItsTimers)
{
    auto ticker = makeTicker();
    ticker->start();
    advanceAndFire(100ms);
    // At this point the pending timer is the one-shot, so the destructor is tested on the timer
    // that replaced the first one.
    ASSERT_EQ(timers_.activeCount(), 1u);
    ticker.reset();
    EXPECT_EQ(timers_.activeCount(), 0u);
}

}  // namespace
}  // namespace velunor
