#include "core/settings/SettingsStore.h"

#include "core/settings/ProfileFile.h"

namespace velunor {

SettingsStore::SettingsStore(std::filesystem::path profile, QObject* parent)
    : QObject(parent), profile_(std::move(profile))
{
}

void SettingsStore::load()
{
    if (!profile_.empty())
        ProfileFile::removeStaleTemporaries(profile_);
    loadSettings(values_, profile_);
    emit changed(values_);
}

SaveResult SettingsStore::replace(const AppSettings& settings, bool resetServerIndex)
{
    values_ = settings;
    if (resetServerIndex)
        values_.serverIndex = -1;
    const SaveResult saved = save();
    emit changed(values_);
    return saved;
}

SaveResult SettingsStore::mergeUpdateFindings(const UpdateFindings& findings)
{
    if (values_.defaultServers == findings.defaultServers && values_.userServers == findings.userServers)
        values_.serverIndex = findings.serverIndex;
    if (values_.zoneUnset && findings.zoneRow >= 0)
        values_.zoneRow = findings.zoneRow;
    return save();
}

SaveResult SettingsStore::save()
{
    const SaveResult saved = saveSettings(values_, false, profile_);
    if (!saved)
        emit saveFailed(saved.error);
    return saved;
}

}  // namespace velunor
