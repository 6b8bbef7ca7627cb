/*
 * Checks the time zone table and the functions that turn a system zone or a stored number into one
 * of its rows. The table tests pin the row order, texts and offsets, on which the expected row
 * numbers of the later tests rest. Matching looks at the UTC offset first and uses the name to
 * choose among rows of that offset. Matching alone leaves the selection untouched when nothing
 * fits, while validOrDetectedZoneRow falls back to row 0.
 */
#include "core/zones/TimeZoneTable.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace velunor::test {
namespace {

// "(GMT+05:45) ..." gives 5.75, "(GMT) ..." gives 0.
float hoursOfDisplayText(std::string_view text)
{
    // This form carries no sign or digits, so the scan below would fail on it.
    if (text.starts_with("(GMT)"))
        return 0.0f;
    int hours = 0;
    int minutes = 0;
    char sign = 0;
    // The sign is read apart from the hours so that it applies to the minutes as well: "-03:30"
    // gives 3.5 and then -3.5, not -2.5. The text is copied into a string because sscanf needs a
    // terminating null, which a string_view does not promise.
    EXPECT_EQ(std::sscanf(std::string(text).c_str(), "(GMT%c%d:%d)", &sign, &hours, &minutes), 3) << text;
    // Quarter hours are exact in a float (45 / 60 is 0.75), which lets the caller compare with
    // EXPECT_EQ instead of a tolerance.
    const float value = static_cast<float>(hours) + static_cast<float>(minutes) / 60.0f;
    return sign == '-' ? -value : value;
}

TEST(timeZoneTable, SeventyFiveRowsWhoseOffsetsMatchTheirTexts)
{
    const auto table = timeZoneTable();
    // An assertion, so that a table of another size ends the test before its rows are compared.
    ASSERT_EQ(table.size(), 75u);
    for (size_t row = 0; row < table.size(); ++row) {
        const TimeZoneInfo& info = table[row];
        EXPECT_EQ(info.hours, hoursOfDisplayText(info.displayEnglish)) << row;
        EXPECT_EQ(info.hours, hoursOfDisplayText(info.displayChinese)) << row;
        EXPECT_FALSE(info.zoneKey.empty()) << row;
        EXPECT_FALSE(info.standardNameChinese.empty()) << row;
        // size() counts bytes, not characters, so a Chinese text reaches the limit with fewer
        // characters than an English one.
        EXPECT_LT(info.displayEnglish.size(), 128u) << row;
        EXPECT_LT(info.displayChinese.size(), 128u) << row;
    }
}

// A selection is a plain row number, so inserting or moving a row would change the zone an
// existing number stands for. The samples include both ends of the table and neighbours that share
// an offset, such as 48 and 49.
TEST(timeZoneTable, RowsKeepTheirPlacesAndTexts)
{
    struct Row {
        int row;
        const char* key;
        const char* displayEn;
        const char* standardCn;
        const char* displayCn;
    };
    const Row rows[] = {
        {0, "Dateline Standard Time", "(GMT-12:00) International Date Line West", "国际日期变更线标准时间",
         "(GMT-12:00) 日界线西"},
        {18, "Newfoundland Standard Time", "(GMT-03:30) Newfoundland", "纽芬兰标准时间", "(GMT-03:30) 纽芬兰"},
        {25, "GMT Standard Time", "(GMT) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London", "格林威治标准时间",
         "(GMT) 格林威治标准时间: 都柏林, 爱丁堡, 伦敦, 里斯本"},
        {42, "Iran Standard Time", "(GMT+03:30) Tehran", "伊朗标准时间", "(GMT+03:30) 德黑兰"},
        {48, "Sri Lanka Standard Time", "(GMT+05:30) Sri Jayawardenepura", "斯里兰卡标准时间",
         "(GMT+05:30) 斯里哈亚华登尼普拉"},
        {49, "India Standard Time", "(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi", "印度标准时间",
         "(GMT+05:30) 马德拉斯，加尔各答，孟买，新德里"},
        {56, "China Standard Time", "(GMT+08:00) Beijing, Chongqing, Hong Kong, Urumqi", "中国标准时间",
         "(GMT+08:00) 北京，重庆，香港特别行政区，乌鲁木齐"},
        {74, "Tonga Standard Time", "(GMT+13:00) Nuku'alofa", "汤加标准时间", "(GMT+13:00) 努库阿洛法"},
    };
    for (const Row& r : rows) {
        const TimeZoneInfo& info = timeZoneTable()[r.row];
        EXPECT_EQ(info.zoneKey, r.key) << r.row;
        EXPECT_EQ(info.displayEnglish, r.displayEn) << r.row;
        EXPECT_EQ(info.standardNameChinese, r.standardCn) << r.row;
        EXPECT_EQ(info.displayChinese, r.displayCn) << r.row;
    }
}

TEST(timeZoneTable, UsableRowsAreZeroTo74)
{
    // 0 and 74 are the two ends of the range; -1 and 75 below lie just outside it.
    for (const int row : {0, 1, 56, 74})
        EXPECT_TRUE(isValidZoneRow(row)) << row;
    for (const int row : {-1, 75, 65535, INT_MIN})
        EXPECT_FALSE(isValidZoneRow(row)) << row;
}

struct MatchCase {
    int offset;  // minutes ahead of UTC
    const char* name;
    int expectedRow;
};

// Empty because the fixture needs no shared state; it gives the cases a suite to be instantiated
// for.
class MatchSystemTimeZoneCases : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchSystemTimeZoneCases, NamedRowOfTheOffsetFirstThenLastOfTheOffset)
{
    const MatchCase& c = GetParam();
    // No case expects -1, so a match that writes nothing fails the test.
    int selection = -1;
    matchSystemTimeZone(selection, FixedZone(c.offset, c.name));
    EXPECT_EQ(selection, c.expectedRow) << c.offset << " " << c.name;
}

// At 480 minutes, "China Standard Time" and its Chinese name both give 56 whatever the letter
// case, while an unknown name gives 60, the last +08:00 row. At offset 0 an unknown name gives 26,
// but "UTC" gives 25, the GMT row, although that is not its key.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchSystemTimeZoneCases,
    ::testing::Values(MatchCase{480, "China Standard Time", 56}, MatchCase{480, "中国标准时间", 56},
                      MatchCase{480, "china standard TIME", 56}, MatchCase{480, "Nowhere Standard Time", 60},
                      MatchCase{480, "", 60}, MatchCase{0, "GMT Standard Time", 25},
                      MatchCase{0, "Nowhere Standard Time", 26}, MatchCase{0, "UTC", 25}, MatchCase{0, "utc", 25},
                      MatchCase{345, "", 50}, MatchCase{330, "", 49}, MatchCase{330, "Sri Lanka Standard Time", 48},
                      MatchCase{210, "", 42}, MatchCase{210, "Iran Standard Time", 42},
                      MatchCase{-210, "", 18}, MatchCase{-300, "Eastern Standard Time", 12},
                      // Among rows of the zone's offset the first named row wins.
                      MatchCase{60, "中欧标准时间", 27}, MatchCase{-180, "南美州东部标准时间", 19},
                      MatchCase{60, "W. Europe Standard Time", 30},
                      // A name on a row of another offset does not count: the offset decides.
                      MatchCase{0, "China Standard Time", 26}, MatchCase{780, "Samoa Standard Time", 74},
                      MatchCase{420, "N. Central Asia Standard Time", 55},
                      MatchCase{300, "Central Asia Standard Time", 47}, MatchCase{-120, "Greenland Standard Time", 22},
                      MatchCase{480, "萨摩亚群岛标准时间", 60}));

// The odd starting value shows that a failed match writes nothing, not even a default, so the
// caller has to handle the unchanged number.
TEST(matchSystemTimeZone, NothingFoundLeavesTheSelection)
{
    int selection = 65535;
    matchSystemTimeZone(selection, FixedZone(840, "Line Islands Standard Time"));
    EXPECT_EQ(selection, 65535);
    // A name alone, on a row of another offset, finds nothing either.
    matchSystemTimeZone(selection, FixedZone(840, "Tonga Standard Time"));
    EXPECT_EQ(selection, 65535);
}

TEST(validOrDetectedZoneRow, UnusableOrUnsetRowsAreDetected)
{
    const FixedZone china(480, "China Standard Time");
    const FixedZone nowhere(840, "Line Islands Standard Time");
    EXPECT_EQ(validOrDetectedZoneRow(30, false, china), 30);
    // The flag asks for detection even though 30 is a usable row, so the stored choice gives way
    // to 56.
    EXPECT_EQ(validOrDetectedZoneRow(30, true, china), 56);
    for (const int stored : {75, 65535, -1})
        EXPECT_EQ(validOrDetectedZoneRow(stored, false, china), 56) << stored;
    // Detection finds no row at UTC+14 and -1 cannot be used, which leaves row 0.
    EXPECT_EQ(validOrDetectedZoneRow(-1, true, nowhere), 0);
}

TEST(zoneUtcOffset, RowOffsetWithOptionalDaylightHour)
{
    struct Case {
        int row;
        bool dst;
        int minutes;  // ahead of UTC
    };
    // Daylight time adds 60 minutes: row 18 goes from -210 to -150, and row 74 from 780 to 840. A
    // row outside the table counts as row 0, so 75 gives -720 and -1 with daylight time gives -720
    // + 60 = -660.
    for (const Case& c : {Case{56, false, 480}, Case{56, true, 540}, Case{18, false, -210}, Case{18, true, -150},
                          Case{50, false, 345}, Case{42, false, 210}, Case{25, true, 60}, Case{0, false, -720},
                          Case{74, true, 840}, Case{75, false, -720}, Case{-1, true, -660}})
        EXPECT_EQ(zoneUtcOffset(c.row, c.dst), std::chrono::minutes(c.minutes)) << c.row << " " << c.dst;
}

}  // namespace
}  // namespace velunor::test
