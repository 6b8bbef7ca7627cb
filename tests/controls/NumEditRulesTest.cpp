/*
 * Checks the rules of a two-digit number field without a widget: how typed text is completed or
 * replaced, what leaving the field yields, which characters get in and when a digit overwrites
 * another. setup gives the range and the fallback; onChange then judges the text and updates the
 * value. onSetFocus saves that value, and onKillFocus returns to it when the text is empty.
 */
#include "core/skin/NumEditRules.h"

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

struct ChangeCase {
    const char* typed;
    const char* replacement;  // nullptr: the text stays as typed
    NumEditNotice notice;
    uint16_t value;
};

// Builds new rules for each row, so the rows do not depend on their order. A missing replacement
// ends the whole helper, because ASSERT returns from it before the optional is read.
void expectChanges(uint16_t minimum, uint16_t maximum, uint16_t fallback,
                   std::initializer_list<ChangeCase> cases)
{
    for (const ChangeCase& c : cases) {
        NumEditRules rules;
        rules.setup(minimum, maximum, fallback);
        const NumEditChange change = rules.onChange(c.typed);
        if (c.replacement) {
            ASSERT_TRUE(change.replacement.has_value()) << c.typed;
            EXPECT_EQ(*change.replacement, c.replacement) << c.typed;
        } else {
            EXPECT_FALSE(change.replacement.has_value()) << c.typed;
        }
        EXPECT_EQ(change.notice, c.notice) << c.typed;
        EXPECT_EQ(rules.value(), c.value) << c.typed;
    }
}

TEST(NumEditRules, Hours)
{
    // A first digit is complete when no second can follow it in range: 3 would start at 30, above
    // 12, so it becomes 03, while 1 can still grow to 10, 11 or 12.
    expectChanges(1, 12, 12,
                  {
                      {"3", "03", NumEditNotice::Filled, 3},
                      {"9", "09", NumEditNotice::Filled, 9},
                      {"1", nullptr, NumEditNotice::Changed, 1},
                      {"0", nullptr, NumEditNotice::Changed, 0},  // a single 0 waits
                      {"10", nullptr, NumEditNotice::Filled, 10},
                      {"12", nullptr, NumEditNotice::Filled, 12},
                      {"15", "12", NumEditNotice::Filled, 12},
                      {"00", "12", NumEditNotice::Filled, 12},  // below the minimum
                      {"123", "12", NumEditNotice::Filled, 12},
                      {"", nullptr, NumEditNotice::Changed, 0},
                  });
}

TEST(NumEditRules, MinutesAndSeconds)
{
    // 5 can still become 50 to 59, but 6 would start at 60. The text 60 turns into the fallback 0,
    // not into the nearest bound.
    expectChanges(0, 59, 0,
                  {
                      {"0", nullptr, NumEditNotice::Changed, 0},
                      {"5", nullptr, NumEditNotice::Changed, 5},
                      {"6", "06", NumEditNotice::Filled, 6},
                      {"9", "09", NumEditNotice::Filled, 9},
                      {"00", nullptr, NumEditNotice::Filled, 0},
                      {"59", nullptr, NumEditNotice::Filled, 59},
                      {"60", "00", NumEditNotice::Filled, 0},
                  });
}

TEST(NumEditRules, SetupShowsTheFallback)
{
    NumEditRules rules;
    EXPECT_EQ(rules.setup(1, 12, 12), "12");
    EXPECT_EQ(rules.value(), 12);
    EXPECT_EQ(rules.setup(0, 59, 0), "00");
}

TEST(NumEditRules, LeavingRestoresEmptyAndFormatsTheRest)
{
    NumEditRules rules;
    rules.setup(1, 12, 12);
    rules.onChange("7");
    rules.onSetFocus();
    EXPECT_EQ(rules.savedValue(), 7);
    // onSetFocus saved 7, so leaving the field empty brings back 7, padded to two digits.
    EXPECT_EQ(rules.onKillFocus(""), "07");

    rules.onSetFocus();
    rules.onChange("0");
    // A lone 0 is not empty, so it is padded instead of giving way to the saved 7, even though the
    // minimum is 1.
    EXPECT_EQ(rules.onKillFocus("0"), "00");
    EXPECT_EQ(rules.value(), 0);

    EXPECT_EQ(rules.onKillFocus("123"), "12");
}

TEST(NumEditRules, OnlyDigitsAndBackspaceReachTheField)
{
    for (char32_t ch : {U'0', U'5', U'9', char32_t(8)})
        EXPECT_TRUE(NumEditRules::admitsCharacter(ch)) << unsigned(ch);
    // The Arabic-Indic digit three is a digit in Unicode and is still refused; / and : are the
    // ASCII neighbours of 0 and 9 and pin both ends of the range.
    for (char32_t ch : {U'a', U'Z', U'.', U'-', U' ', char32_t(0x16), char32_t(13), U'٣', U'/', U':'})
        EXPECT_FALSE(NumEditRules::admitsCharacter(ch)) << unsigned(ch);
}

struct OverwriteCase {
    const char* text;
    int caret;
    bool hasSelection;
    char32_t ch;
    const char* result;  // nullptr: ordinary processing
    int newCaret;
};

TEST(NumEditRules, overwriteWhenFull)
{
    // The digit replaces the one after the caret and the caret steps past it: 3 at caret 0 turns
    // 12 into 32, with no range applied here. At the end of the text, with a selection or with
    // room left, there is no overwrite.
    const OverwriteCase cases[] = {
        {"12", 0, false, U'3', "32", 1},
        {"12", 1, false, U'5', "15", 2},
        {"12", 2, false, U'5', nullptr, 0},
        {"1", 0, false, U'5', nullptr, 0},
        {"12", 0, true, U'5', nullptr, 0},
        {"12", 1, false, char32_t(8), nullptr, 0},  // backspace deletes as usual
    };
    for (const OverwriteCase& c : cases) {
        const auto overwrite = NumEditRules::overwriteWhenFull(c.text, c.caret, c.hasSelection, c.ch);
        if (!c.result) {
            EXPECT_FALSE(overwrite.has_value()) << c.text << " caret " << c.caret;
            continue;
        }
        ASSERT_TRUE(overwrite.has_value()) << c.text << " caret " << c.caret;
        EXPECT_EQ(overwrite->text, c.result);
        EXPECT_EQ(overwrite->caret, c.newCaret);
    }
}

}  // namespace
}  // namespace velunor::test
