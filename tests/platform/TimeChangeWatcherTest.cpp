#include "platform/ManualResetEvent.h"
#include "platform/TimeChangeWatcher.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ctime>

using namespace velunor;

TEST(TimeChangeWatcher, SettingTheClockIsNoticed)
{
    ManualResetEvent noticed;
    TimeChangeWatcher watcher([&] { noticed.Set(); });
    ASSERT_TRUE(watcher.Start());
    EXPECT_FALSE(noticed.Wait(50));

    // Set the clock to its own current value: a change of nothing, but a set all the same.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (clock_settime(CLOCK_REALTIME, &now) != 0)
        GTEST_SKIP() << "this machine forbids setting the clock (" << std::strerror(errno) << ")";
    EXPECT_TRUE(noticed.Wait(5'000));
    watcher.Stop();
}
