// The settings store: what it loads, what an update's findings change, and what reaches the file.
#include "TempFolder.h"
#include "core/settings/NtpServerList.h"
#include "core/settings/ProfileFile.h"
#include "core/settings/SettingsStore.h"
#include "support/FakePlatform.h"
#include "support/StoredSettings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace velunor::test {
namespace {

std::string manyServers(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? ";" : "") + ("ntp" + std::to_string(i) + ".time-servers.example.org");
    return text;
}

// The first automatic update after a start saves what it found: a list of 1,000 servers is
// written back whole, not cut to the first few hundred entries.
TEST(SettingsStore, AnUpdateOnALongServerListWritesTheWholeListBack)
{
    TempFolder folder;
    const std::string servers = manyServers(1000);
    writeFile(folder.profile(), "[Velunor]\nbWelcomeScreen=0\nbDefualtServers=0\nnSelTimeZoneIndex=56\n"
                                "nSelNTPServerIndex=998\nstrServers=" + servers + "\n");
    SettingsStore store(folder.profile());
    store.load();
    ASSERT_TRUE(store.values().userServers == servers) << store.values().userServers.value_or("").size();

    // The update runs on the store's values and reports where it ended.
    AppSettings forUpdate = store.values();
    const FixedZone zone(480, "China Standard Time");
    NtpServerList list(zone);
    list.build(forUpdate);
    ASSERT_EQ(list.count(), 1000);
    EXPECT_EQ(list.currentServerName(), "ntp998.time-servers.example.org");
    list.chooseNextServer(forUpdate);
    EXPECT_EQ(forUpdate.serverIndex, 999);

    ASSERT_TRUE(store.mergeUpdateFindings(
        {forUpdate.serverIndex, forUpdate.defaultServers, forUpdate.userServers, forUpdate.zoneRow}));
    const AppSettings stored = storedSettings(folder.profile());
    EXPECT_EQ(stored.userServers.value_or("").size(), servers.size());
    EXPECT_TRUE(stored.userServers == servers);
    EXPECT_EQ(stored.serverIndex, 999);
}

// A read-only profile is not written: the caller learns why, and the values stay in memory.
TEST(SettingsStore, ReadOnlyProfileIsNotWrittenAndTheReasonIsReported)
{
    TempFolder folder;
    const std::string old = "[Velunor]\nbWelcomeScreen=0\nnSelTimeZoneIndex=56\n";
    writeFile(folder.profile(), old);
    ::chmod(folder.profile().c_str(), 0444);
    SettingsStore store(folder.profile());
    store.load();
    std::vector<SaveError> reported;
    QObject::connect(&store, &SettingsStore::saveFailed, [&](SaveError reason) { reported.push_back(reason); });

    AppSettings chosen = store.values();
    chosen.zoneRow = 12;
    const SaveResult replaced = store.replace(chosen);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(replaced.error, SaveError::ReadOnly);
    EXPECT_EQ(store.values().zoneRow, 12);

    const SaveResult merged = store.mergeUpdateFindings({3, true, std::nullopt, 12});
    EXPECT_EQ(merged.error, SaveError::ReadOnly);
    EXPECT_EQ(reported, (std::vector<SaveError>{SaveError::ReadOnly, SaveError::ReadOnly}));
    EXPECT_EQ(readFile(folder.profile()), old);

    // Made writable again, the next save writes what the store holds.
    ::chmod(folder.profile().c_str(), 0644);
    EXPECT_TRUE(store.replace(store.values()));
    EXPECT_EQ(reported.size(), 2u);
    const AppSettings stored = storedSettings(folder.profile());
    EXPECT_EQ(stored.zoneRow, 12);
}

// A profile without a zone: the row a dialog hands over is the user's from then on, in the
// window and in the file, and the zone the first update detected does not replace it. Without a
// choice, the detected row is stored once and then kept.
TEST(SettingsStore, AZoneChosenWhileNoneWasStoredIsKeptOverTheDetectedOne)
{
    TempFolder folder;
    SettingsStore store(folder.profile());
    store.load();
    ASSERT_TRUE(store.values().zoneUnset);
    AppSettings chosen = store.values();
    chosen.zoneRow = 20;
    ASSERT_TRUE(store.replace(chosen));
    ASSERT_TRUE(store.mergeUpdateFindings({3, true, std::nullopt, 5}));
    EXPECT_FALSE(store.values().zoneUnset);
    EXPECT_EQ(store.values().zoneRow, 20);
    const AppSettings stored = storedSettings(folder.profile());
    EXPECT_EQ(stored.zoneRow, 20);

    TempFolder other;
    SettingsStore detecting(other.profile());
    detecting.load();
    ASSERT_TRUE(detecting.mergeUpdateFindings({3, true, std::nullopt, 5}));
    ASSERT_TRUE(detecting.mergeUpdateFindings({3, true, std::nullopt, 7}));
    EXPECT_FALSE(detecting.values().zoneUnset);
    EXPECT_EQ(detecting.values().zoneRow, 5);
}

// A dialog opened before an update saved its findings: what the user changed there is taken,
// and the update's server choice stays where the user left the servers alone.
TEST(SettingsStore, ADialogsChoicesAreTakenOverWhatAnUpdateFoundMeanwhile)
{
    TempFolder folder;
    writeFile(folder.profile(), "[Velunor]\nnSelTimeZoneIndex=56\nnSelNTPServerIndex=0\n");
    for (const bool serverPicked : {false, true}) {
        SettingsStore store(folder.profile());
        store.load();
        const AppSettings opened = store.values();
        ASSERT_TRUE(store.mergeUpdateFindings({4, true, std::nullopt, 56}));
        AppSettings accepted = opened;
        accepted.dst = true;
        if (serverPicked)
            accepted.serverIndex = 2;
        ASSERT_TRUE(store.acceptDialog(opened, accepted));
        EXPECT_TRUE(store.values().dst);
        EXPECT_EQ(store.values().serverIndex, serverPicked ? 2 : 4);
        const AppSettings stored = storedSettings(folder.profile());
        EXPECT_EQ(stored, store.values());
    }
}

// A profile that could not be read at start is not replaced by the reset values that stood in
// for it, not even once it can be read again.
TEST(SettingsStore, AProfileUnreadableAtStartIsNeverReplaced)
{
    TempFolder folder;
    const std::string old = "[Velunor]\nbWelcomeScreen=0\nnSelLanguageIndex=1\nnSelTimeZoneIndex=20\nbDST=1\n";
    writeFile(folder.profile(), old);
    ::chmod(folder.profile().c_str(), 0);
    ::chmod(folder.Path().c_str(), 0777);
    // The child's own file, so that it may make it readable again.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.profile().c_str(), kOrdinaryUser, kOrdinaryUser), 0);
    }

    const int result = runAsOrdinaryUser([&] {
        SettingsStore store(folder.profile());
        store.load();
        std::vector<SaveError> reported;
        QObject::connect(&store, &SettingsStore::saveFailed, [&](SaveError reason) { reported.push_back(reason); });
        // The owner makes it readable again while the program runs.
        if (::chmod(folder.profile().c_str(), 0644) != 0)
            return 3;
        const SaveResult merged = store.mergeUpdateFindings({3, true, std::nullopt, 5});
        const SaveResult replaced = store.replace(store.values());
        if (merged || replaced)
            return 1;
        return merged.error == SaveError::Unreadable &&
                       reported == std::vector<SaveError>{SaveError::Unreadable, SaveError::Unreadable}
                   ? 0
                   : 2;
    });

    ::chmod(folder.profile().c_str(), 0644);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(folder.profile()), old);
}

// What stands at the profile's path decides what the program does: what a load reads, whether a
// save replaces it, and the reason it is told of (once, with the first save that fails). Nothing
// that is no regular file is opened in a way that could wait (the child ends by an alarm) or
// replaced, and the values read are the reset ones.
TEST(SettingsStore, WhatStandsAtTheProfilesPathDecidesWhatIsReadAndReplaced)
{
    const std::string kOld = "[Velunor]\nbDST=1\nbWelcomeScreen=0\nunknown=kept\n[Mine]\nx=1\n";
    using Make = std::function<bool(const TempFolder&)>;
    const auto link = [](const std::filesystem::path& target) {
        return [target](const TempFolder& folder) {
            std::filesystem::create_symlink(target.is_absolute() ? target : folder.Path() / target, folder.profile());
            return true;
        };
    };
    struct Case {
        const char* name;
        Make make;
        SaveError problem;   // of the load and so of every save; None: read and saved
        bool readsTheFile;   // the values are the file's, not the reset ones
        std::filesystem::file_type standsAfter;
    };
    using Type = std::filesystem::file_type;
    const Case cases[] = {
        {"regular file", [&](const TempFolder& f) { writeFile(f.profile(), kOld); return true; }, SaveError::None, true,
         Type::regular},
        {"link to a regular file",
         [&](const TempFolder& f) {
             writeFile(f.Path() / "real.ini", kOld);
             return link("real.ini")(f);
         },
         SaveError::None, true, Type::symlink},
        {"link to nothing", link("real.ini"), SaveError::None, false, Type::symlink},
        {"pipe", [](const TempFolder& f) { return ::mkfifo(f.profile().c_str(), 0666) == 0; }, SaveError::NotRegularFile,
         false, Type::fifo},
        {"folder", [](const TempFolder& f) { return std::filesystem::create_directory(f.profile()); },
         SaveError::NotRegularFile, false, Type::directory},
        {"socket", [](const TempFolder& f) { return bindSocket(f.profile()); }, SaveError::NotRegularFile, false,
         Type::socket},
        {"link to a device", link("/dev/null"), SaveError::NotRegularFile, false, Type::symlink},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        ASSERT_TRUE(c.make(folder)) << c.name;
        // An ordinary user's own profile in a folder open to all: root would read the unreadable.
        ::chmod(folder.Path().c_str(), 0777);
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (::geteuid() == 0) {
                ASSERT_EQ(::lchown(entry.path().c_str(), kOrdinaryUser, kOrdinaryUser), 0) << c.name;
            }
        }

        // The child's findings in its exit code: the load's problem, the save's, whether the
        // values were the file's, and how many failures it told of.
        const int outcome = runAsOrdinaryUser([&] {
            ::alarm(20);
            SaveError loadProblem = SaveError::None;
            ProfileFile::load(folder.profile(), &loadProblem);
            SettingsStore store(folder.profile());
            store.load();
            int told = 0;
            QObject::connect(&store, &SettingsStore::saveFailed, [&](SaveError) { ++told; });
            const bool read = store.values().dst;
            AppSettings changed = store.values();
            changed.zoneRow = 12;
            const SaveResult saved = store.replace(changed);
            return static_cast<int>(loadProblem) | static_cast<int>(saved.error) << 3 | int(read) << 6 | int(told == 1) << 7;
        });
        ASSERT_GE(outcome, 0) << c.name << ": the child did not end by itself";
        EXPECT_EQ(static_cast<SaveError>(outcome & 7), c.problem) << c.name;
        EXPECT_EQ(static_cast<SaveError>(outcome >> 3 & 7), c.problem) << c.name;
        EXPECT_EQ(bool(outcome >> 6 & 1), c.readsTheFile) << c.name;
        EXPECT_EQ(bool(outcome >> 7 & 1), c.problem != SaveError::None) << c.name << ": told of the failure";
        EXPECT_EQ(std::filesystem::symlink_status(folder.profile()).type(), c.standsAfter) << c.name;
        if (c.problem == SaveError::None) {
            const AppSettings stored = storedSettings(folder.profile());
            EXPECT_EQ(stored.zoneRow, 12) << c.name;
            if (c.readsTheFile) {
                const std::string saved = readFile(folder.profile());
                EXPECT_NE(saved.find("unknown=kept\n"), std::string::npos) << c.name;
                EXPECT_NE(saved.find("[Mine]\nx=1\n"), std::string::npos) << c.name;
            }
        }
    }
    EXPECT_EQ(std::filesystem::status("/dev/null").type(), std::filesystem::file_type::character);
}

// A save writes into the profile the store read, without reading it again; but what was written
// into the file meanwhile (by hand, in place or by an editor that renames its copy over it) is
// read first and kept.
TEST(SettingsStore, ASaveKeepsWhatWasWrittenIntoTheFileMeanwhile)
{
    TempFolder folder;
    writeFile(folder.profile(), "[Velunor]\nbDST=0\n");
    SettingsStore store(folder.profile());
    store.load();
    AppSettings changed = store.values();

    changed.zoneRow = 12;
    writeFile(folder.profile(), "[Velunor]\nbDST=0\nhand=edited\n");
    ASSERT_TRUE(store.replace(changed));
    EXPECT_NE(readFile(folder.profile()).find("hand=edited\n"), std::string::npos);

    changed.zoneRow = 13;
    writeFile(folder.Path() / "copy", readFile(folder.profile()) + "[Mine]\nx=1\n");
    std::filesystem::rename(folder.Path() / "copy", folder.profile());
    ASSERT_TRUE(store.replace(changed));
    const std::string saved = readFile(folder.profile());
    EXPECT_NE(saved.find("hand=edited\n"), std::string::npos);
    EXPECT_NE(saved.find("[Mine]\nx=1\n"), std::string::npos);
    EXPECT_NE(saved.find("nSelTimeZoneIndex=13\n"), std::string::npos);
}

// A kill during a save leaves its new file beside the profile: the next start removes it.
TEST(SettingsStore, LoadRemovesTheFilesOfSavesCutShort)
{
    TempFolder folder;
    writeFile(folder.profile(), "[Velunor]\nbDST=1\n");
    const auto leftOver = folder.Path() / "Setting.ini.Q7xk2P";
    const auto recent = folder.Path() / "Setting.ini.m3Rt9a";
    const auto foreign = folder.Path() / "Setting.ini.backup";
    for (const auto& path : {leftOver, recent, foreign})
        writeFile(path, "[Velunor]\nbD");
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    std::filesystem::last_write_time(leftOver, old);
    std::filesystem::last_write_time(foreign, old);

    SettingsStore store(folder.profile());
    store.load();
    EXPECT_TRUE(store.values().dst);
    EXPECT_FALSE(std::filesystem::exists(leftOver));
    EXPECT_TRUE(std::filesystem::exists(recent));
    EXPECT_TRUE(std::filesystem::exists(foreign));
}

}  // namespace
}  // namespace velunor::test
