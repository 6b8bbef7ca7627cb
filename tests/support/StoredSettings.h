#pragma once
// The profile as the program reads and writes it: through a settings store of its own.
#include "core/settings/SettingsStore.h"

#include <filesystem>

namespace velunor::test {

// What a start would read from the profile.
inline AppSettings storedSettings(const std::filesystem::path& profile)
{
    SettingsStore store(profile);
    store.load();
    return store.values();
}

// Saves the values over the profile as a dialog's OK does.
inline SaveResult storeSettings(const std::filesystem::path& profile, const AppSettings& settings,
                                bool resetServerIndex = false)
{
    SettingsStore store(profile);
    store.load();
    return store.replace(settings, resetServerIndex);
}

}  // namespace velunor::test
