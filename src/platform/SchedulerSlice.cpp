#include "platform/SchedulerSlice.h"

#include <linux/sched/types.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velunor {
namespace {

// The shortest slice the scheduler grants.
constexpr uint64_t kShortSliceNs = 100'000;

bool readAttributes(sched_attr& attributes)
{
    return syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) == 0;
}

// 0 is the scheduler's own. Policy, niceness and the rest stay as they are.
bool setSlice(uint64_t sliceNs)
{
    sched_attr attributes{};
    if (!readAttributes(attributes))
        return false;
    attributes.sched_runtime = sliceNs;
    attributes.sched_flags = 0;
    return syscall(SYS_sched_setattr, 0, &attributes, 0) == 0;
}

}  // namespace

bool askForShortSchedulerSlice() { return setSlice(kShortSliceNs); }

bool useDefaultSchedulerSlice() { return setSlice(0); }

uint64_t schedulerSliceNs()
{
    sched_attr attributes{};
    return readAttributes(attributes) ? attributes.sched_runtime : 0;
}

}  // namespace velunor
