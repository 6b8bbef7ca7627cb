#include "platform/TimerQueue.h"

#include <gtest/gtest.h>

#include <vector>

using namespace velunor;

namespace {

// Which timers a queue hands out, in order, when asked at each of the times.
std::vector<int> firingsAt(TimerQueue& queue, const std::vector<int64_t>& times)
{
    std::vector<int> fired;
    for (const int64_t now : times) {
        while (const auto due = queue.takeDue(now)) {
            (*due->callback)();
            fired.push_back(static_cast<int>(due->id));
        }
    }
    return fired;
}

}  // namespace

TEST(TimerQueue, HandsOutDueTimersEarliestFirstAndKeepsPeriodsOnTheirGrid)
{
    TimerQueue queue;
    int runs = 0;
    const auto periodic = queue.add(100, 10, [&] { ++runs; });  // 100, 110, 120, ...
    const auto oneShot = queue.add(105, 0, [&] { ++runs; });
    EXPECT_EQ(queue.nextDeadline(), 100);
    EXPECT_EQ(firingsAt(queue, {99}), std::vector<int>{}) << "fired before its deadline";
    EXPECT_EQ(firingsAt(queue, {100, 107}), (std::vector<int>{int(periodic), int(oneShot)}));
    EXPECT_EQ(queue.nextDeadline(), 110);
    // Asked late: the missed periods are skipped, not fired in a bunch, and the grid holds.
    EXPECT_EQ(firingsAt(queue, {145}), std::vector<int>{int(periodic)});
    EXPECT_EQ(queue.nextDeadline(), 150);
    // On a period's exact end the next one is a whole period away.
    EXPECT_EQ(firingsAt(queue, {150}), std::vector<int>{int(periodic)});
    EXPECT_EQ(queue.nextDeadline(), 160);
    EXPECT_EQ(runs, 4);
    queue.remove(periodic);
    EXPECT_EQ(queue.nextDeadline(), std::nullopt);
    EXPECT_EQ(firingsAt(queue, {1000}), std::vector<int>{});
}

TEST(TimerQueue, TimersDueTogetherRunInTheOrderTheyWereStarted)
{
    TimerQueue queue;
    const auto first = queue.add(50, 0, [] {});
    const auto second = queue.add(50, 0, [] {});
    const auto earlier = queue.add(40, 0, [] {});
    EXPECT_EQ(firingsAt(queue, {60}), (std::vector<int>{int(earlier), int(first), int(second)}));
}
