#pragma once
// What each thread of a process has done so far, read from /proc: its name, how often it went to
// sleep of its own accord (each such sleep ends in a wake-up), how often it was put aside, and
// its CPU time.
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>

namespace velunor::bench {

struct ThreadActivity {
    std::string name;
    int64_t voluntarySwitches = 0;
    int64_t involuntarySwitches = 0;
    int64_t cpuNs = 0;
};

// By thread id; empty when the process is gone.
std::map<pid_t, ThreadActivity> readThreadActivity(pid_t pid);

// Waits until a thread of this name has come and gone (an update's, say); false when it did not
// within timeoutMs.
bool waitForThreadToComeAndGo(pid_t pid, const std::string& name, int timeoutMs);

}  // namespace velunor::bench
