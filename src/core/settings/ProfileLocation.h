#pragma once
// Where Setting.ini lives: beside the program when its folder is writable and not in a system
// prefix (/usr, /opt, /bin, /sbin), else in the user's configuration folder, so that an installed
// program keeps its settings per user.
#include <filesystem>
#include <string>

namespace velunor {

inline constexpr const char* kProfileFileName = "Setting.ini";
inline constexpr const char* kProfileSection = "Velunor";

// The profile used by loadSettings and saveSettings; empty when no location can be formed.
std::filesystem::path profilePath();

// The rule itself. xdgConfigHome is used only when absolute; home gives ~/.config otherwise.
std::filesystem::path resolveProfilePath(const std::filesystem::path& programDirectory,
                                         bool programDirectoryWritable, const std::string& xdgConfigHome,
                                         const std::string& home);

// Points profilePath() at one file (tests, a portable run); an empty path restores the rule.
void setProfilePathOverride(const std::filesystem::path& profile);

}  // namespace velunor
