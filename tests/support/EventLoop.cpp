/*
 * Both loops run the calling thread's Qt events in slices of at most 5 ms and look at their
 * condition or the elapsed time between slices.
 */
#include "support/EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace velunor::test {

bool processEventsUntil(const std::function<bool()>& done, int guardMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // Checked after done(), so a condition that already holds succeeds even with guardMs 0.
        if (timer.elapsed() > guardMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void processEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace velunor::test
