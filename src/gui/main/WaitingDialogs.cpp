/*
 * Queues dialog openers and runs them in order while no modal widget is active.
 */
#include "gui/main/WaitingDialogs.h"

#include <QApplication>

namespace velunor {

void WaitingDialogs::post(std::function<void()> open)
{
    waiting_.push_back(std::move(open));
    showNext();
}

void WaitingDialogs::showNext()
{
    while (!waiting_.empty() && !QApplication::activeModalWidget()) {
        // Taken off the queue before the call, because open() may re-enter showNext().
        const std::function<void()> open = std::move(waiting_.front());
        waiting_.pop_front();
        open();
    }
}

}  // namespace velunor
