/*
 * Fills a list combo from the time zone table and checks the item texts, the selected item and the
 * row handed back. fillTimeZoneCombo drives a ListCombo, which keeps its state in plain fields the
 * tests can read. An empty combo gets a fresh fill, while one that already holds items is
 * relabelled. The row goes in and comes out through the same selection variable, so later calls in
 * a test start from what earlier ones left there.
 */
#include "core/zones/TimeZoneCombo.h"
#include "core/zones/TimeZoneTable.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <vector>

namespace velunor::test {
namespace {

// A combo with the item rules of the system's list combo: inserting before the selection moves
// it along, deleting the selected item leaves no selection.
class ListCombo final : public IComboItems {
public:
    int count() const override { return static_cast<int>(items.size()); }
    void clear() override
    {
        items.clear();
        current = -1;
    }
    void addItem(const std::string& text) override { items.push_back(text); }
    void insertItem(int index, const std::string& text) override
    {
        // A failed assertion leaves this method but not the test, so the texts stay unchanged. An
        // index equal to count() is valid and appends.
        ASSERT_GE(index, 0);
        ASSERT_LE(index, count());
        items.insert(items.begin() + index, text);
        // An insert at the selected position pushes that item down too: with current 3, inserting
        // at 3 gives 4. Without a selection, -1 is below any valid index and stays.
        if (current >= index)
            ++current;
    }
    void removeItem(int index) override
    {
        if (index < 0 || index >= count())
            return;
        items.erase(items.begin() + index);
        if (current == index)
            current = -1;
        else if (current > index)
            --current;
    }
    void setCurrentIndex(int index) override { current = index >= 0 && index < count() ? index : -1; }

    std::vector<std::string> items;
    int current = -1;
};

constexpr Language kEnglish = Language::English;
constexpr Language kChinese = Language::Chinese;

// The expected items are read from the table in row order, so comparing whole vectors also catches
// a missing, extra or misplaced row.
std::vector<std::string> texts(Language language)
{
    std::vector<std::string> texts;
    for (const TimeZoneInfo& info : timeZoneTable())
        texts.emplace_back(language == kChinese ? info.displayChinese : info.displayEnglish);
    return texts;
}

const FixedZone kChina(480, "China Standard Time");

TEST(fillTimeZoneCombo, FreshFillListsTheLanguageAndSelectsTheRow)
{
    for (const Language language : {kEnglish, kChinese}) {
        ListCombo combo;
        int selection = 30;
        fillTimeZoneCombo(combo, language, selection, kChina);
        EXPECT_EQ(combo.items, texts(language));
        EXPECT_EQ(combo.current, 30);
        EXPECT_EQ(selection, 30);
    }
}

TEST(fillTimeZoneCombo, UnusableSelectionIsDetected)
{
    // 75 is the first number past the table's last row, 74. Detection then finds the +08:00 row
    // named China Standard Time, which is 56.
    for (const int stored : {75, 65535, -1, -200}) {
        ListCombo combo;
        int selection = stored;
        fillTimeZoneCombo(combo, kEnglish, selection, kChina);
        EXPECT_EQ(selection, 56) << stored;
        EXPECT_EQ(combo.current, 56) << stored;
    }
}

TEST(fillTimeZoneCombo, UndetectableZoneFallsBackToRowZero)
{
    ListCombo combo;
    int selection = -1;
    // 840 minutes is UTC+14, beyond the table's last offset of +13:00, so no row can match.
    fillTimeZoneCombo(combo, kChinese, selection, FixedZone(840, "Line Islands Standard Time"));
    EXPECT_EQ(selection, 0);
    EXPECT_EQ(combo.current, 0);
    EXPECT_EQ(combo.items[0], "(GMT-12:00) 日界线西");
}

TEST(fillTimeZoneCombo, RelabelSwitchesLanguageAndSelectsTheCallersRow)
{
    ListCombo combo;
    int selection = 56;
    fillTimeZoneCombo(combo, kEnglish, selection, kChina);
    combo.setCurrentIndex(3);  // the user's pick is not carried over

    fillTimeZoneCombo(combo, kChinese, selection, kChina);
    EXPECT_EQ(combo.items, texts(kChinese));
    EXPECT_EQ(combo.current, 56);
    EXPECT_EQ(selection, 56);

    fillTimeZoneCombo(combo, kEnglish, selection, kChina);
    EXPECT_EQ(combo.items, texts(kEnglish));
    EXPECT_EQ(combo.current, 56);
}

TEST(fillTimeZoneCombo, RelabelWithUnusableSelectionDetectsWithoutSelecting)
{
    ListCombo combo;
    int selection = 10;
    fillTimeZoneCombo(combo, kEnglish, selection, kChina);
    // Spoiling the row between the calls makes the relabel detect one. The caller gets 56 back,
    // but the combo ends without a selection, unlike after a fresh fill.
    selection = 65535;
    fillTimeZoneCombo(combo, kChinese, selection, kChina);
    EXPECT_EQ(combo.items, texts(kChinese));
    EXPECT_EQ(selection, 56);
    EXPECT_EQ(combo.current, -1);
}

TEST(fillTimeZoneCombo, RelabelOfAShorterListFillsItWhole)
{
    ListCombo combo;
    // Three items are neither an empty combo nor a full list, so the relabel has to replace these
    // and add the remaining rows.
    combo.items = {"one", "two", "three"};
    int selection = 1;
    fillTimeZoneCombo(combo, kEnglish, selection, kChina);
    EXPECT_EQ(combo.items, texts(kEnglish));
    EXPECT_EQ(combo.current, 1);
}

}  // namespace
}  // namespace velunor::test
