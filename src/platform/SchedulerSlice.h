#pragma once
// How long the scheduler lets the calling thread run before another may take its CPU. A thread
// that wakes on a deadline for short work asks for a short slice: the scheduler then runs it as
// soon as it wakes, where it would otherwise wait for the running task's slice to end (4 ms and
// more on a busy core). Kernels before 6.12 keep their own slices and ignore the request. Threads
// the caller starts afterwards inherit its slice.
#include <cstdint>

namespace velunor {

// False when the kernel refused.
bool askForShortSchedulerSlice();
// The scheduler's own slice again.
bool useDefaultSchedulerSlice();
// The calling thread's slice in nanoseconds (the scheduler's own unless it asked); 0 where the
// kernel keeps its slices to itself.
uint64_t schedulerSliceNs();

}  // namespace velunor
