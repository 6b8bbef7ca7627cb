/*
 * Runs timers of the event loop service on the test's own thread, where callbacks can fire only
 * while a QEventLoop is being executed. Each timing test therefore starts its timers first, runs
 * one loop until a callback quits it, and then runs a second, fresh loop to catch firings that
 * should no longer come. Callbacks and checks share plain variables without locks, because they
 * all run on one thread.
 */
#include "platform/Clock.h"
#include "platform/EventLoopTimerService.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace velunor;

namespace {

constexpr int64_t kMs = 1'000'000;
int64_t now() { return defaultClock().monotonicNs(); }

// Runs the thread's event loop until quit or, failing that, for the time given.
void runEventLoop(QEventLoop& loop, int timeoutMs)
{
    // The loop is the timer's context object, so a time-out still pending after an early quit goes
    // away with the loop.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

TEST(EventLoopTimerService, RunsCallbacksOnItsOwnThreadOnTheirDeadlinesUntilKilled)
{
    EventLoopTimerService service;
    QEventLoop loop;
    std::vector<int64_t> periodicTimes;
    int64_t oneShotAt = 0;
    bool onThisThread = true;
    // Firing number i is due at first + i * 10 ms, so the fifth, which ends the loop, comes no
    // sooner than 40 ms after the first.
    const int64_t first = now() + 10 * kMs;
    const auto periodic = service.startPeriodic(first, 10 * kMs, [&] {
        onThisThread = onThisThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        periodicTimes.push_back(now());
        if (periodicTimes.size() == 5)
            loop.quit();
    });
    const int64_t oneShotDeadline = now() + 25 * kMs;
    service.startOneShot(oneShotDeadline, [&] { oneShotAt = now(); });
    ASSERT_NE(periodic, 0u);
    runEventLoop(loop, 5'000);
    service.kill(periodic);
    // Fifty more milliseconds cover about five periods; a timer that outlived kill would add to
    // periodicTimes and break the count of 5.
    QEventLoop after;
    runEventLoop(after, 50);

    EXPECT_TRUE(onThisThread);
    ASSERT_EQ(periodicTimes.size(), 5u) << "fired again after kill, or too seldom";
    for (size_t i = 0; i < periodicTimes.size(); ++i)
        EXPECT_GE(periodicTimes[i], first + static_cast<int64_t>(i) * 10 * kMs) << "wake-up " << i << " early";
    EXPECT_GE(oneShotAt, oneShotDeadline);
}

TEST(EventLoopTimerService, CallbacksMayKillAndStartTimers)
{
    EventLoopTimerService service;
    QEventLoop loop;
    int selfKilling = 0;
    bool killedRan = false;
    // Declared ahead and captured by reference, because the id is known only once startPeriodic
    // returns. The callback cannot run before that, as no loop is running yet.
    ITimerService::TimerId self = 0;
    // Due at 20 ms, well after the periodic timer's first firing at about 1 ms, which cancels it.
    const auto killed = service.startOneShot(now() + 20 * kMs, [&] { killedRan = true; });
    self = service.startPeriodic(now() + kMs, kMs, [&] {
        ++selfKilling;
        service.kill(self);
        service.kill(killed);
        // Started from a callback and due at once: the service arms again for it.
        service.startOneShot(now(), [&] { loop.quit(); });
    });
    runEventLoop(loop, 5'000);
    QEventLoop after;
    // 40 ms go past the cancelled timer's deadline and many 1 ms periods, so either timer would
    // show itself if its kill had failed.
    runEventLoop(after, 40);
    EXPECT_EQ(selfKilling, 1);
    EXPECT_FALSE(killedRan);
}

TEST(EventLoopTimerService, RefusesWhatCannotRun)
{
    EventLoopTimerService service;
    // An id of 0 means that no timer was started: a period of zero and an empty callback are both
    // refused.
    EXPECT_EQ(service.startPeriodic(now(), 0, [] {}), 0u);
    EXPECT_EQ(service.startOneShot(now(), nullptr), 0u);
}
