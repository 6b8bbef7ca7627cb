/*
 * Checks how the settings record is read from and written to a profile, using real files on disk.
 * Reading tests hand raw text to the reader and compare the record that comes back; writing tests
 * store a record and compare either the file's text or the record read again. The files live in a
 * TempFolder made by the test itself, and the last test feeds damaged files to the reader.
 */
#include "TempFolder.h"
#include "core/settings/ProfileLocation.h"
#include "support/StoredSettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace velunor::test {
namespace {

// Writes body under the [Velunor] header and reads the file back, so a body holds only key lines.
AppSettings loadFrom(const TempFolder& folder, const std::string& body)
{
    writeFile(folder.profile(), "[Velunor]\n" + body);
    return storedSettings(folder.profile());
}

// A load reads afresh: what an earlier load read does not survive it.
TEST(readSettings, NoProfileGivesTheResetRecord)
{
    TempFolder folder;
    SettingsStore store(folder.profile());
    // Every field differs from its default, so any value surviving the second load would show.
    ASSERT_TRUE(storeSettings(folder.profile(), {.language = Language::Chinese, .serverIndex = 4, .zoneRow = 56,
                                                 .defaultServers = false, .showWelcome = false, .dst = true,
                                                 .zoneUnset = false, .userServers = "a;b"}));
    store.load();
    // Shows that the first load really took the file; otherwise the comparison after its removal
    // would prove nothing.
    ASSERT_EQ(store.values().language, Language::Chinese);
    std::filesystem::remove(folder.profile());
    store.load();
    const AppSettings& settings = store.values();
    EXPECT_EQ(settings, AppSettings{});
    // The defaults are also spelled out, because the comparison above would still pass if
    // AppSettings{} itself changed.
    EXPECT_EQ(settings.language, Language::English);
    EXPECT_EQ(settings.serverIndex, -1);
    EXPECT_EQ(settings.zoneRow, -1);
    EXPECT_TRUE(settings.zoneUnset);
    EXPECT_TRUE(settings.defaultServers);
    EXPECT_TRUE(settings.showWelcome);
    EXPECT_FALSE(settings.dst);
    EXPECT_FALSE(settings.userServers.has_value());
}

TEST(readSettings, OtherSectionsOnlyGiveTheResetRecord)
{
    TempFolder folder;
    writeFile(folder.profile(), "[Elsewhere]\nbDST=1\nnSelLanguageIndex=1\n");
    EXPECT_EQ(storedSettings(folder.profile()), AppSettings{});
}

TEST(readSettings, NoLocationGivesTheResetRecordAndWritesNothing)
{
    EXPECT_EQ(storedSettings(std::filesystem::path()), AppSettings{});
    EXPECT_EQ(storeSettings(std::filesystem::path(), {}).error, SaveError::NoLocation);
}

// body is the text below the section header; fields left out of expected keep their defaults, so
// each case also checks that the other fields stay unaffected.
struct ValueCase {
    const char* body;
    AppSettings expected;
};

class LoadSettingsValues : public ::testing::TestWithParam<ValueCase> {};

// Flags and language compare trimmed text with "1" rather than a number: spaces or tabs around the
// 1 are fine, while 01 and 2 give English and yes gives false. An empty value counts as missing,
// so an empty bWelcomeScreen stays true though yes turns it off. Key names match in any case.
TEST_P(LoadSettingsValues, ReadAsTheKeyRulesSay)
{
    TempFolder folder;
    EXPECT_EQ(loadFrom(folder, GetParam().body), GetParam().expected) << GetParam().body;
}

// Numbers are read from the front up to the first other character: 7x gives 7, 4 5 gives 4. With
// no number at the front, as in abc or - 5, the zone stays unset at -1, while a written -1 is a
// stored row with zoneUnset false. Values too large for int end at INT_MAX or INT_MIN. A user list
// needs a flag that is present and not 1, and a text that is neither empty nor exactly No Server;
// the same words in small letters are an ordinary name.
INSTANTIATE_TEST_SUITE_P(
    Keys, LoadSettingsValues,
    ::testing::Values(
        ValueCase{"nSelLanguageIndex=2\n", {.language = Language::English}},
        ValueCase{"nSelLanguageIndex=1\n", {.language = Language::Chinese}},
        ValueCase{"nSelLanguageIndex= 1 \n", {.language = Language::Chinese}},
        ValueCase{"nSelLanguageIndex=01\n", {.language = Language::English}},
        ValueCase{"bWelcomeScreen= 1 \n", {.showWelcome = true}},
        ValueCase{"bWelcomeScreen=0\n", {.showWelcome = false}},
        ValueCase{"bWelcomeScreen=yes\n", {.showWelcome = false}},
        ValueCase{"bWelcomeScreen=\n", {.showWelcome = true}},
        ValueCase{"bDST=yes\n", {.dst = false}},
        ValueCase{"bDST=1\n", {.dst = true}},
        ValueCase{"bDST=\t1\t\n", {.dst = true}},
        ValueCase{"bDST=\n", {.dst = false}},
        ValueCase{"nSelTimeZoneIndex=abc\n", {.zoneRow = -1, .zoneUnset = true}},
        ValueCase{"nSelTimeZoneIndex=7x\n", {.zoneRow = 7, .zoneUnset = false}},
        ValueCase{"nSelTimeZoneIndex=+56\n", {.zoneRow = 56, .zoneUnset = false}},
        ValueCase{"nSelTimeZoneIndex=-1\n", {.zoneRow = -1, .zoneUnset = false}},
        ValueCase{"nSelTimeZoneIndex=65535\n", {.zoneRow = 65535, .zoneUnset = false}},
        ValueCase{"nSelTimeZoneIndex=\n", {.zoneRow = -1, .zoneUnset = true}},
        ValueCase{"nSelTimeZoneIndex=- 5\n", {.zoneRow = -1, .zoneUnset = true}},
        ValueCase{"nSelTimeZoneIndex=99999999999\n", {.zoneRow = INT_MAX, .zoneUnset = false}},
        ValueCase{"nSelTimeZoneIndex=-99999999999\n", {.zoneRow = INT_MIN, .zoneUnset = false}},
        ValueCase{"nSelNTPServerIndex=abc\n", {.serverIndex = -1}},
        ValueCase{"nSelNTPServerIndex=12\n", {.serverIndex = 12}},
        ValueCase{"nSelNTPServerIndex=4 5\n", {.serverIndex = 4}},
        ValueCase{"BDST=1\nNSELLANGUAGEINDEX=1\n", {.language = Language::Chinese, .dst = true}},
        // The server list text and the default-table flag.
        ValueCase{"bDefualtServers=0\nstrServers=No Server\n", {.defaultServers = true}},
        ValueCase{"bDefualtServers=0\nstrServers=\n", {.defaultServers = true}},
        ValueCase{"bDefualtServers=0\n", {.defaultServers = true}},
        ValueCase{"bDefualtServers=1\nstrServers=a;b\n", {.defaultServers = true}},
        ValueCase{"strServers=a;b\n", {.defaultServers = true}},
        ValueCase{"bDefualtServers=0\nstrServers=a;b\n", {.defaultServers = false, .userServers = "a;b"}},
        ValueCase{"bDefualtServers=0\nstrServers=;;;\n", {.defaultServers = false, .userServers = ";;;"}},
        ValueCase{"bDefualtServers=2\nstrServers=a\n", {.defaultServers = false, .userServers = "a"}},
        ValueCase{"bDefualtServers=0\nstrServers=no server\n", {.defaultServers = false, .userServers = "no server"}}));

// A value is read whole, however long: no character of it is cut away.
TEST(readSettings, LongValuesAreReadWhole)
{
    TempFolder folder;
    // The only nonzero digit comes last, so a value cut short would read as 0 and not 7.
    for (const size_t zeros : {257, 258, 5000})
        EXPECT_EQ(loadFrom(folder, "nSelTimeZoneIndex=" + std::string(zeros, '0') + "7\n").zoneRow, 7) << zeros;
}

std::string serverText(size_t length)
{
    std::string text;
    for (int i = 0; text.size() < length; ++i)
        text += "host" + std::to_string(i) + ".example;";
    // Cuts to the exact length, possibly inside a name: length 1 gives just h.
    text.resize(length);
    return text;
}

// The server list is read whole: every save writes it back.
TEST(readSettings, ServerListIsReadWholeWhateverItsLength)
{
    TempFolder folder;
    for (const size_t length : {1, 258, 259, 260, 519, 520, 1000, 3638, 3639, 3899, 3900, 6000, 100'000}) {
        const std::string text = serverText(length);
        const AppSettings settings = loadFrom(folder, "bDefualtServers=0\nstrServers=" + text + "\n");
        ASSERT_TRUE(settings.userServers.has_value()) << length;
        EXPECT_EQ(settings.userServers->size(), length);
        // Compared inside EXPECT_TRUE, so a mismatch prints the length and not up to 100,000
        // characters.
        EXPECT_TRUE(*settings.userServers == text) << length;
    }
}

std::string thousandServers()
{
    std::string text;
    // The separator goes before every name but the first, so the text does not end in one.
    for (int i = 0; i < 1000; ++i)
        text += (i ? ";" : "") + ("ntp" + std::to_string(i) + ".time-servers.example.org");
    return text;
}

// A long list survives a load and a save untouched, and so does every line around it.
TEST(writeSettings, ALongServerListIsWrittenBackWhole)
{
    TempFolder folder;
    const std::string servers = thousandServers();
    // The names come to 31,889 characters: 28 fixed ones and the number's digits in each (28,000 +
    // 2,890), plus 999 separators.
    ASSERT_GT(servers.size(), 30'000u);
    // Has all seven keys already, so saving unchanged values has nothing to add and the file can
    // be compared byte for byte; [Other] guards the lines after the long one.
    const std::string before = "[Velunor]\nbWelcomeScreen=0\nbDST=0\nbDefualtServers=0\nnSelLanguageIndex=0\n"
                               "nSelTimeZoneIndex=56\nnSelNTPServerIndex=3\nstrServers=" + servers + "\n[Other]\nx=1\n";
    writeFile(folder.profile(), before);
    SettingsStore store(folder.profile());
    store.load();
    ASSERT_TRUE(store.values().userServers == servers) << store.values().userServers.value_or("").size();
    ASSERT_TRUE(store.replace(store.values()));
    const std::string after = readFile(folder.profile());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before);
}

TEST(writeSettings, WritesTheKeysInOrder)
{
    TempFolder folder;
    const AppSettings settings{.language = Language::Chinese, .serverIndex = 3, .zoneRow = 56,
                                .defaultServers = false, .showWelcome = true, .dst = false,
                                .zoneUnset = false, .userServers = "a;b"};
    ASSERT_TRUE(storeSettings(folder.profile(), settings));
    EXPECT_EQ(readFile(folder.profile()),
              "[Velunor]\n"
              "bWelcomeScreen=1\n"
              "bDST=0\n"
              "bDefualtServers=0\n"
              "nSelLanguageIndex=1\n"
              "nSelTimeZoneIndex=56\n"
              "nSelNTPServerIndex=3\n"
              "strServers=a;b\n");
}

TEST(writeSettings, ResetServerIndexWritesMinusOneAndTheRestAsGiven)
{
    TempFolder folder;
    // The last argument asks for -1 in place of the record's index 5; dst is set to show that the
    // other fields still go through.
    ASSERT_TRUE(storeSettings(folder.profile(), {.serverIndex = 5, .dst = true}, true));
    const AppSettings loaded = storedSettings(folder.profile());
    EXPECT_EQ(loaded.serverIndex, -1);
    EXPECT_TRUE(loaded.dst);
}

TEST(writeSettings, DefaultTableLeavesAnOlderUserListInTheFileUnused)
{
    TempFolder folder;
    ASSERT_TRUE(storeSettings(folder.profile(), {.defaultServers = false, .userServers = "mine.example"}));
    // This record has no user list, so the strServers line of the first save must stay as it is
    // rather than be emptied.
    ASSERT_TRUE(storeSettings(folder.profile(), {.defaultServers = true}));
    EXPECT_NE(readFile(folder.profile()).find("strServers=mine.example\n"), std::string::npos);
    const AppSettings loaded = storedSettings(folder.profile());
    EXPECT_TRUE(loaded.defaultServers);
    EXPECT_FALSE(loaded.userServers.has_value());
}

TEST(writeSettings, RecordsSurviveARoundTrip)
{
    const AppSettings records[] = {
        {},
        {.language = Language::Chinese, .serverIndex = 29, .zoneRow = 74, .defaultServers = true,
         .showWelcome = false, .dst = true, .zoneUnset = false},
        {.serverIndex = 0, .zoneRow = 0, .defaultServers = false, .zoneUnset = false,
         .userServers = "127.0.0.1;time.example.org"},
    };
    for (const AppSettings& record : records) {
        // A new folder for each record, because a save leaves old lines such as strServers in an
        // existing file.
        TempFolder folder;
        ASSERT_TRUE(storeSettings(folder.profile(), record));
        const AppSettings loaded = storedSettings(folder.profile());
        // An unset zone is stored as -1, which reads back as a stored row outside the table.
        AppSettings expected = record;
        // Changes only the first record; the other two have zoneUnset false already.
        expected.zoneUnset = false;
        EXPECT_EQ(loaded, expected);
    }
}

TEST(writeSettings, KeepsForeignSectionsKeysAndLines)
{
    TempFolder folder;
    writeFile(folder.profile(),
              "# kept\n[Window]\nx=10\n\n[Velunor]\nbDST=1\nfavourite=blue\nstrServers=old.example\n\n[Tail]\ny=2\n");
    ASSERT_TRUE(storeSettings(folder.profile(), {.language = Language::Chinese, .dst = false}));
    // bDST is replaced where it stood; the missing keys are appended after the section's last line
    // and before its blank line. strServers stays because the record uses the default table.
    EXPECT_EQ(readFile(folder.profile()),
              "# kept\n[Window]\nx=10\n\n"
              "[Velunor]\nbDST=0\nfavourite=blue\nstrServers=old.example\n"
              "bWelcomeScreen=1\nbDefualtServers=1\nnSelLanguageIndex=1\nnSelTimeZoneIndex=-1\nnSelNTPServerIndex=-1\n\n"
              "[Tail]\ny=2\n");
}

TEST(profilePath, OverridePointsAtOneFileUntilCleared)
{
    TempFolder folder;
    setProfilePathOverride(folder.profile());
    EXPECT_EQ(profilePath(), folder.profile());
    // An empty path lifts the override. Left set, it would redirect later profilePath() calls in
    // this process.
    setProfilePathOverride({});
    EXPECT_NE(profilePath(), folder.profile());
}

// Random, cut and mangled files never crash the reader and give values inside their ranges.
TEST(readSettings, DamagedProfilesLoadWithinRanges)
{
    TempFolder folder;
    const std::string good =
        "[Velunor]\nbWelcomeScreen=0\nbDST=1\nbDefualtServers=0\nnSelLanguageIndex=1\n"
        "nSelTimeZoneIndex=56\nnSelNTPServerIndex=3\nstrServers=a.example;b.example;c.example\n";
    const std::string alphabet = "[]=;\n\r\t -+0123456789abVelunorSstrbDnSel\xe4\xb8\xad";
    // The fixed seed gives the same files on every run, so a round printed by a failure can be
    // repeated.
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
            // One to eight writes, which may hit the same byte twice.
            for (int flips = 1 + static_cast<int>(random() % 8); flips > 0; --flips)
                text[random() % text.size()] = static_cast<char>(random() % 256);
            break;
        }
        writeFile(folder.profile(), text);
        const AppSettings settings = storedSettings(folder.profile());
        EXPECT_TRUE(settings.language == Language::English || settings.language == Language::Chinese) << round;
        // Checked one way only: a row of -1 can also be a stored value with zoneUnset false.
        if (settings.zoneUnset) {
            EXPECT_EQ(settings.zoneRow, -1) << round;
        }
        EXPECT_EQ(settings.defaultServers, !settings.userServers.has_value()) << round;
        if (settings.userServers) {
            // An empty text and No Server both count as having no list, so neither may come out as
            // one.
            EXPECT_FALSE(settings.userServers->empty()) << round;
            EXPECT_EQ(settings.userServers->find('\n'), std::string::npos) << round;
            EXPECT_NE(*settings.userServers, "No Server") << round;
        }
    }
}

}  // namespace
}  // namespace velunor::test
