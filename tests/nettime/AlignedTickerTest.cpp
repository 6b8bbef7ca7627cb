#include "nettime/AlignedTicker.h"

#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace velunor {
namespace {

constexpr int64_t kMs = 1'000'000;  // ns
constexpr int64_t kMsTicks = kTicksPerMillisecond;

// A manual timer service that also remembers every timer started on it.
class RecordingTimerService final : public ITimerService {
public:
    struct Started {
        int64_t deadlineNs;
        int64_t periodNs;  // 0 for a one-shot
    };

    TimerId StartPeriodic(int64_t firstDeadlineNs, int64_t periodNs, Callback callback) override
    {
        Record({firstDeadlineNs, periodNs});
        return inner_.StartPeriodic(firstDeadlineNs, periodNs, std::move(callback));
    }
    TimerId StartOneShot(int64_t deadlineNs, Callback callback) override
    {
        Record({deadlineNs, 0});
        return inner_.StartOneShot(deadlineNs, std::move(callback));
    }
    void Kill(TimerId id) override { inner_.Kill(id); }

    void FireDue(int64_t nowNs) { inner_.FireDue(nowNs); }
    size_t ActiveCount() const { return inner_.ActiveCount(); }
    Started Last() const
    {
        std::lock_guard lock(mutex_);
        return started_.back();
    }
    size_t StartedCount() const
    {
        std::lock_guard lock(mutex_);
        return started_.size();
    }

private:
    void Record(Started s)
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
    AlignedTickerTest() : clock_(test::FixedClock::Utc(2025, 3, 4, 12, 0, 0, 200)) {}

    std::unique_ptr<CAlignedTicker> MakeTicker()
    {
        return std::make_unique<CAlignedTicker>(
            timers_, clock_,
            [this]() -> std::optional<FILETIME> {
                if (fail_)
                    return std::nullopt;
                return clock_.UtcNow() + offset_.load();
            },
            [this] { ++wakes_; });
    }

    void AdvanceAndFire(int64_t ticks)
    {
        clock_.Advance(ticks);
        timers_.FireDue(clock_.MonotonicNs());
    }

    int64_t IntoCorrectedSecondNs() const { return (clock_.UtcNow() + offset_) % kTicksPerSecond * 100; }

    test::FixedClock clock_;
    RecordingTimerService timers_;
    std::atomic<int64_t> offset_{1500 * kMsTicks};
    std::atomic<bool> fail_{false};
    std::atomic<int> wakes_{0};
};

TEST_F(AlignedTickerTest, SearchesEvery100MsThenSleepsToTheCorrectedBoundary)
{
    auto ticker = MakeTicker();
    ticker->Start();
    ASSERT_EQ(timers_.StartedCount(), 1u);
    EXPECT_EQ(timers_.Last().periodNs, 100 * kMs);
    EXPECT_EQ(timers_.Last().deadlineNs, clock_.MonotonicNs() + 100 * kMs);

    AdvanceAndFire(100 * kMsTicks);  // corrected .800: off the boundary
    EXPECT_EQ(wakes_, 1);
    ASSERT_EQ(timers_.StartedCount(), 2u);
    EXPECT_EQ(timers_.Last().periodNs, 0);
    EXPECT_EQ(timers_.Last().deadlineNs, clock_.MonotonicNs() + 200 * kMs) << "exactly on the corrected second";
    EXPECT_EQ(timers_.ActiveCount(), 1u) << "the 100 ms timer was killed";

    AdvanceAndFire(200 * kMsTicks);  // the PC clock shows .500, the corrected time .000
    EXPECT_EQ(IntoCorrectedSecondNs(), 0);
    EXPECT_EQ(wakes_, 2);
    EXPECT_EQ(timers_.Last().periodNs, 1000 * kMs);
    EXPECT_EQ(timers_.Last().deadlineNs, clock_.MonotonicNs() + 1000 * kMs);

    for (int second = 1; second <= 3; ++second) {
        AdvanceAndFire(1000 * kMsTicks);
        EXPECT_EQ(wakes_, 2 + second);
    }
    EXPECT_EQ(timers_.StartedCount(), 3u) << "aligned ticks need no realignment";
}

TEST_F(AlignedTickerTest, LateAlignmentIsKeptOnTheBoundaryGrid)
{
    auto ticker = MakeTicker();
    ticker->Start();
    AdvanceAndFire(100 * kMsTicks);
    AdvanceAndFire(203 * kMsTicks);  // the one-shot woke 3 ms late
    EXPECT_EQ(timers_.Last().periodNs, 1000 * kMs);
    EXPECT_EQ(timers_.Last().deadlineNs, clock_.MonotonicNs() - 3 * kMs + 1000 * kMs);
}

TEST_F(AlignedTickerTest, StepOfTheCorrectedTimeIsRealignedByAOneShot)
{
    auto ticker = MakeTicker();
    ticker->Start();
    AdvanceAndFire(100 * kMsTicks);
    AdvanceAndFire(200 * kMsTicks);
    offset_ += 40 * kMsTicks;  // a new network offset moves the corrected second
    AdvanceAndFire(1000 * kMsTicks);
    EXPECT_EQ(wakes_, 3);
    EXPECT_EQ(timers_.Last().periodNs, 0);
    EXPECT_EQ(timers_.Last().deadlineNs, clock_.MonotonicNs() + 960 * kMs);
    AdvanceAndFire(960 * kMsTicks);
    EXPECT_EQ(IntoCorrectedSecondNs(), 0);
    EXPECT_EQ(timers_.Last().periodNs, 1000 * kMs);
}

TEST_F(AlignedTickerTest, ATickInsideTheFirst16MsStaysOnItsTimer)
{
    offset_ = 715 * kMsTicks;  // the first 100 ms tick lands 15 ms into a corrected second
    auto ticker = MakeTicker();
    ticker->Start();
    AdvanceAndFire(100 * kMsTicks);
    EXPECT_EQ(IntoCorrectedSecondNs(), 15 * kMs);
    EXPECT_EQ(wakes_, 1);
    EXPECT_EQ(timers_.StartedCount(), 1u) << "no realignment inside the window";

    AdvanceAndFire(100 * kMsTicks);  // .115: off the boundary now
    EXPECT_EQ(wakes_, 2);
    ASSERT_EQ(timers_.StartedCount(), 2u);
    EXPECT_EQ(timers_.Last().periodNs, 0);
    EXPECT_EQ(timers_.Last().deadlineNs, clock_.MonotonicNs() + 885 * kMs);
}

TEST_F(AlignedTickerTest, UnknownCorrectedTimeStopsTheTimerWithoutWaking)
{
    auto ticker = MakeTicker();
    ticker->Start();
    fail_ = true;
    AdvanceAndFire(100 * kMsTicks);
    EXPECT_EQ(wakes_, 0);
    EXPECT_EQ(timers_.ActiveCount(), 0u);
}

TEST_F(AlignedTickerTest, DestructionKillsItsTimers)
{
    auto ticker = MakeTicker();
    ticker->Start();
    AdvanceAndFire(100 * kMsTicks);
    ASSERT_EQ(timers_.ActiveCount(), 1u);
    ticker.reset();
    EXPECT_EQ(timers_.ActiveCount(), 0u);
}

}  // namespace
}  // namespace velunor
