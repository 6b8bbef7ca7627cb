/*
 * Moves the calling thread to SCHED_FIFO and reports whether the system allowed it.
 */
#include "platform/RealTimePriority.h"

#include <pthread.h>
#include <sched.h>

namespace velunor {

bool raiseToRealTimePriority()
{
    sched_param param{};
    param.sched_priority = 10;
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

}  // namespace velunor
