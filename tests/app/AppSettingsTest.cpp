#include "TempFolder.h"
#include "app/AppSettings.h"
#include "app/ProfileLocation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <random>

namespace velunor::test {
namespace {

tAppSettings LoadFrom(const TempFolder& folder, const std::string& body)
{
    WriteFile(folder.Profile(), "[Velunor]\n" + body);
    tAppSettings settings;
    settings.nSelLanguageIndex = 7;  // stale values must not survive a load
    settings.strServers = "stale";
    LoadSettings(settings, folder.Profile());
    return settings;
}

TEST(LoadSettings, NoProfileGivesTheResetRecord)
{
    TempFolder folder;
    tAppSettings settings{.nSelLanguageIndex = 1, .nSelNTPServerIndex = 4, .nSelTimeZoneIndex = 56,
                          .bDefualtServers = false, .bWelcomeScreen = false, .bDST = true,
                          .bTimeZoneUnset = false, .strServers = "a;b"};
    LoadSettings(settings, folder.Profile());
    EXPECT_EQ(settings, tAppSettings{});
    EXPECT_EQ(settings.nSelLanguageIndex, 0);
    EXPECT_EQ(settings.nSelNTPServerIndex, -1);
    EXPECT_EQ(settings.nSelTimeZoneIndex, -1);
    EXPECT_TRUE(settings.bTimeZoneUnset);
    EXPECT_TRUE(settings.bDefualtServers);
    EXPECT_TRUE(settings.bWelcomeScreen);
    EXPECT_FALSE(settings.bDST);
    EXPECT_FALSE(settings.strServers.has_value());
}

TEST(LoadSettings, OtherSectionsOnlyGiveTheResetRecord)
{
    TempFolder folder;
    WriteFile(folder.Profile(), "[Elsewhere]\nbDST=1\nnSelLanguageIndex=1\n");
    tAppSettings settings;
    LoadSettings(settings, folder.Profile());
    EXPECT_EQ(settings, tAppSettings{});
}

TEST(LoadSettings, EmptyPathLeavesTheResetRecord)
{
    tAppSettings settings{.nSelLanguageIndex = 1};
    LoadSettings(settings, std::filesystem::path());
    EXPECT_EQ(settings, tAppSettings{});
}

struct ValueCase {
    const char* body;
    tAppSettings expected;
};

class LoadSettingsValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(LoadSettingsValues, ReadAsTheKeyRulesSay)
{
    TempFolder folder;
    EXPECT_EQ(LoadFrom(folder, GetParam().body), GetParam().expected) << GetParam().body;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LoadSettingsValues,
    ::testing::Values(
        ValueCase{"nSelLanguageIndex=2\n", {.nSelLanguageIndex = 0}},
        ValueCase{"nSelLanguageIndex=1\n", {.nSelLanguageIndex = 1}},
        ValueCase{"nSelLanguageIndex= 1 \n", {.nSelLanguageIndex = 1}},
        ValueCase{"nSelLanguageIndex=01\n", {.nSelLanguageIndex = 0}},
        ValueCase{"bWelcomeScreen= 1 \n", {.bWelcomeScreen = true}},
        ValueCase{"bWelcomeScreen=0\n", {.bWelcomeScreen = false}},
        ValueCase{"bWelcomeScreen=yes\n", {.bWelcomeScreen = false}},
        ValueCase{"bWelcomeScreen=\n", {.bWelcomeScreen = true}},
        ValueCase{"bDST=yes\n", {.bDST = false}},
        ValueCase{"bDST=1\n", {.bDST = true}},
        ValueCase{"bDST=\t1\t\n", {.bDST = true}},
        ValueCase{"bDST=\n", {.bDST = false}},
        ValueCase{"nSelTimeZoneIndex=abc\n", {.nSelTimeZoneIndex = -1, .bTimeZoneUnset = true}},
        ValueCase{"nSelTimeZoneIndex=7x\n", {.nSelTimeZoneIndex = 7, .bTimeZoneUnset = false}},
        ValueCase{"nSelTimeZoneIndex=+56\n", {.nSelTimeZoneIndex = 56, .bTimeZoneUnset = false}},
        ValueCase{"nSelTimeZoneIndex=-1\n", {.nSelTimeZoneIndex = -1, .bTimeZoneUnset = false}},
        ValueCase{"nSelTimeZoneIndex=65535\n", {.nSelTimeZoneIndex = 65535, .bTimeZoneUnset = false}},
        ValueCase{"nSelTimeZoneIndex=\n", {.nSelTimeZoneIndex = -1, .bTimeZoneUnset = true}},
        ValueCase{"nSelTimeZoneIndex=- 5\n", {.nSelTimeZoneIndex = -1, .bTimeZoneUnset = true}},
        ValueCase{"nSelTimeZoneIndex=99999999999\n", {.nSelTimeZoneIndex = INT_MAX, .bTimeZoneUnset = false}},
        ValueCase{"nSelTimeZoneIndex=-99999999999\n", {.nSelTimeZoneIndex = INT_MIN, .bTimeZoneUnset = false}},
        ValueCase{"nSelNTPServerIndex=abc\n", {.nSelNTPServerIndex = -1}},
        ValueCase{"nSelNTPServerIndex=12\n", {.nSelNTPServerIndex = 12}},
        ValueCase{"nSelNTPServerIndex=4 5\n", {.nSelNTPServerIndex = 4}},
        ValueCase{"BDST=1\nNSELLANGUAGEINDEX=1\n", {.nSelLanguageIndex = 1, .bDST = true}},
        // The server list text and the default-table flag.
        ValueCase{"bDefualtServers=0\nstrServers=No Server\n", {.bDefualtServers = true}},
        ValueCase{"bDefualtServers=0\nstrServers=\n", {.bDefualtServers = true}},
        ValueCase{"bDefualtServers=0\n", {.bDefualtServers = true}},
        ValueCase{"bDefualtServers=1\nstrServers=a;b\n", {.bDefualtServers = true}},
        ValueCase{"strServers=a;b\n", {.bDefualtServers = true}},
        ValueCase{"bDefualtServers=0\nstrServers=a;b\n", {.bDefualtServers = false, .strServers = "a;b"}},
        ValueCase{"bDefualtServers=0\nstrServers=;;;\n", {.bDefualtServers = false, .strServers = ";;;"}},
        ValueCase{"bDefualtServers=2\nstrServers=a\n", {.bDefualtServers = false, .strServers = "a"}},
        ValueCase{"bDefualtServers=0\nstrServers=no server\n", {.bDefualtServers = false, .strServers = "no server"}}));

// Values other than the server list are read into 259 characters: the 259th is cut away.
TEST(LoadSettings, ValuesAreCutTo258Characters)
{
    TempFolder folder;
    EXPECT_EQ(LoadFrom(folder, "nSelTimeZoneIndex=" + std::string(257, '0') + "7\n").nSelTimeZoneIndex, 7);
    EXPECT_EQ(LoadFrom(folder, "nSelTimeZoneIndex=" + std::string(258, '0') + "7\n").nSelTimeZoneIndex, 0);
}

std::string ServerText(size_t length)
{
    std::string text;
    for (int i = 0; text.size() < length; ++i)
        text += "host" + std::to_string(i) + ".example;";
    text.resize(length);
    return text;
}

TEST(LoadSettings, ServerListIsReadUpTo3899Characters)
{
    TempFolder folder;
    for (const size_t length : {1, 258, 259, 260, 519, 520, 1000, 3638, 3639, 3899, 3900, 6000}) {
        const std::string text = ServerText(length);
        const tAppSettings settings = LoadFrom(folder, "bDefualtServers=0\nstrServers=" + text + "\n");
        ASSERT_TRUE(settings.strServers.has_value()) << length;
        EXPECT_EQ(*settings.strServers, text.substr(0, 3899)) << length;
    }
}

TEST(SaveSettings, WritesTheKeysInOrder)
{
    TempFolder folder;
    const tAppSettings settings{.nSelLanguageIndex = 1, .nSelNTPServerIndex = 3, .nSelTimeZoneIndex = 56,
                                .bDefualtServers = false, .bWelcomeScreen = true, .bDST = false,
                                .bTimeZoneUnset = false, .strServers = "a;b"};
    ASSERT_TRUE(SaveSettings(settings, false, folder.Profile()));
    EXPECT_EQ(ReadFile(folder.Profile()),
              "[Velunor]\n"
              "bWelcomeScreen=1\n"
              "bDST=0\n"
              "bDefualtServers=0\n"
              "nSelLanguageIndex=1\n"
              "nSelTimeZoneIndex=56\n"
              "nSelNTPServerIndex=3\n"
              "strServers=a;b\n");
}

TEST(SaveSettings, ResetServerIndexWritesMinusOneAndKeepsTheRecord)
{
    TempFolder folder;
    const tAppSettings settings{.nSelNTPServerIndex = 5};
    ASSERT_TRUE(SaveSettings(settings, true, folder.Profile()));
    EXPECT_EQ(settings.nSelNTPServerIndex, 5);
    tAppSettings loaded;
    LoadSettings(loaded, folder.Profile());
    EXPECT_EQ(loaded.nSelNTPServerIndex, -1);
}

TEST(SaveSettings, DefaultTableLeavesAnOlderUserListInTheFileUnused)
{
    TempFolder folder;
    ASSERT_TRUE(SaveSettings({.bDefualtServers = false, .strServers = "mine.example"}, false, folder.Profile()));
    ASSERT_TRUE(SaveSettings({.bDefualtServers = true}, false, folder.Profile()));
    EXPECT_NE(ReadFile(folder.Profile()).find("strServers=mine.example\n"), std::string::npos);
    tAppSettings loaded;
    LoadSettings(loaded, folder.Profile());
    EXPECT_TRUE(loaded.bDefualtServers);
    EXPECT_FALSE(loaded.strServers.has_value());
}

TEST(SaveSettings, RecordsSurviveARoundTrip)
{
    const tAppSettings records[] = {
        {},
        {.nSelLanguageIndex = 1, .nSelNTPServerIndex = 29, .nSelTimeZoneIndex = 74, .bDefualtServers = true,
         .bWelcomeScreen = false, .bDST = true, .bTimeZoneUnset = false},
        {.nSelNTPServerIndex = 0, .nSelTimeZoneIndex = 0, .bDefualtServers = false, .bTimeZoneUnset = false,
         .strServers = "127.0.0.1;time.example.org"},
    };
    for (const tAppSettings& record : records) {
        TempFolder folder;
        ASSERT_TRUE(SaveSettings(record, false, folder.Profile()));
        tAppSettings loaded;
        LoadSettings(loaded, folder.Profile());
        // An unset zone is stored as -1, which reads back as a stored row outside the table.
        tAppSettings expected = record;
        expected.bTimeZoneUnset = false;
        EXPECT_EQ(loaded, expected);
    }
}

TEST(SaveSettings, KeepsForeignSectionsKeysAndLines)
{
    TempFolder folder;
    WriteFile(folder.Profile(),
              "# kept\n[Window]\nx=10\n\n[Velunor]\nbDST=1\nfavourite=blue\nstrServers=old.example\n\n[Tail]\ny=2\n");
    ASSERT_TRUE(SaveSettings({.nSelLanguageIndex = 1, .bDST = false}, false, folder.Profile()));
    EXPECT_EQ(ReadFile(folder.Profile()),
              "# kept\n[Window]\nx=10\n\n"
              "[Velunor]\nbDST=0\nfavourite=blue\nstrServers=old.example\n"
              "bWelcomeScreen=1\nbDefualtServers=1\nnSelLanguageIndex=1\nnSelTimeZoneIndex=-1\nnSelNTPServerIndex=-1\n\n"
              "[Tail]\ny=2\n");
}

TEST(SaveSettings, EmptyPathWritesNothing)
{
    EXPECT_FALSE(SaveSettings({}, false, std::filesystem::path()));
}

// A profile that exists but cannot be read is not replaced by one holding only our keys.
TEST(SaveSettings, UnreadableProfileIsLeftAlone)
{
    TempFolder folder;
    const std::string old = "[Velunor]\nbDST=1\n[Private]\nsecret=1\n";
    WriteFile(folder.Profile(), old);
    ::chmod(folder.Profile().c_str(), 0);
    ::chmod(folder.Path().c_str(), 0777);

    const int result = RunInChild([&] {
        // Root reads anything: take an ordinary user's identity in the child.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 9;
        tAppSettings settings;
        LoadSettings(settings, folder.Profile());
        if (!(settings == tAppSettings{}))
            return 8;
        return SaveSettings({.bDST = false}, false, folder.Profile()) ? 1 : 0;
    });

    ::chmod(folder.Profile().c_str(), 0644);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFile(folder.Profile()), old);
}

TEST(ProfilePath, OverrideDirectsLoadAndSave)
{
    TempFolder folder;
    SetProfilePathOverride(folder.Profile());
    EXPECT_EQ(ProfilePath(), folder.Profile());
    ASSERT_TRUE(SaveSettings({.nSelLanguageIndex = 1}, false));
    tAppSettings loaded;
    LoadSettings(loaded);
    EXPECT_EQ(loaded.nSelLanguageIndex, 1);
    SetProfilePathOverride({});
    EXPECT_NE(ProfilePath(), folder.Profile());
}

// Random, cut and mangled files never crash the reader and give values inside their ranges.
TEST(LoadSettings, DamagedProfilesLoadWithinRanges)
{
    TempFolder folder;
    const std::string good =
        "[Velunor]\nbWelcomeScreen=0\nbDST=1\nbDefualtServers=0\nnSelLanguageIndex=1\n"
        "nSelTimeZoneIndex=56\nnSelNTPServerIndex=3\nstrServers=a.example;b.example;c.example\n";
    const std::string alphabet = "[]=;\n\r\t -+0123456789abVelunorSstrbDnSel\xe4\xb8\xad";
    std::mt19937 random(20240501);
    for (int round = 0; round < 400; ++round) {
        std::string text;
        switch (round % 4) {
        case 0:  // cut anywhere
            text = good.substr(0, random() % (good.size() + 1));
            break;
        case 1:  // random bytes after a valid header
            text = "[Velunor]\n";
            for (size_t n = random() % 600; n > 0; --n)
                text += static_cast<char>(random() % 256);
            break;
        case 2:  // text from the profile's own alphabet
            text = "[Velunor]\n";
            for (size_t n = random() % 5000; n > 0; --n)
                text += alphabet[random() % alphabet.size()];
            break;
        default:  // a valid file with bytes flipped
            text = good;
            for (int flips = 1 + static_cast<int>(random() % 8); flips > 0; --flips)
                text[random() % text.size()] = static_cast<char>(random() % 256);
            break;
        }
        WriteFile(folder.Profile(), text);
        tAppSettings settings;
        LoadSettings(settings, folder.Profile());
        EXPECT_TRUE(settings.nSelLanguageIndex == 0 || settings.nSelLanguageIndex == 1) << round;
        if (settings.bTimeZoneUnset) {
            EXPECT_EQ(settings.nSelTimeZoneIndex, -1) << round;
        }
        EXPECT_EQ(settings.bDefualtServers, !settings.strServers.has_value()) << round;
        if (settings.strServers) {
            EXPECT_FALSE(settings.strServers->empty()) << round;
            EXPECT_LE(settings.strServers->size(), 3899u) << round;
            EXPECT_EQ(settings.strServers->find('\n'), std::string::npos) << round;
            EXPECT_NE(*settings.strServers, "No Server") << round;
        }
    }
}

}  // namespace
}  // namespace velunor::test
