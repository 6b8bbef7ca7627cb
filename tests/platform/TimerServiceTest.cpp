#include "platform/Clock.h"
#include "platform/ManualResetEvent.h"
#include "platform/TimerService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace velunor;

namespace {
constexpr int64_t kMs = 1'000'000;
int64_t now() { return defaultClock().monotonicNs(); }
}  // namespace

TEST(TimerService, OneShotFiresOnceNotBeforeItsDeadline)
{
    TimerService service;
    ManualResetEvent fired;
    std::atomic<int> calls{0};
    std::atomic<int64_t> firedAt{0};
    const int64_t deadline = now() + 20 * kMs;
    service.startOneShot(deadline, [&] {
        firedAt = now();
        ++calls;
        fired.set();
    });
    ASSERT_TRUE(fired.wait(5'000));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(calls, 1);
    EXPECT_GE(firedAt, deadline);
}

TEST(TimerService, PeriodicKeepsItsGridUntilKilled)
{
    TimerService service;
    ManualResetEvent fiveTimes;
    std::atomic<int> calls{0};
    std::vector<int64_t> times;
    std::mutex mutex;
    const int64_t first = now() + 10 * kMs;
    const auto id = service.startPeriodic(first, 10 * kMs, [&] {
        std::lock_guard lock(mutex);
        times.push_back(now());
        if (++calls == 5)
            fiveTimes.set();
    });
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(fiveTimes.wait(5'000));
    service.kill(id);
    const int afterKill = calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(calls, afterKill);
    std::lock_guard lock(mutex);
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_GE(times[i], first + static_cast<int64_t>(i) * 10 * kMs) << "wake-up " << i << " early";
}

TEST(TimerService, KillWaitsForARunningCallbackAndCancelsPending)
{
    TimerService service;
    ManualResetEvent entered;
    std::atomic<bool> finished{false};
    const auto slow = service.startOneShot(now(), [&] {
        entered.set();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    ASSERT_TRUE(entered.wait(5'000));
    service.kill(slow);
    EXPECT_TRUE(finished);  // kill returned only after the callback ended

    std::atomic<bool> ran{false};
    const auto pending = service.startOneShot(now() + 30 * kMs, [&] { ran = true; });
    service.kill(pending);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_FALSE(ran);
}

TEST(TimerService, CallbackMayKillItself)
{
    TimerService service;
    ManualResetEvent done;
    std::atomic<int> calls{0};
    std::atomic<ITimerService::TimerId> id{0};
    ManualResetEvent started;
    id = service.startPeriodic(now() + kMs, kMs, [&] {
        started.wait(-1);
        ++calls;
        service.kill(id);
        done.set();
    });
    started.set();
    ASSERT_TRUE(done.wait(5'000));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(calls, 1);
}

TEST(ManualResetEvent, StaysSetUntilResetAndTimesOut)
{
    ManualResetEvent event;
    EXPECT_FALSE(event.wait(10));
    std::thread setter([&] { event.set(); });
    EXPECT_TRUE(event.wait(5'000));
    setter.join();
    EXPECT_TRUE(event.wait(0));  // manual reset: still set
    event.reset();
    EXPECT_FALSE(event.wait(0));
}
