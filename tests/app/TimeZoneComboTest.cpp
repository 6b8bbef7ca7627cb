#include "app/TimeZoneCombo.h"
#include "app/TimeZoneTable.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <vector>

namespace velunor::test {
namespace {

// A combo with the item rules of the system's list combo: inserting before the selection moves
// it along, deleting the selected item leaves no selection.
class ListCombo final : public IComboItems {
public:
    int GetCount() const override { return static_cast<int>(items.size()); }
    void ResetContent() override
    {
        items.clear();
        current = -1;
    }
    void AddString(const std::string& text) override { items.push_back(text); }
    void InsertString(int index, const std::string& text) override
    {
        ASSERT_GE(index, 0);
        ASSERT_LE(index, GetCount());
        items.insert(items.begin() + index, text);
        if (current >= index)
            ++current;
    }
    void DeleteString(int index) override
    {
        if (index < 0 || index >= GetCount())
            return;
        items.erase(items.begin() + index);
        if (current == index)
            current = -1;
        else if (current > index)
            --current;
    }
    void SetCurSel(int index) override { current = index >= 0 && index < GetCount() ? index : -1; }

    std::vector<std::string> items;
    int current = -1;
};

std::vector<std::string> Texts(int language)
{
    std::vector<std::string> texts;
    for (const tTimeZoneInfo& info : TimeZoneTable())
        texts.emplace_back(language == 1 ? info.szDisplayCn : info.szDisplayEn);
    return texts;
}

const FixedZone kChina(-480, "China Standard Time");

TEST(FillTimeZoneCombo, FreshFillListsTheLanguageAndSelectsTheRow)
{
    for (const int language : {0, 1, 2, -1}) {
        ListCombo combo;
        int selection = 30;
        FillTimeZoneCombo(combo, language, selection, kChina);
        EXPECT_EQ(combo.items, Texts(language == 1 ? 1 : 0)) << language;
        EXPECT_EQ(combo.current, 30);
        EXPECT_EQ(selection, 30);
    }
}

TEST(FillTimeZoneCombo, UnusableSelectionIsDetected)
{
    for (const int stored : {75, 65535, -1, -200}) {
        ListCombo combo;
        int selection = stored;
        FillTimeZoneCombo(combo, 0, selection, kChina);
        EXPECT_EQ(selection, 56) << stored;
        EXPECT_EQ(combo.current, 56) << stored;
    }
}

TEST(FillTimeZoneCombo, UndetectableZoneFallsBackToRowZero)
{
    ListCombo combo;
    int selection = -1;
    FillTimeZoneCombo(combo, 1, selection, FixedZone(-840, "Line Islands Standard Time"));
    EXPECT_EQ(selection, 0);
    EXPECT_EQ(combo.current, 0);
    EXPECT_EQ(combo.items[0], "(GMT-12:00) 日界线西");
}

TEST(FillTimeZoneCombo, RelabelSwitchesLanguageAndSelectsTheCallersRow)
{
    ListCombo combo;
    int selection = 56;
    FillTimeZoneCombo(combo, 0, selection, kChina);
    combo.SetCurSel(3);  // the user's pick is not carried over

    FillTimeZoneCombo(combo, 1, selection, kChina);
    EXPECT_EQ(combo.items, Texts(1));
    EXPECT_EQ(combo.current, 56);
    EXPECT_EQ(selection, 56);

    FillTimeZoneCombo(combo, 0, selection, kChina);
    EXPECT_EQ(combo.items, Texts(0));
    EXPECT_EQ(combo.current, 56);
}

TEST(FillTimeZoneCombo, RelabelWithUnusableSelectionDetectsWithoutSelecting)
{
    ListCombo combo;
    int selection = 10;
    FillTimeZoneCombo(combo, 0, selection, kChina);
    selection = 65535;
    FillTimeZoneCombo(combo, 1, selection, kChina);
    EXPECT_EQ(combo.items, Texts(1));
    EXPECT_EQ(selection, 56);
    EXPECT_EQ(combo.current, -1);
}

TEST(FillTimeZoneCombo, RelabelOfAShorterListFillsItWhole)
{
    ListCombo combo;
    combo.items = {"one", "two", "three"};
    int selection = 1;
    FillTimeZoneCombo(combo, 0, selection, kChina);
    EXPECT_EQ(combo.items, Texts(0));
    EXPECT_EQ(combo.current, 1);
}

}  // namespace
}  // namespace velunor::test
