#include "platform/SchedulerSlice.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

using namespace velunor;

// Only the slice changes: a thread the user made nicer stays as nice, under the same policy.
TEST(SchedulerSlice, ChangesTheSliceAloneAndGivesItBack)
{
    std::thread([] {
        const auto self = static_cast<id_t>(gettid());
        ASSERT_EQ(setpriority(PRIO_PROCESS, self, 7), 0);
        ASSERT_TRUE(askForShortSchedulerSlice());
        EXPECT_EQ(getpriority(PRIO_PROCESS, self), 7);
        EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER);
        if (schedulerSliceNs() == 0)
            GTEST_SKIP() << "this kernel keeps its own slices";
        EXPECT_EQ(schedulerSliceNs(), 100'000u);

        ASSERT_TRUE(useDefaultSchedulerSlice());
        EXPECT_EQ(getpriority(PRIO_PROCESS, self), 7);
        EXPECT_GT(schedulerSliceNs(), 100'000u);
    }).join();
}
