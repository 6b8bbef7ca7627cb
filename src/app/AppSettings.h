#pragma once
// The profile record and the two operations that move it to and from Setting.ini.
#include <filesystem>
#include <optional>
#include <string>

namespace velunor {

struct tAppSettings {
    int nSelLanguageIndex = 0;      // 0 English, 1 Simplified Chinese
    int nSelNTPServerIndex = -1;    // position in the active server list; -1 = none chosen yet
    int nSelTimeZoneIndex = -1;     // row of the time zone table; -1 = not set
    bool bDefualtServers = true;    // spelled as the profile key is spelled
    bool bWelcomeScreen = true;
    bool bDST = false;
    bool bTimeZoneUnset = true;     // no usable zone stored: detect it from the system
    // The user's server list, host names joined by ";"; empty optional while the default table applies.
    std::optional<std::string> strServers = std::nullopt;

    bool operator==(const tAppSettings&) const = default;
};

// Fills the record from the profile at ProfilePath(). Never fails: whatever is missing or
// unreadable keeps its reset value.
void LoadSettings(tAppSettings& settings);
// Writes the record to the profile at ProfilePath(). resetServerIndex writes -1 as the server
// index whatever the record holds. False when nothing could be written (the old file stays).
bool SaveSettings(const tAppSettings& settings, bool resetServerIndex);

// The same on a given profile file.
void LoadSettings(tAppSettings& settings, const std::filesystem::path& profile);
bool SaveSettings(const tAppSettings& settings, bool resetServerIndex, const std::filesystem::path& profile);

}  // namespace velunor
