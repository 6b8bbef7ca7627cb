/*
 * Tests reading, editing and saving an INI-style profile on a real POSIX file system. A typical
 * case loads text into a ProfileFile, changes it in memory with set, writes it with save and
 * compares the file on disk byte for byte, so the order and line ends of untouched lines count as
 * results. Cases about saving also look at inodes, modes, owners and the number of folder entries,
 * which show whether the file was replaced whole and whether a temporary one was left. Changes to
 * process-wide state, such as the umask, the current folder or a size limit, are made in a child
 * process.
 */
#include "TempFolder.h"
#include "core/settings/ProfileFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <functional>
#include <utility>
#include <vector>

namespace velunor::test {
namespace {

// Starts a case from text that went through the disk and load. If load yields nothing, value()
// throws and the case fails at once.
ProfileFile loadText(const TempFolder& folder, const std::string& text)
{
    writeFile(folder.profile(), text);
    return ProfileFile::load(folder.profile()).value();
}

TEST(ProfileFile, MissingFileIsAnEmptyProfile)
{
    TempFolder folder;
    // A missing file is not a load error, so a caller can go on to set and save just as with a
    // file that exists.
    const auto profile = ProfileFile::load(folder.profile());
    ASSERT_TRUE(profile.has_value());
    EXPECT_TRUE(profile->text().empty());
    EXPECT_FALSE(profile->get("Velunor", "bDST").has_value());
}

TEST(ProfileFile, ReadsSectionsAndKeysWithoutRegardToCase)
{
    TempFolder folder;
    // Blanks around the section name, the key and the value are dropped, as is the carriage
    // return. The line top=0 stands before the first header and so belongs to no section.
    const ProfileFile profile = loadText(folder,
                                         "top=0\n"
                                         "[Other]\nbDST=9\n"
                                         " [ VELUNOR ] \r\n"
                                         "  bdst  =  1 \r\n"
                                         "no equals sign\n"
                                         "empty=\n"
                                         "a=b=c\n"
                                         "[Velunor]\nbDST=second section is not read\n");
    EXPECT_EQ(profile.get("Velunor", "bDST"), "1");
    EXPECT_EQ(profile.get("velunor", "EMPTY"), "");
    // Only the first equals sign separates key from value; later ones are part of the value.
    EXPECT_EQ(profile.get("Velunor", "a"), "b=c");
    EXPECT_EQ(profile.get("Other", "bDST"), "9");
    EXPECT_FALSE(profile.get("Velunor", "top").has_value());
    // A line without an equals sign is no key, whereas one with nothing after the sign is a key
    // that is present.
    EXPECT_FALSE(profile.get("Velunor", "no equals sign").has_value());
    EXPECT_FALSE(profile.get("Missing", "bDST").has_value());
}

TEST(ProfileFile, SetReplacesInPlaceAndKeepsEverythingElse)
{
    TempFolder folder;
    ProfileFile profile = loadText(folder,
                                   "; written by hand\n"
                                   "[Other]\nx=1\n\n"
                                   "[Velunor]\nbDST=0\nforeign=keep\n\n"
                                   "[Tail]\ny=2\n");
    // The key is found without regard to case but written as the caller spells it, so bDST=0
    // becomes BDST=1 on the same line.
    profile.set("Velunor", "BDST", "1");
    profile.set("Velunor", "added", "new");
    // No section has this name, so a header and the key are added at the end of the file.
    profile.set("Fresh", "k", "v");
    ASSERT_TRUE(profile.save(folder.profile()));
    EXPECT_EQ(readFile(folder.profile()),
              "; written by hand\n"
              "[Other]\nx=1\n\n"
              "[Velunor]\nBDST=1\nforeign=keep\nadded=new\n\n"
              "[Tail]\ny=2\n"
              "[Fresh]\nk=v\n");
}

// Keys a section gains go after its last line that is not blank, also where a section was added
// after it; a section that comes twice is read and written in its first place only; a last line
// without its line end gains one.
TEST(ProfileFile, AddedKeysGoToTheEndOfTheirSection)
{
    TempFolder folder;
    ProfileFile profile = loadText(folder, "[A]\na=1\n\n[B]\nb=1\n[a]\ndup=1");
    profile.set("C", "c", "1");
    profile.set("D", "d", "1");
    // D already follows C by now, so this key has to be inserted in the middle of the text instead
    // of at its end.
    profile.set("c", "c2", "2");
    profile.set("B", "b2", "2");
    profile.set("A", "a2", "2");
    // The existing dup stands in the second [a], which is not looked at. The key therefore counts
    // as new and goes into the first section, and the old dup=1 stays.
    profile.set("A", "dup", "2");
    EXPECT_EQ(profile.get("a", "DUP"), "2");
    EXPECT_EQ(profile.get("C", "c2"), "2");
    ASSERT_TRUE(profile.save(folder.profile()));
    EXPECT_EQ(readFile(folder.profile()), "[A]\na=1\na2=2\ndup=2\n\n[B]\nb=1\nb2=2\n[a]\ndup=1\n"
                                          "[C]\nc=1\nc2=2\n[D]\nd=1\n");
}

TEST(ProfileFile, ReplacedLineKeepsCrLfEnding)
{
    TempFolder folder;
    ProfileFile profile = loadText(folder, "[Velunor]\r\nbDST=0\r\nother=1\r\n");
    // The replaced line must end like its neighbours; a bare line feed here would leave the file
    // with mixed line ends.
    profile.set("Velunor", "bDST", "1");
    ASSERT_TRUE(profile.save(folder.profile()));
    EXPECT_EQ(readFile(folder.profile()), "[Velunor]\r\nbDST=1\r\nother=1\r\n");
}

TEST(ProfileFile, ValueCannotAddLines)
{
    TempFolder folder;
    ProfileFile profile;
    // The value is cut at its first line break, leaving a;b. Written whole, it would add a header
    // and a bDST key that nobody set.
    profile.set("Velunor", "strServers", "a;b\n[Velunor]\nbDST=1");
    // A carriage return ends the value as well, so 0 is kept without a stray character behind it.
    profile.set("Velunor", "bWelcomeScreen", "0\r\nx");
    ASSERT_TRUE(profile.save(folder.profile()));
    EXPECT_EQ(readFile(folder.profile()), "[Velunor]\nstrServers=a;b\nbWelcomeScreen=0\n");
}

TEST(ProfileFile, SaveCreatesMissingFolders)
{
    TempFolder folder;
    const auto nested = folder.Path() / "config" / "Velunor" / "Setting.ini";
    ProfileFile profile;
    profile.set("Velunor", "bDST", "1");
    // Neither config nor Velunor exists yet, so save has to make both levels before it can write.
    ASSERT_TRUE(profile.save(nested));
    EXPECT_EQ(readFile(nested), "[Velunor]\nbDST=1\n");
}

TEST(ProfileFile, SaveToABareNameWritesIntoTheCurrentFolder)
{
    TempFolder folder;
    // The current folder belongs to the whole process, so it is changed in a child. A bare file
    // name has no parent path, which save must take as the current folder. Exit code 9 tells a
    // failed chdir from a failed save.
    const int result = runInChild([&] {
        if (::chdir(folder.Path().c_str()) != 0)
            return 9;
        ProfileFile profile;
        profile.set("Velunor", "bDST", "1");
        return profile.save("Setting.ini") ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(folder.profile()), "[Velunor]\nbDST=1\n");
}

TEST(ProfileFile, SaveThroughLinkKeepsTheLink)
{
    TempFolder folder;
    const auto real = folder.Path() / "real.ini";
    writeFile(real, "[Velunor]\nbDST=0\n");
    std::filesystem::create_symlink(real, folder.profile());
    ProfileFile profile = ProfileFile::load(folder.profile()).value();
    profile.set("Velunor", "bDST", "1");
    // A rename onto the link's own path would turn the link into a regular file and leave real.ini
    // at its old content, so save has to work on the target.
    ASSERT_TRUE(profile.save(folder.profile()));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.profile()));
    EXPECT_EQ(readFile(real), "[Velunor]\nbDST=1\n");
}

TEST(ProfileFile, SaveKeepsTheFileMode)
{
    TempFolder folder;
    writeFile(folder.profile(), "[Velunor]\n");
    // This is mode 0640, which differs from what the common umask of 022 gives a new file, so a
    // mode that was not carried over shows up.
    std::filesystem::permissions(folder.profile(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                       std::filesystem::perms::group_read);
    ProfileFile profile = ProfileFile::load(folder.profile()).value();
    profile.set("Velunor", "bDST", "1");
    ASSERT_TRUE(profile.save(folder.profile()));
    EXPECT_EQ(std::filesystem::status(folder.profile()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
}

// Counts what a folder holds, hidden names included, so a temporary file left by save is noticed
// whatever it is called.
size_t entriesIn(const std::filesystem::path& folder)
{
    return static_cast<size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

// Root saving a user's profile leaves it the user's, with its mode.
TEST(ProfileFile, AReplacedProfileKeepsItsOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to write another user's file";
    TempFolder folder;
    writeFile(folder.profile(), "[Velunor]\nbDST=0\n");
    ASSERT_EQ(::chown(folder.profile().c_str(), kOrdinaryUser, kOrdinaryUser), 0);
    ASSERT_EQ(::chmod(folder.profile().c_str(), 0640), 0);
    struct stat before {};
    // The inode number is noted before the save. The old file still exists while its replacement
    // is written, so the new one must have a different number.
    ASSERT_EQ(::stat(folder.profile().c_str(), &before), 0);

    ProfileFile profile = ProfileFile::load(folder.profile()).value();
    profile.set("Velunor", "bDST", "1");
    ASSERT_TRUE(profile.save(folder.profile()));
    struct stat after {};
    ASSERT_EQ(::stat(folder.profile().c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);  // replaced whole, not written over
    EXPECT_EQ(after.st_uid, kOrdinaryUser);
    EXPECT_EQ(after.st_gid, kOrdinaryUser);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile(folder.profile()), "[Velunor]\nbDST=1\n");
}

// A first profile is made as the user's programs make their files: 0666 less the umask.
TEST(ProfileFile, AFirstProfileTakesTheModeTheUmaskLeaves)
{
    // The three masks leave 0644, 0600 and 0664. A mode fixed at 0600, which mkstemp gives its
    // files, would pass for 077 only.
    for (const mode_t umask : {mode_t(022), mode_t(077), mode_t(002)}) {
        TempFolder folder;
        // The umask is the process's: set in a child.
        ASSERT_EQ(runInChild([&] {
            ::umask(umask);
            ProfileFile profile;
            profile.set("Velunor", "bDST", "1");
            return profile.save(folder.profile()) ? 0 : 1;
        }),
                  0);
        struct stat status {};
        ASSERT_EQ(::stat(folder.profile().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0666 & ~umask) << std::oct << umask;
    }
}

// Nothing but a regular file is replaced: not a pipe, a folder, a socket, nor a device a link
// points to, whatever the profile saved there holds.
TEST(ProfileFile, NothingButARegularFileIsReplaced)
{
    // An ASSERT inside one of these functions returns from that function alone; the loop below
    // goes on and its own checks then report the entry.
    const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>> standIns{
        {"pipe", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"folder", [](const auto& path) { std::filesystem::create_directory(path); }},
        {"socket", [](const auto& path) { ASSERT_TRUE(bindSocket(path)); }},
        {"link to a device", [](const auto& path) { std::filesystem::create_symlink("/dev/null", path); }},
    };
    for (const auto& [name, make] : standIns) {
        TempFolder folder;
        make(folder.profile());
        // symlink_status does not follow links, so for the last entry this is the type of the link
        // and not of the device.
        const auto before = std::filesystem::symlink_status(folder.profile()).type();
        ProfileFile profile;
        profile.set("Velunor", "bDST", "1");
        EXPECT_EQ(profile.save(folder.profile()).error, SaveError::NotRegularFile) << name;
        EXPECT_EQ(std::filesystem::symlink_status(folder.profile()).type(), before) << name;
        // The one entry is the object made above; the refusal must not leave a temporary file
        // beside it.
        EXPECT_EQ(entriesIn(folder.Path()), 1u) << name;
    }
    // Root could replace the device itself if save followed the link and renamed over it, so its
    // type is checked once more.
    EXPECT_EQ(std::filesystem::status("/dev/null").type(), std::filesystem::file_type::character);
}

// A profile the user made read-only is kept as it is, though the folder would allow the rename.
TEST(ProfileFile, ReadOnlyProfileIsNotReplaced)
{
    TempFolder folder;
    const std::string old = "[Velunor]\nbDST=0\n";
    writeFile(folder.profile(), old);
    ::chmod(folder.profile().c_str(), 0444);
    struct stat before {};
    ASSERT_EQ(::stat(folder.profile().c_str(), &before), 0);

    ProfileFile profile = ProfileFile::load(folder.profile()).value();
    profile.set("Velunor", "bDST", "1");
    const SaveResult result = profile.save(folder.profile());
    EXPECT_FALSE(result);
    // The case is not skipped for root, whom the system lets write whatever the mode says. The
    // mode bits themselves therefore have to count, not only whether access is granted.
    EXPECT_EQ(result.error, SaveError::ReadOnly);

    struct stat after {};
    ASSERT_EQ(::stat(folder.profile().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, not a new one in its place
    EXPECT_EQ(after.st_mode & 07777, 0444u);
    EXPECT_EQ(readFile(folder.profile()), old);
    EXPECT_EQ(entriesIn(folder.Path()), 1u);
}

// Through a link the file it points to decides.
TEST(ProfileFile, ReadOnlyProfileBehindALinkIsNotReplaced)
{
    TempFolder folder;
    const auto real = folder.Path() / "real.ini";
    writeFile(real, "[Velunor]\nbDST=0\n");
    ::chmod(real.c_str(), 0444);
    std::filesystem::create_symlink(real, folder.profile());
    ProfileFile profile = ProfileFile::load(folder.profile()).value();
    profile.set("Velunor", "bDST", "1");
    EXPECT_EQ(profile.save(folder.profile()).error, SaveError::ReadOnly);
    EXPECT_EQ(readFile(real), "[Velunor]\nbDST=0\n");
    // The two entries are the link and its target.
    EXPECT_EQ(entriesIn(folder.Path()), 2u);
}

// Another user's profile that this user may not write stays, even in a folder open to all.
TEST(ProfileFile, ProfileTheUserMayNotWriteIsNotReplaced)
{
    TempFolder folder;
    const std::string old = "[Velunor]\nbDST=0\n";
    writeFile(folder.profile(), old);
    ::chmod(folder.profile().c_str(), 0644);
    ::chmod(folder.Path().c_str(), 0777);
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";

    // The child returns 0 only for a refusal with ReadOnly, 1 if the save went through and 2 for
    // another error, so a failure shows which of them happened. The ordinary user can read the
    // file through mode 0644, so load still succeeds.
    const int result = runAsOrdinaryUser([&] {
        ProfileFile profile = ProfileFile::load(folder.profile()).value();
        profile.set("Velunor", "bDST", "1");
        const SaveResult saved = profile.save(folder.profile());
        return saved ? 1 : saved.error == SaveError::ReadOnly ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(folder.profile()), old);
    EXPECT_EQ(entriesIn(folder.Path()), 1u);
}

// Moves the modification time two minutes back, which the cleanup must take as stale, while a file
// written just now must be kept. The call follows links, so for a link it is the target's time
// that changes.
void makeOld(const std::filesystem::path& path)
{
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
}

TEST(ProfileFile, StaleTemporariesOfTheProfileAreRemovedAndNothingElse)
{
    TempFolder folder;
    const auto& dir = folder.Path();
    writeFile(folder.profile(), "[Velunor]\n");
    // A name qualifies when the profile's own name and a dot are followed by exactly six letters
    // or digits of at least two kinds. Lower case with digits (999abc) is enough, as is upper case
    // with digits (ZZZZ42).
    const std::vector<std::filesystem::path> stale{dir / "Setting.ini.a1B2c3", dir / "Setting.ini.Q7xk2P",
                                                   dir / "Setting.ini.999abc", dir / "Setting.ini.ZZZZ42"};
    const auto fresh = dir / "Setting.ini.d4E5f6";
    for (const auto& path : stale)
        writeFile(path, "[Velunor]\nbDST");
    writeFile(fresh, "[Velunor]\nbDST");

    std::vector<std::filesystem::path> kept{folder.profile(), fresh};
    // Each name misses the pattern in one way: the suffix is too short, too long, holds a dash or
    // is followed by more, or the part before it differs, if only in case. The names that differ
    // only in case need a file system that tells them apart.
    for (const char* name : {"Setting.ini.bak", "Setting.ini.a1B2c", "Setting.ini.a1B2c3d", "Setting.ini.a1-2c3",
                             "Setting.ini.a1B2c3.old", "setting.ini.a1B2c3", "SETTING.INI.a1B2c3", "Other.ini.a1B2c3",
                             "xSetting.ini.a1B2c3", "Setting.iniXa1B2c3",
                             // copies a person names: one kind of character only
                             "Setting.ini.backup", "Setting.ini.BACKUP", "Setting.ini.240501"}) {
        writeFile(dir / name, "x");
        kept.push_back(dir / name);
    }
    // The name fits the pattern, but a folder is never a leftover of save and has to stay.
    std::filesystem::create_directory(dir / "Setting.ini.q1w2e3");
    kept.push_back(dir / "Setting.ini.q1w2e3");
    std::filesystem::create_directory(dir / "sub");
    // This one would be removed if it lay beside the profile; it stays because the cleanup does
    // not go into subfolders.
    writeFile(dir / "sub" / "Setting.ini.k3j4h5", "x");
    kept.push_back(dir / "sub" / "Setting.ini.k3j4h5");
    writeFile(dir / "elsewhere", "x");
    // Here the name fits but the entry is a link. Both the link and the file it points to must
    // survive.
    std::filesystem::create_symlink(dir / "elsewhere", dir / "Setting.ini.z9y8x7");
    kept.push_back(dir / "elsewhere");
    kept.push_back(dir / "Setting.ini.z9y8x7");
    // The files to be kept are aged as well, so that their names or types must protect them and
    // not their age. Only fresh keeps its new time, because age is what it tests.
    for (const auto& path : kept)
        if (path != fresh)
            makeOld(path);
    for (const auto& path : stale)
        makeOld(path);

    // The return value is the number of files removed, here 4.
    EXPECT_EQ(ProfileFile::removeStaleTemporaries(folder.profile()), static_cast<int>(stale.size()));
    for (const auto& path : stale)
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    // symlink_status is used so that the link itself is looked for, not what it points to.
    for (const auto& path : kept)
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path))) << path;
    EXPECT_EQ(readFile(folder.profile()), "[Velunor]\n");
}

// A save killed while it writes (here by the signal a file size limit sends) leaves its new file;
// the cleanup recognises what save itself named.
TEST(ProfileFile, TheFileOfAKilledSaveIsRemovedOnceStale)
{
    TempFolder folder;
    const std::string old = "[Velunor]\nbDST=0\n";
    writeFile(folder.profile(), old);
    const int result = runInChild([&] {
        // Writing past 64 bytes raises SIGXFSZ, whose default action ends the process. No handler
        // is set here, so save gets no chance to clean up.
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ProfileFile profile = ProfileFile::load(folder.profile()).value();
        profile.set("Velunor", "strServers", std::string(4000, 'n'));
        // Either code means that save returned, so neither can be mistaken for the -1 of a killed
        // child.
        return profile.save(folder.profile()) ? 1 : 2;
    });
    ASSERT_EQ(result, -1);  // killed, not returned
    ASSERT_EQ(entriesIn(folder.Path()), 2u);
    std::filesystem::path leftOver;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path() != folder.profile())
            leftOver = entry.path();
    ASSERT_EQ(leftOver.filename().string().substr(0, 12), "Setting.ini.");
    // The prefix "Setting.ini." has 12 characters, and the six that save adds make 18.
    ASSERT_EQ(leftOver.filename().string().size(), 18u);

    EXPECT_EQ(ProfileFile::removeStaleTemporaries(folder.profile()), 0);  // may be a save running now
    makeOld(leftOver);
    const std::string letters = leftOver.filename().string().substr(12);
    const auto allOf = [&](auto inClass) { return std::all_of(letters.begin(), letters.end(), inClass); };
    // The six characters are not fixed and may happen to be all of one kind, which the cleanup
    // spares as a name a person might choose. If they are drawn evenly from 62 letters and digits,
    // that is about one run in ninety, so the test accepts both outcomes.
    const bool oneKind = allOf(::islower) || allOf(::isupper) || allOf(::isdigit);
    EXPECT_EQ(ProfileFile::removeStaleTemporaries(folder.profile()), oneKind ? 0 : 1) << letters;
    EXPECT_EQ(std::filesystem::exists(leftOver), oneKind);
    EXPECT_EQ(readFile(folder.profile()), old);
}

// Saves through a link make their files beside the file it points to: those are the ones removed.
TEST(ProfileFile, StaleTemporariesBesideALinksTargetAreRemoved)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "real");
    const auto real = folder.Path() / "real" / "Setting.ini";
    writeFile(real, "[Velunor]\n");
    std::filesystem::create_symlink(real, folder.profile());
    // The two files share one name and one age, so only the folder they lie in decides which is
    // removed.
    const auto besideTarget = folder.Path() / "real" / "Setting.ini.Ab12Cd";
    const auto besideLink = folder.Path() / "Setting.ini.Ab12Cd";
    writeFile(besideTarget, "x");
    writeFile(besideLink, "x");
    makeOld(besideTarget);
    makeOld(besideLink);
    EXPECT_EQ(ProfileFile::removeStaleTemporaries(folder.profile()), 1);
    EXPECT_FALSE(std::filesystem::exists(besideTarget));
    EXPECT_TRUE(std::filesystem::exists(besideLink));
}

TEST(ProfileFile, SaveIntoAnImpossibleFolderFailsAndWritesNothing)
{
    TempFolder folder;
    // A regular file stands where the folder should be. That stops root as well, which a folder
    // without write permission would not.
    writeFile(folder.Path() / "plain-file", "x");
    ProfileFile profile;
    profile.set("Velunor", "bDST", "1");
    EXPECT_EQ(profile.save(folder.Path() / "plain-file" / "Setting.ini").error, SaveError::WriteFailed);
    EXPECT_EQ(readFile(folder.Path() / "plain-file"), "x");
}

// A write cut short (here by a file size limit, as a full disk would) must leave the old file
// whole and no temporary file behind.
TEST(ProfileFile, WriteFailingMidwayLeavesTheOldFileIntact)
{
    TempFolder folder;
    const std::string old = "[Velunor]\nbDST=0\nstrServers=old.example\n";
    writeFile(folder.profile(), old);

    const int result = runInChild([&] {
        // With the signal ignored, a write beyond the limit returns an error instead of ending the
        // process, so save itself has to handle the failure. Both settings are made in the child,
        // because a lowered hard limit could not be raised again by an ordinary user.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ProfileFile profile = ProfileFile::load(folder.profile()).value();
        profile.set("Velunor", "strServers", std::string(4000, 'n'));
        // Here 0 stands for the expected failure of save and 1 for a save that wrongly reports
        // success.
        return profile.save(folder.profile()) ? 1 : 0;
    });

    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(folder.profile()), old);
    // Only the old profile may be left, so save has to delete its partly written file before it
    // returns.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace velunor::test
