#include "core/settings/ProfileLocation.h"

#include "TempFolder.h"
#include "core/settings/ProfileFile.h"

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

struct LocationCase {
    const char* programDirectory;
    bool writable;
    const char* xdgConfigHome;
    const char* home;
    const char* expected;
    const char* earlier;  // where this user's profile was kept before
};

class ProfileLocation : public ::testing::TestWithParam<LocationCase> {};

TEST_P(ProfileLocation, FollowsTheRule)
{
    const LocationCase& c = GetParam();
    EXPECT_EQ(resolveProfilePath(c.programDirectory, c.writable, c.xdgConfigHome, c.home),
              std::filesystem::path(c.expected));
    EXPECT_EQ(resolveEarlierProfilePath(c.programDirectory, c.writable), std::filesystem::path(c.earlier));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLocation,
    ::testing::Values(
        // A writable program folder (build tree, portable copy) holds the profile itself.
        LocationCase{"/home/ann/velunor", true, "/home/ann/.cfg", "/home/ann", "/home/ann/velunor/Setting.ini", ""},
        // An installed program keeps it in the user's configuration folder.
        LocationCase{"/usr/bin", false, "/home/ann/.cfg", "/home/ann", "/home/ann/.cfg/Velunor/Setting.ini", ""},
        LocationCase{"/usr/bin", false, "", "/home/ann", "/home/ann/.config/Velunor/Setting.ini", ""},
        LocationCase{"/usr/bin", false, "relative/cfg", "/home/ann", "/home/ann/.config/Velunor/Setting.ini", ""},
        LocationCase{"/usr/bin", false, "", "", "", ""},
        // A program in a system prefix never keeps it beside itself, even when root can write there;
        // root's profile was kept there before.
        LocationCase{"/usr/bin", true, "/root/.cfg", "/root", "/root/.cfg/Velunor/Setting.ini", "/usr/bin/Setting.ini"},
        LocationCase{"/usr/local/bin", true, "", "/root", "/root/.config/Velunor/Setting.ini", "/usr/local/bin/Setting.ini"},
        LocationCase{"/opt/velunor/bin", true, "", "/root", "/root/.config/Velunor/Setting.ini", "/opt/velunor/bin/Setting.ini"},
        LocationCase{"/bin", true, "", "/root", "/root/.config/Velunor/Setting.ini", "/bin/Setting.ini"},
        LocationCase{"/usr/lib/../bin", true, "", "/root", "/root/.config/Velunor/Setting.ini", "/usr/lib/../bin/Setting.ini"},
        // Only a leading folder of that name counts, and only a whole one.
        LocationCase{"/home/ann/usr/bin", true, "", "/home/ann", "/home/ann/usr/bin/Setting.ini", ""},
        LocationCase{"/usrlocal/velunor", true, "", "/home/ann", "/usrlocal/velunor/Setting.ini", ""},
        LocationCase{"/optimal", true, "", "/home/ann", "/optimal/Setting.ini", ""},
        LocationCase{"", true, "/home/ann/.cfg", "/home/ann", "", ""}));

TEST(ProfileLocation, TestProgramFolderIsWritableSoTheProfileLivesBesideIt)
{
    setProfilePathOverride({});
    const std::filesystem::path path = profilePath();
    EXPECT_EQ(path.filename(), "Setting.ini");
    EXPECT_TRUE(std::filesystem::exists(path.parent_path() / "test_app"));
}

// The profile root kept beside a program in /usr/local/bin moves with it to ~/.config, whole, and
// only where nothing is kept yet.
TEST(ProfileLocation, AnEarlierProfileIsCarriedOverOnlyWhereNoneIsKeptYet)
{
    TempFolder folder;
    const std::filesystem::path earlier = folder.Path() / "bin" / "Setting.ini";
    const std::filesystem::path current = folder.Path() / "config" / "Velunor" / "Setting.ini";
    const std::string kept = "[Velunor]\nnSelLanguageIndex=1\nstrServers=time.example\n";
    std::filesystem::create_directories(earlier.parent_path());
    writeFile(earlier, kept);

    EXPECT_FALSE(carryOverEarlierProfile(folder.Path() / "bin" / "missing.ini", current));
    EXPECT_FALSE(std::filesystem::exists(current)) << "nothing to carry over makes no file";

    ASSERT_TRUE(carryOverEarlierProfile(earlier, current));
    const std::optional<ProfileFile> carried = ProfileFile::load(current);
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->get("Velunor", "nSelLanguageIndex"), "1");
    EXPECT_EQ(carried->get("Velunor", "strServers"), "time.example");
    EXPECT_EQ(readFile(earlier), kept) << "the earlier file stays as it was";

    writeFile(current, "[Velunor]\nnSelLanguageIndex=0\n");
    EXPECT_FALSE(carryOverEarlierProfile(earlier, current));
    EXPECT_EQ(readFile(current), "[Velunor]\nnSelLanguageIndex=0\n") << "a kept profile is never replaced";
}

}  // namespace
}  // namespace velunor::test
