/*
 * Exercises the two ways into a message target. A send returns the handler's result, and from
 * another thread it waits until the window thread has handled it; a post only queues the message
 * and reports whether it was accepted. The test thread plays the window thread, so messages from
 * workers are handled only while it processes events. Closing the target frees waiting senders
 * with result 0 and refuses later posts.
 */
#include "platform/Messages.h"
#include "platform/QtMessageTarget.h"
#include "support/EventLoop.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace velunor;

using velunor::test::ProcessEventsUntil;

TEST(QtMessageTarget, SendFromWorkerRunsOnWindowThreadAndWaits)
{
    QThread* windowThread = QThread::currentThread();
    std::atomic<bool> handledOnWindowThread{false};
    std::atomic<bool> handlerFinished{false};
    QtMessageTarget target([&](uint32_t msg, uintptr_t wParam, intptr_t) -> intptr_t {
        handledOnWindowThread = QThread::currentThread() == windowThread && msg == WM_TK_TIME;
        handlerFinished = true;
        return static_cast<intptr_t>(wParam) * 2;
    });

    // The handler returns 21 * 2 = 42, so -1 can only mean that SendMessage has not returned yet.
    std::atomic<intptr_t> result{-1};
    std::atomic<bool> finishedWhenReturned{false};
    std::thread worker([&] {
        result = target.SendMessage(WM_TK_TIME, 21, 0);
        finishedWhenReturned = handlerFinished.load();
    });
    // Events must be processed before the join: the worker is blocked until this thread runs the
    // handler, so joining first would deadlock.
    ProcessEventsUntil([&] { return result.load() != -1; });
    // The worker sets finishedWhenReturned after result, so it may be read only after the join.
    worker.join();

    EXPECT_TRUE(handledOnWindowThread);
    EXPECT_TRUE(finishedWhenReturned);
    EXPECT_EQ(result, 42);
}

TEST(QtMessageTarget, SendOnOwnThreadIsDirectCall)
{
    int calls = 0;
    QtMessageTarget target([&](uint32_t, uintptr_t, intptr_t) -> intptr_t { return ++calls; });
    EXPECT_EQ(target.SendMessage(WM_TK_DATE), 1);
    EXPECT_EQ(calls, 1);  // handled before SendMessage returned, without an event loop
}

TEST(QtMessageTarget, PostsArriveInOrderThroughTheEventLoop)
{
    std::vector<uintptr_t> seen;
    QtMessageTarget target([&](uint32_t msg, uintptr_t wParam, intptr_t) -> intptr_t {
        if (msg == WM_NUMEDIT_CHANGED)
            seen.push_back(wParam);
        return 0;
    });
    std::thread worker([&] {
        for (uintptr_t i = 0; i < 50; ++i)
            target.PostMessage(WM_NUMEDIT_CHANGED, i);
    });
    // With the worker ended, its posts 0 to 49 are all queued before this thread adds 50 to 99,
    // which makes the order across both threads certain.
    worker.join();
    for (uintptr_t i = 50; i < 100; ++i)
        EXPECT_TRUE(target.PostMessage(WM_NUMEDIT_CHANGED, i));
    EXPECT_TRUE(seen.empty());  // a post never runs the handler at once
    ProcessEventsUntil([&] { return seen.size() == 100; });
    ASSERT_EQ(seen.size(), 100u);
    for (uintptr_t i = 0; i < 100; ++i)
        EXPECT_EQ(seen[i], i);
}

TEST(QtMessageTarget, CloseReleasesABlockedSenderAndDropsLaterMessages)
{
    int handled = 0;
    QtMessageTarget target([&](uint32_t, uintptr_t, intptr_t) -> intptr_t { return ++handled; });
    std::atomic<bool> returned{false};
    std::atomic<intptr_t> result{-1};
    std::thread worker([&] {
        result = target.SendMessage(WM_SIGNAL_ENDED);
        returned = true;
    });
    // The window thread does not pump: the sender stays blocked until Close.
    while (!returned) {
        // Called again and again because the worker may not have reached SendMessage yet. Whether
        // the close comes before or during the send, the result is 0.
        target.Close();
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(target.PostMessage(WM_SIGNAL_ENDED));
    // Gives a message left in the queue its chance to run; the count must still be 0.
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, 0);
}
