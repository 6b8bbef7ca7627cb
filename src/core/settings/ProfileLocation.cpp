#include "core/settings/ProfileLocation.h"

#include "platform/ProgramDirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>

namespace velunor {
namespace {

std::mutex overrideMutex;
std::filesystem::path overridePath;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::filesystem::path resolveProfilePath(const std::filesystem::path& programDirectory,
                                         bool programDirectoryWritable, const std::string& xdgConfigHome,
                                         const std::string& home)
{
    if (programDirectory.empty())
        return {};
    if (programDirectoryWritable)
        return programDirectory / kProfileFileName;
    // The base directory rules ignore a relative XDG_CONFIG_HOME.
    const std::filesystem::path xdg(xdgConfigHome);
    if (xdg.is_absolute())
        return xdg / "Velunor" / kProfileFileName;
    if (!home.empty())
        return std::filesystem::path(home) / ".config" / "Velunor" / kProfileFileName;
    return {};
}

std::filesystem::path profilePath()
{
    {
        std::lock_guard lock(overrideMutex);
        if (!overridePath.empty())
            return overridePath;
    }
    const std::filesystem::path directory = programDirectory();
    const bool writable = !directory.empty() && ::access(directory.c_str(), W_OK) == 0;
    return resolveProfilePath(directory, writable, Environment("XDG_CONFIG_HOME"), Environment("HOME"));
}

void setProfilePathOverride(const std::filesystem::path& profile)
{
    std::lock_guard lock(overrideMutex);
    overridePath = profile;
}

}  // namespace velunor
