#include "core/settings/SettingsStore.h"

namespace velunor {

SettingsStore::SettingsStore(std::filesystem::path profile, QObject* parent)
    : QObject(parent), profile_(std::move(profile))
{
}

void SettingsStore::load()
{
    loadProblem_ = SaveError::None;
    if (!profile_.empty()) {
        ProfileFile::removeStaleTemporaries(profile_);
        file_ = ProfileFile::load(profile_, &loadProblem_);
    }
    values_ = file_ ? readSettings(*file_) : AppSettings{};
}

SaveResult SettingsStore::replace(const AppSettings& settings, bool resetServerIndex)
{
    values_ = settings;
    // The row a dialog hands over is the user's, chosen or accepted as detected, and is saved as
    // such: the profile read back would count it as set.
    values_.zoneUnset = false;
    if (resetServerIndex)
        values_.serverIndex = -1;
    return save();
}

SaveResult SettingsStore::acceptDialog(const AppSettings& opened, const AppSettings& accepted, bool resetServerIndex)
{
    AppSettings merged = values_;
    const auto takeChanged = [&](auto field) {
        if (accepted.*field != opened.*field)
            merged.*field = accepted.*field;
    };
    takeChanged(&AppSettings::showWelcome);
    takeChanged(&AppSettings::dst);
    takeChanged(&AppSettings::language);
    takeChanged(&AppSettings::zoneRow);
    if (resetServerIndex || accepted.defaultServers != opened.defaultServers ||
        accepted.userServers != opened.userServers || accepted.serverIndex != opened.serverIndex) {
        merged.defaultServers = accepted.defaultServers;
        merged.userServers = accepted.userServers;
        merged.serverIndex = accepted.serverIndex;
    }
    return replace(merged, resetServerIndex);
}

SaveResult SettingsStore::mergeUpdateFindings(const UpdateFindings& findings)
{
    if (values_.defaultServers == findings.defaultServers && values_.userServers == findings.userServers)
        values_.serverIndex = findings.serverIndex;
    const bool zoneFound = values_.zoneUnset && findings.zoneRow >= 0;
    if (zoneFound)
        values_.zoneRow = findings.zoneRow;
    const SaveResult saved = save();
    // Once stored, the detected row is kept as the profile's own, as after a restart.
    if (zoneFound && saved)
        values_.zoneUnset = false;
    return saved;
}

SaveResult SettingsStore::save()
{
    const SaveResult saved = write();
    if (!saved)
        emit saveFailed(saved.error);
    return saved;
}

SaveResult SettingsStore::write()
{
    if (profile_.empty())
        return SaveError::NoLocation;
    // Values that stand in for a profile that could not be read never replace it, even once it
    // can be read again.
    if (!file_)
        return loadProblem_;
    // Changed by someone else meanwhile (the user, in an editor): read again, so that the save
    // keeps their changes.
    if (!file_->isCurrent(profile_)) {
        SaveError problem = SaveError::None;
        std::optional<ProfileFile> fresh = ProfileFile::load(profile_, &problem);
        if (!fresh)
            return problem;
        file_ = std::move(fresh);
    }
    writeSettings(*file_, values_, false);
    return file_->save(profile_);
}

}  // namespace velunor
