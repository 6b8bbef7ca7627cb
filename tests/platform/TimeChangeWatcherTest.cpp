#include "platform/ManualResetEvent.h"
#include "platform/TimeChangeWatcher.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ctime>

using namespace velunor;

// The one test that sets the real clock; ctest keeps it apart from every test with a live window
// (resource lock "system_clock").
TEST(TimeChangeWatcher, SettingTheClockIsNoticed)
{
    ManualResetEvent noticed;
    TimeChangeWatcher watcher;
    ASSERT_TRUE(watcher.start([&] { noticed.set(); }));
    EXPECT_FALSE(noticed.wait(50));

    // set the clock to its own current value: a change of nothing, but a set all the same.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (clock_settime(CLOCK_REALTIME, &now) != 0)
        GTEST_SKIP() << "this machine forbids setting the clock (" << std::strerror(errno) << ")";
    EXPECT_TRUE(noticed.wait(5'000));
    watcher.stop();
}
