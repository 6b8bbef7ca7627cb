// What large profiles cost: for each profile, the settings store's load, save and close (its end)
// in a child process of its own, with that child's peak memory; given the program, also the real
// program's start (until its window shows), its end on SIGTERM (as the window shows, and 3 s
// later, once its first update has saved), and its peak memory.
// The profiles: 20 MB of empty lines after the settings, and a list of 10,000 servers grown to
// 20 MB by empty entries; beside them, a list of 10,000 servers of ordinary length. Every server
// is a loopback address, so the real program asks nothing beyond this machine.
// Usage: profile_probe [PATH/TO/velunor]  (the program part needs a display: xvfb-run -a, xdotool)
#include "core/settings/SettingsStore.h"

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

extern char** environ;

using namespace velunor;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr size_t kTwentyMegabytes = 20u << 20;
constexpr const char* kSettings = "[Velunor]\nbWelcomeScreen=0\nbDefualtServers=0\nnSelNTPServerIndex=0\n"
                                  "nSelTimeZoneIndex=56\n";

// A loopback address per server, none of them serving: the program's update fails at once.
std::string loopbackServers(int count, size_t emptyEntriesEach)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "127.0.0." + std::to_string(i % 250 + 1);
        text.append(emptyEntriesEach + 1, ';');
    }
    return text;
}

struct Profile {
    const char* name;
    std::string text;
};

Profile emptyLines()
{
    std::string text = std::string(kSettings) + "strServers=127.0.0.1\n";
    text.append(kTwentyMegabytes - text.size(), '\n');
    return {"20 MB of empty lines", std::move(text)};
}

Profile longServerList()
{
    const size_t padding = kTwentyMegabytes / 10'000 - 12;
    return {"10,000 servers in 20 MB", std::string(kSettings) + "strServers=" + loopbackServers(10'000, padding) + "\n"};
}

Profile shortServerList()
{
    return {"10,000 servers", std::string(kSettings) + "strServers=" + loopbackServers(10'000, 0) + "\n"};
}

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The resident-set figure /proc/self/status gives under that name (VmRSS, VmHWM), in MB.
double statusMegabytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.starts_with(prefix))
            return std::atof(line.c_str() + prefix.size()) / 1024.0;
    return 0;
}

// Load, save and end of the store, in a child so that its peak memory is this profile's alone.
void measureStore(const Profile& profile, const std::filesystem::path& file)
{
    writeFile(file, profile.text);
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        const double before = statusMegabytes("VmRSS");
        auto start = Clock::now();
        std::optional<SettingsStore> store(std::in_place, file);
        store->load();
        const double load = msSince(start);
        AppSettings changed = store->values();
        changed.dst = !changed.dst;
        start = Clock::now();
        const bool saved = bool(store->replace(changed));
        const double save = msSince(start);
        start = Clock::now();
        store.reset();
        const double close = msSince(start);
        std::printf("  store  %-24s load %8.1f ms  save %8.1f ms%s  close %8.1f ms  peak RSS %7.1f MB (%.1f MB before)\n",
                    profile.name, load, save, saved ? "" : " (failed)", close, statusMegabytes("VmHWM"), before);
        std::fflush(stdout);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

bool windowShows()
{
    return std::system("xdotool search --onlyvisible --name '^ORVEL$' >/dev/null 2>&1") == 0;
}

// The real program with the profile beside it: start until the window shows, SIGTERM until exit.
void measureProgram(const Profile& profile, const std::filesystem::path& program, const std::filesystem::path& file,
                    int closeAfterShownMs)
{
    writeFile(file, profile.text);
    const char* const arguments[] = {program.c_str(), nullptr};
    pid_t pid = 0;
    const auto start = Clock::now();
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0) {
        std::printf("  program could not start\n");
        return;
    }
    std::optional<double> shown;
    while (!shown && msSince(start) < 60'000) {
        if (windowShows())
            shown = msSince(start);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(closeAfterShownMs));
    const auto closing = Clock::now();
    ::kill(pid, SIGTERM);
    int status = 0;
    rusage usage {};
    std::optional<double> ended;
    while (!ended && msSince(closing) < 60'000) {
        if (::wait4(pid, &status, WNOHANG, &usage) == pid)
            ended = msSince(closing);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::wait4(pid, &status, 0, &usage);
    }
    std::printf("  program %-23s window after %s  SIGTERM %d s later: exit after %s  exit %s  peak RSS %7.1f MB\n",
                profile.name, shown ? (std::to_string(static_cast<int>(*shown)) + " ms").c_str() : "never (60 s)",
                closeAfterShownMs / 1000,
                ended ? (std::to_string(static_cast<int>(*ended)) + " ms").c_str() : "never (60 s, killed)",
                WIFEXITED(status) ? std::to_string(WEXITSTATUS(status)).c_str() : "by a signal",
                usage.ru_maxrss / 1024.0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    char pattern[] = "/tmp/velunor-profile-probe-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    const Profile profiles[] = {emptyLines(), longServerList(), shortServerList()};
    std::printf("profile sizes:");
    for (const Profile& profile : profiles)
        std::printf("  %s %.1f MB", profile.name, profile.text.size() / 1048576.0);
    std::printf("\n");

    for (const Profile& profile : profiles)
        measureStore(profile, folder / "Setting.ini");

    if (argc > 1) {
        // A portable copy keeps its profile beside it.
        const std::filesystem::path program = folder / "velunor";
        std::filesystem::copy_file(argv[1], program);
        for (const Profile& profile : profiles)
            for (const int closeAfterShownMs : {0, 3000})
                measureProgram(profile, program, folder / "Setting.ini", closeAfterShownMs);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
