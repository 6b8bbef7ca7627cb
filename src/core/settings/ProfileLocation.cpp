/*
 * Works out where the settings file lives and can copy an older one there. profilePath() and
 * earlierProfilePath() gather the program folder, its writability and the environment, then hand
 * them to the two resolve functions, which read neither disk nor environment. Those two split one
 * case between them: a writable folder in a system prefix is refused as the current place and is
 * the one place reported as the earlier one. A path override, shared under a mutex, is looked at
 * before either rule.
 */
#include "core/settings/ProfileLocation.h"

#include "core/settings/ProfileFile.h"
#include "platform/ProgramDirectory.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>

namespace velunor {
namespace {

std::mutex overrideMutex;
std::filesystem::path overridePath;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    // A std::string cannot be built from a null pointer, so an unset variable reads the same as an
    // empty one.
    return value ? value : "";
}

// Where packages and `cmake --install` put programs shared by every user. Root can write there,
// yet a profile there would be every user's and would outlive the package.
constexpr std::array<const char*, 4> kSystemPrefixes = {"/usr", "/opt", "/bin", "/sbin"};

bool isInSystemPrefix(const std::filesystem::path& directory)
{
    // Resolves "." and ".." by text alone, so "/usr/../home/a" counts as "/home/a"; symbolic links
    // are not followed.
    const std::filesystem::path normal = directory.lexically_normal();
    return std::any_of(kSystemPrefixes.begin(), kSystemPrefixes.end(), [&](const char* prefix) {
        const std::filesystem::path root(prefix);
        // Compares whole components: "/usr/local/bin" uses up all of "/usr" and matches, while
        // "/usrdata" differs at its first name.
        return std::mismatch(root.begin(), root.end(), normal.begin(), normal.end()).first == root.end();
    });
}

std::filesystem::path overriddenPath()
{
    // The copy to return is made before the lock is released, so callers never hold a reference to
    // the shared path.
    std::lock_guard lock(overrideMutex);
    return overridePath;
}

bool isWritable(const std::filesystem::path& directory)
{
    return !directory.empty() && ::access(directory.c_str(), W_OK) == 0;
}

}  // namespace

std::filesystem::path resolveProfilePath(const std::filesystem::path& programDirectory,
                                         bool programDirectoryWritable, const std::string& xdgConfigHome,
                                         const std::string& home)
{
    // Without a program folder the result is empty even when home is known.
    if (programDirectory.empty())
        return {};
    if (programDirectoryWritable && !isInSystemPrefix(programDirectory))
        return programDirectory / kProfileFileName;
    // The base directory rules ignore a relative XDG_CONFIG_HOME.
    const std::filesystem::path xdg(xdgConfigHome);
    // An unset variable gives an empty path, which is not absolute, so it falls through to home as
    // well.
    if (xdg.is_absolute())
        return xdg / "Velunor" / kProfileFileName;
    if (!home.empty())
        return std::filesystem::path(home) / ".config" / "Velunor" / kProfileFileName;
    return {};
}

std::filesystem::path resolveEarlierProfilePath(const std::filesystem::path& programDirectory,
                                                bool programDirectoryWritable)
{
    if (programDirectory.empty() || !programDirectoryWritable || !isInSystemPrefix(programDirectory))
        return {};
    return programDirectory / kProfileFileName;
}

std::filesystem::path profilePath()
{
    if (std::filesystem::path overridden = overriddenPath(); !overridden.empty())
        return overridden;
    const std::filesystem::path directory = programDirectory();
    return resolveProfilePath(directory, isWritable(directory), Environment("XDG_CONFIG_HOME"), Environment("HOME"));
}

std::filesystem::path earlierProfilePath()
{
    // With an override in force there is no earlier profile, so nothing is offered for copying
    // into the overriding file.
    if (!overriddenPath().empty())
        return {};
    const std::filesystem::path directory = programDirectory();
    return resolveEarlierProfilePath(directory, isWritable(directory));
}

bool carryOverEarlierProfile(const std::filesystem::path& earlier, const std::filesystem::path& current)
{
    std::error_code error;
    // exists() also returns false when it fails, so error is tested before is_regular_file()
    // overwrites it: a current path that cannot be examined is not written to.
    if (earlier.empty() || current.empty() || std::filesystem::exists(current, error) || error ||
        !std::filesystem::is_regular_file(earlier, error))
        return false;
    // Written as every save is: whole or not at all.
    std::optional<ProfileFile> profile = ProfileFile::load(earlier);
    return profile && bool(profile->save(current));
}

void setProfilePathOverride(const std::filesystem::path& profile)
{
    std::lock_guard lock(overrideMutex);
    overridePath = profile;
}

}  // namespace velunor
