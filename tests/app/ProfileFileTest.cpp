#include "TempFolder.h"
#include "app/ProfileFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace velunor::test {
namespace {

ProfileFile LoadText(const TempFolder& folder, const std::string& text)
{
    WriteFile(folder.Profile(), text);
    return ProfileFile::Load(folder.Profile()).value();
}

TEST(ProfileFile, MissingFileIsAnEmptyProfile)
{
    TempFolder folder;
    const auto profile = ProfileFile::Load(folder.Profile());
    ASSERT_TRUE(profile.has_value());
    EXPECT_TRUE(profile->Lines().empty());
    EXPECT_FALSE(profile->Get("Velunor", "bDST").has_value());
}

TEST(ProfileFile, ReadsSectionsAndKeysWithoutRegardToCase)
{
    TempFolder folder;
    const ProfileFile profile = LoadText(folder,
                                         "top=0\n"
                                         "[Other]\nbDST=9\n"
                                         " [ VELUNOR ] \r\n"
                                         "  bdst  =  1 \r\n"
                                         "no equals sign\n"
                                         "empty=\n"
                                         "a=b=c\n"
                                         "[Velunor]\nbDST=second section is not read\n");
    EXPECT_EQ(profile.Get("Velunor", "bDST"), "1");
    EXPECT_EQ(profile.Get("velunor", "EMPTY"), "");
    EXPECT_EQ(profile.Get("Velunor", "a"), "b=c");
    EXPECT_EQ(profile.Get("Other", "bDST"), "9");
    EXPECT_FALSE(profile.Get("Velunor", "top").has_value());
    EXPECT_FALSE(profile.Get("Velunor", "no equals sign").has_value());
    EXPECT_FALSE(profile.Get("Missing", "bDST").has_value());
}

TEST(ProfileFile, SetReplacesInPlaceAndKeepsEverythingElse)
{
    TempFolder folder;
    ProfileFile profile = LoadText(folder,
                                   "; written by hand\n"
                                   "[Other]\nx=1\n\n"
                                   "[Velunor]\nbDST=0\nforeign=keep\n\n"
                                   "[Tail]\ny=2\n");
    profile.Set("Velunor", "BDST", "1");
    profile.Set("Velunor", "added", "new");
    profile.Set("Fresh", "k", "v");
    ASSERT_TRUE(profile.Save(folder.Profile()));
    EXPECT_EQ(ReadFile(folder.Profile()),
              "; written by hand\n"
              "[Other]\nx=1\n\n"
              "[Velunor]\nBDST=1\nforeign=keep\nadded=new\n\n"
              "[Tail]\ny=2\n"
              "[Fresh]\nk=v\n");
}

TEST(ProfileFile, ReplacedLineKeepsCrLfEnding)
{
    TempFolder folder;
    ProfileFile profile = LoadText(folder, "[Velunor]\r\nbDST=0\r\nother=1\r\n");
    profile.Set("Velunor", "bDST", "1");
    ASSERT_TRUE(profile.Save(folder.Profile()));
    EXPECT_EQ(ReadFile(folder.Profile()), "[Velunor]\r\nbDST=1\r\nother=1\r\n");
}

TEST(ProfileFile, ValueCannotAddLines)
{
    TempFolder folder;
    ProfileFile profile;
    profile.Set("Velunor", "strServers", "a;b\n[Velunor]\nbDST=1");
    profile.Set("Velunor", "bWelcomeScreen", "0\r\nx");
    ASSERT_TRUE(profile.Save(folder.Profile()));
    EXPECT_EQ(ReadFile(folder.Profile()), "[Velunor]\nstrServers=a;b\nbWelcomeScreen=0\n");
}

TEST(ProfileFile, SaveCreatesMissingFolders)
{
    TempFolder folder;
    const auto nested = folder.Path() / "config" / "Velunor" / "Setting.ini";
    ProfileFile profile;
    profile.Set("Velunor", "bDST", "1");
    ASSERT_TRUE(profile.Save(nested));
    EXPECT_EQ(ReadFile(nested), "[Velunor]\nbDST=1\n");
}

TEST(ProfileFile, SaveToABareNameWritesIntoTheCurrentFolder)
{
    TempFolder folder;
    const int result = RunInChild([&] {
        if (::chdir(folder.Path().c_str()) != 0)
            return 9;
        ProfileFile profile;
        profile.Set("Velunor", "bDST", "1");
        return profile.Save("Setting.ini") ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFile(folder.Profile()), "[Velunor]\nbDST=1\n");
}

TEST(ProfileFile, SaveThroughLinkKeepsTheLink)
{
    TempFolder folder;
    const auto real = folder.Path() / "real.ini";
    WriteFile(real, "[Velunor]\nbDST=0\n");
    std::filesystem::create_symlink(real, folder.Profile());
    ProfileFile profile = ProfileFile::Load(folder.Profile()).value();
    profile.Set("Velunor", "bDST", "1");
    ASSERT_TRUE(profile.Save(folder.Profile()));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Profile()));
    EXPECT_EQ(ReadFile(real), "[Velunor]\nbDST=1\n");
}

TEST(ProfileFile, SaveKeepsTheFileMode)
{
    TempFolder folder;
    WriteFile(folder.Profile(), "[Velunor]\n");
    std::filesystem::permissions(folder.Profile(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                       std::filesystem::perms::group_read);
    ProfileFile profile = ProfileFile::Load(folder.Profile()).value();
    profile.Set("Velunor", "bDST", "1");
    ASSERT_TRUE(profile.Save(folder.Profile()));
    EXPECT_EQ(std::filesystem::status(folder.Profile()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
}

TEST(ProfileFile, SaveIntoAnImpossibleFolderFailsAndWritesNothing)
{
    TempFolder folder;
    WriteFile(folder.Path() / "plain-file", "x");
    ProfileFile profile;
    profile.Set("Velunor", "bDST", "1");
    EXPECT_FALSE(profile.Save(folder.Path() / "plain-file" / "Setting.ini"));
    EXPECT_EQ(ReadFile(folder.Path() / "plain-file"), "x");
}

// A write cut short (here by a file size limit, as a full disk would) must leave the old file
// whole and no temporary file behind.
TEST(ProfileFile, WriteFailingMidwayLeavesTheOldFileIntact)
{
    TempFolder folder;
    const std::string old = "[Velunor]\nbDST=0\nstrServers=old.example\n";
    WriteFile(folder.Profile(), old);

    const int result = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ProfileFile profile = ProfileFile::Load(folder.Profile()).value();
        profile.Set("Velunor", "strServers", std::string(4000, 'n'));
        return profile.Save(folder.Profile()) ? 1 : 0;
    });

    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFile(folder.Profile()), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace velunor::test
