#pragma once
// The profile record and the two operations that move it to and from Setting.ini.
#include "core/settings/Language.h"
#include "core/settings/SaveResult.h"

#include <filesystem>
#include <optional>
#include <string>

namespace velunor {

class ProfileFile;

struct AppSettings {
    Language language = Language::English;
    int serverIndex = -1;    // position in the active server list; -1 = none chosen yet
    int zoneRow = -1;     // row of the time zone table; -1 = not set
    bool defaultServers = true;    // spelled as the profile key is spelled
    bool showWelcome = true;
    bool dst = false;
    bool zoneUnset = true;     // no usable zone stored: detect it from the system
    // The user's server list, host names joined by ";"; empty optional while the default table applies.
    std::optional<std::string> userServers = std::nullopt;

    bool operator==(const AppSettings&) const = default;
};

// Fills the record from the profile at profilePath(): whatever is missing or unreadable keeps
// its reset value. False when the profile exists but could not be read (a missing one reads as
// empty), so that nobody saves the reset values over it.
bool loadSettings(AppSettings& settings);
// Writes the record to the profile at profilePath(). resetServerIndex writes -1 as the server
// index whatever the record holds. When nothing could be written (the old file stays) the result
// is false and says why.
SaveResult saveSettings(const AppSettings& settings, bool resetServerIndex);

// The same on a given profile file.
bool loadSettings(AppSettings& settings, const std::filesystem::path& profile);
SaveResult saveSettings(const AppSettings& settings, bool resetServerIndex, const std::filesystem::path& profile);

// The same on a profile already read, for a caller that keeps it between saves.
AppSettings readSettings(const ProfileFile& profile);
void writeSettings(ProfileFile& profile, const AppSettings& settings, bool resetServerIndex);

}  // namespace velunor
