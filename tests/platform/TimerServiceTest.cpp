/*
 * Tests the timer service that runs callbacks on a thread of its own, and the event that the tests
 * use to wait for them. Callbacks run beside the test thread, so shared values are atomic or
 * guarded by a mutex. A test usually waits on an event until the callback has run, then sleeps a
 * little to see that nothing more comes. Limits of five seconds only keep a failure from hanging;
 * the deadlines themselves are checked as lower bounds, since a busy machine may fire late.
 */
#include "platform/Clock.h"
#include "platform/ManualResetEvent.h"
#include "platform/TimerService.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

using namespace velunor;

namespace {
constexpr int64_t kMs = 1'000'000;
int64_t now() { return defaultClock().monotonicNs(); }

// How often the thread has gone to sleep of its own accord: each sleep ends in a wake-up.
int64_t sleepsOf(pid_t tid)
{
    std::ifstream status("/proc/self/task/" + std::to_string(tid) + "/status");
    // The key must stand at the start of the line, since the line "nonvoluntary_ctxt_switches:"
    // contains it too. If the thread or the line is not found, the result is -1.
    const std::string key = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::stoll(line.substr(key.size()));
    return -1;
}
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
    // Guards times, which the service's thread fills while this thread may read it.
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
    // Read after kill, which returns only when no callback is running, so the count should be
    // final here.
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
    // Without this wait, kill could cancel the timer before its callback began, and finished would
    // rightly stay false.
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
    // Holds the first callback back until id has been assigned; the timer is due after 1 ms and
    // might otherwise call kill with 0.
    ManualResetEvent started;
    id = service.startPeriodic(now() + kMs, kMs, [&] {
        started.wait(-1);
        ++calls;
        // Here kill runs inside the callback it would normally wait for, so it must return without
        // waiting, or the thread would block itself.
        service.kill(id);
        done.set();
    });
    started.set();
    ASSERT_TRUE(done.wait(5'000));
    // Twenty periods of 1 ms, in which a timer that was still alive would raise the count above 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(calls, 1);
}

// The service sleeps until a deadline, not in slices toward it: one wake-up per firing, and none
// while the only timer is far off. The callbacks touch nothing the test thread locks.
TEST(TimerService, WakesOnlyForItsDeadlines)
{
    TimerService service;
    // The service's thread id can be learned only from inside a callback, so the first firings
    // serve to fetch it.
    std::atomic<pid_t> serviceThread{0};
    std::atomic<int> calls{0};
    const auto periodic = service.startPeriodic(now() + 20 * kMs, 20 * kMs, [&] {
        serviceThread = gettid();
        ++calls;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_NE(serviceThread, 0);
    const int callsBefore = calls;
    const int64_t sleepsBefore = sleepsOf(serviceThread);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const int firings = calls - callsBefore;
    // In 400 ms a period of 20 ms gives about 20 firings. One extra wake-up is allowed because the
    // two counters are not read at the same instant.
    const int64_t wakeUps = sleepsOf(serviceThread) - sleepsBefore;
    // Far below the expected 20, to leave room for a slow machine while still proving that the
    // timer ran.
    EXPECT_GE(firings, 5);
    EXPECT_LE(wakeUps, firings + 1) << "more than one wake-up per deadline";

    service.kill(periodic);
    // 3,600,000 ms is one hour, far beyond the end of the test.
    service.startOneShot(now() + 3'600'000 * kMs, [] {});
    // Lets the thread deal with the kill and the new timer and go back to sleep before the idle
    // count starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int64_t sleepsIdle = sleepsOf(serviceThread);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(sleepsOf(serviceThread), sleepsIdle) << "woke with nothing due";
}

TEST(ManualResetEvent, StaysSetUntilResetAndTimesOut)
{
    ManualResetEvent event;
    EXPECT_FALSE(event.wait(10));
    std::thread setter([&] { event.set(); });
    EXPECT_TRUE(event.wait(5'000));
    setter.join();
    // A wait of 0 only asks for the state. The wait before it also succeeded, so waiting does not
    // use up the event.
    EXPECT_TRUE(event.wait(0));  // manual reset: still set
    event.reset();
    EXPECT_FALSE(event.wait(0));
}
