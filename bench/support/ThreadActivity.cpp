/*
 * Takes stateless snapshots of a process's threads from /proc, whose counters are totals since
 * each thread began, and polls such snapshots to watch for one thread by name.
 */
#include "support/ThreadActivity.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace velunor::bench {
namespace {

// Matching at the line's start keeps "voluntary_ctxt_switches:" from also finding the nonvoluntary
// line; a missing file or key gives 0.
int64_t statusField(const std::filesystem::path& status, const std::string& key)
{
    std::ifstream in(status);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0)
            return std::stoll(line.substr(key.size()));
    return 0;
}

}  // namespace

std::map<pid_t, ThreadActivity> readThreadActivity(pid_t pid)
{
    std::map<pid_t, ThreadActivity> threads;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    // With the error code, a process that is already gone gives an empty loop here rather than an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(tasks, error)) {
        ThreadActivity activity;
        std::ifstream comm(entry.path() / "comm");
        std::getline(comm, activity.name);
        activity.voluntarySwitches = statusField(entry.path() / "status", "voluntary_ctxt_switches:");
        activity.involuntarySwitches = statusField(entry.path() / "status", "nonvoluntary_ctxt_switches:");
        // The first field is the time on a CPU in nanoseconds.
        std::ifstream(entry.path() / "schedstat") >> activity.cpuNs;
        threads[static_cast<pid_t>(std::stol(entry.path().filename().string()))] = activity;
    }
    return threads;
}

bool waitForThreadToComeAndGo(pid_t pid, const std::string& name, int timeoutMs)
{
    const auto hasThread = [&] {
        for (const auto& [tid, activity] : readThreadActivity(pid))
            if (activity.name == name)
                return true;
        return false;
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool seen = false;
    while (std::chrono::steady_clock::now() < end) {
        const bool running = hasThread();
        // Counts only a thread met in an earlier poll, so one that was never there does not pass
        // as gone; a life shorter than the 5 ms pause can go unseen.
        if (seen && !running)
            return true;
        seen = seen || running;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace velunor::bench
