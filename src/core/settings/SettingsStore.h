#pragma once
// The one owner of the settings: it loads the profile, hands out the current values, and saves.
// Dialogs hand it what the user accepted; an update hands it only what the update found, which
// is merged so that nothing the user changed meanwhile is overwritten by an older copy.
#include "core/settings/AppSettings.h"
#include "core/settings/ProfileFile.h"
#include "core/settings/SaveResult.h"

#include <QObject>

#include <filesystem>
#include <optional>
#include <string>

namespace velunor {

// What a network update found out, for the settings to keep.
struct UpdateFindings {
    // The server choice the update ended on, within the server list it ran with.
    int serverIndex = -1;
    bool defaultServers = true;
    std::optional<std::string> userServers;
    // The zone row the update ran with: detected from the system when the profile had none.
    int zoneRow = -1;
};

class SettingsStore : public QObject {
    Q_OBJECT
public:
    // An empty path keeps everything in memory; its saves fail with NoLocation.
    explicit SettingsStore(std::filesystem::path profile, QObject* parent = nullptr);

    // Reads the profile afresh. First removes the stale temporary files that
    // saves cut short left beside it. A profile that exists but cannot be read, or that is no
    // regular file, leaves the reset values, and no save replaces it until a load reads it.
    // The profile read is kept: a save writes into it, and reads the file again only when
    // something else has changed it since.
    void load();
    const AppSettings& values() const { return values_; }

    // Keeps what the user accepted and saves it. resetServerIndex: after the default servers were
    // restored the stored index is "none chosen", so the next update picks the nearest again.
    // A failed save keeps the values all the same; see saveFailed().
    SaveResult replace(const AppSettings& settings, bool resetServerIndex = false);
    // What the user accepted in a dialog opened on `opened`: what the user changed there, over
    // what changed meanwhile (an update's findings) where the user changed nothing. The server
    // list, its flag and the chosen server go together. Then as replace().
    SaveResult acceptDialog(const AppSettings& opened, const AppSettings& accepted, bool resetServerIndex = false);
    // Keeps the server choice when the server list is still the one the update ran with, and the
    // zone row while the user has not chosen one; then saves.
    SaveResult mergeUpdateFindings(const UpdateFindings& findings);

    const std::filesystem::path& profile() const { return profile_; }

signals:
    // A save wrote nothing (the file on disk stays as it was), and why.
    void saveFailed(velunor::SaveError reason);

private:
    SaveResult save();
    SaveResult write();

    std::filesystem::path profile_;
    AppSettings values_;
    // The profile as last read or saved; nothing when it could not be read, and why.
    std::optional<ProfileFile> file_ = ProfileFile{};
    SaveError loadProblem_ = SaveError::None;
};

}  // namespace velunor
