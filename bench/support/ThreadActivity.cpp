#include "support/ThreadActivity.h"

#include <filesystem>
#include <fstream>

namespace velunor::bench {
namespace {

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

}  // namespace velunor::bench
