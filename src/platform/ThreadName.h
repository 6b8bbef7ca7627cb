#pragma once
// Names the calling thread as the system shows it (ps, top, /proc/PID/task/TID/comm), so that a
// profile or an idle count says which of the program's threads ran.

namespace velunor {

// At most 15 characters are kept: the kernel's limit.
void nameCurrentThread(const char* name);

}  // namespace velunor
