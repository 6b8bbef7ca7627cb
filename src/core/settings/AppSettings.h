#pragma once
// The profile record and how it is read from and written into Setting.ini's keys.
#include "core/settings/Language.h"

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

// The record as the profile holds it, and written into it (resetServerIndex writes -1 as the
// server index whatever the record holds); SettingsStore reads and saves the file.
AppSettings readSettings(const ProfileFile& profile);
void writeSettings(ProfileFile& profile, const AppSettings& settings, bool resetServerIndex);

}  // namespace velunor
