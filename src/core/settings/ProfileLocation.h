#pragma once
// Where Setting.ini lives: beside the program when its folder is writable and not in a system
// prefix (/usr, /opt, /bin, /sbin), else in the user's configuration folder, so that an installed
// program keeps its settings per user.
#include <filesystem>
#include <string>

namespace velunor {

inline constexpr const char* kProfileFileName = "Setting.ini";
inline constexpr const char* kProfileSection = "Velunor";

// The profile the program's settings store owns; empty when no location can be formed.
std::filesystem::path profilePath();

// The rule itself. xdgConfigHome is used only when absolute; home gives ~/.config otherwise.
std::filesystem::path resolveProfilePath(const std::filesystem::path& programDirectory,
                                         bool programDirectoryWritable, const std::string& xdgConfigHome,
                                         const std::string& home);

// Where this user's profile was kept before an installed program kept it per user: beside a
// program in a system prefix whose folder the user can write (root running it from
// /usr/local/bin). Empty where the profile has always been where profilePath() says.
std::filesystem::path earlierProfilePath();
std::filesystem::path resolveEarlierProfilePath(const std::filesystem::path& programDirectory,
                                                bool programDirectoryWritable);

// Copies the earlier profile to the current place when there is none there yet, so that the
// move loses no settings; the earlier file stays as it was. True when it copied.
bool carryOverEarlierProfile(const std::filesystem::path& earlier, const std::filesystem::path& current);

// Points profilePath() at one file (tests, a portable run); an empty path restores the rule.
void setProfilePathOverride(const std::filesystem::path& profile);

}  // namespace velunor
