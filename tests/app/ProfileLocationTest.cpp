#include "core/settings/ProfileLocation.h"

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

struct LocationCase {
    const char* programDirectory;
    bool writable;
    const char* xdgConfigHome;
    const char* home;
    const char* expected;
};

class ProfileLocation : public ::testing::TestWithParam<LocationCase> {};

TEST_P(ProfileLocation, FollowsTheRule)
{
    const LocationCase& c = GetParam();
    EXPECT_EQ(resolveProfilePath(c.programDirectory, c.writable, c.xdgConfigHome, c.home),
              std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLocation,
    ::testing::Values(
        // A writable program folder (build tree, portable copy) holds the profile itself.
        LocationCase{"/home/ann/velunor", true, "/home/ann/.cfg", "/home/ann", "/home/ann/velunor/Setting.ini"},
        // An installed program keeps it in the user's configuration folder.
        LocationCase{"/usr/bin", false, "/home/ann/.cfg", "/home/ann", "/home/ann/.cfg/Velunor/Setting.ini"},
        LocationCase{"/usr/bin", false, "", "/home/ann", "/home/ann/.config/Velunor/Setting.ini"},
        LocationCase{"/usr/bin", false, "relative/cfg", "/home/ann", "/home/ann/.config/Velunor/Setting.ini"},
        LocationCase{"/usr/bin", false, "", "", ""},
        // A program in a system prefix never keeps it beside itself, even when root can write there.
        LocationCase{"/usr/bin", true, "/root/.cfg", "/root", "/root/.cfg/Velunor/Setting.ini"},
        LocationCase{"/usr/local/bin", true, "", "/root", "/root/.config/Velunor/Setting.ini"},
        LocationCase{"/opt/velunor/bin", true, "", "/root", "/root/.config/Velunor/Setting.ini"},
        LocationCase{"/bin", true, "", "/root", "/root/.config/Velunor/Setting.ini"},
        LocationCase{"/usr/lib/../bin", true, "", "/root", "/root/.config/Velunor/Setting.ini"},
        // Only a leading folder of that name counts, and only a whole one.
        LocationCase{"/home/ann/usr/bin", true, "", "/home/ann", "/home/ann/usr/bin/Setting.ini"},
        LocationCase{"/usrlocal/velunor", true, "", "/home/ann", "/usrlocal/velunor/Setting.ini"},
        LocationCase{"/optimal", true, "", "/home/ann", "/optimal/Setting.ini"},
        LocationCase{"", true, "/home/ann/.cfg", "/home/ann", ""}));

TEST(ProfileLocation, TestProgramFolderIsWritableSoTheProfileLivesBesideIt)
{
    setProfilePathOverride({});
    const std::filesystem::path path = profilePath();
    EXPECT_EQ(path.filename(), "Setting.ini");
    EXPECT_TRUE(std::filesystem::exists(path.parent_path() / "test_app"));
}

}  // namespace
}  // namespace velunor::test
