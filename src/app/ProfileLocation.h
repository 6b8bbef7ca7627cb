#pragma once
// Where Setting.ini lives: beside the program when its folder is writable, else in the user's
// configuration folder, so that an installed program keeps its settings.
#include <filesystem>
#include <string>

namespace velunor {

inline constexpr const char* kProfileFileName = "Setting.ini";
inline constexpr const char* kProfileSection = "Velunor";

// The profile used by LoadSettings and SaveSettings; empty when no location can be formed.
std::filesystem::path ProfilePath();

// The rule itself. xdgConfigHome is used only when absolute; home gives ~/.config otherwise.
std::filesystem::path ResolveProfilePath(const std::filesystem::path& programDirectory,
                                         bool programDirectoryWritable, const std::string& xdgConfigHome,
                                         const std::string& home);

// Points ProfilePath() at one file (tests, a portable run); an empty path restores the rule.
void SetProfilePathOverride(const std::filesystem::path& profile);

}  // namespace velunor
