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
