// The first-run dialog: what it shows for a record, the language switch, and what OK, Cancel and
// the close cross leave in the record.
#include "support/FakePlatform.h"
#include "SettingsTestSupport.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedComboBox.h"
#include "gui/settings/WelcomeDialog.h"
#include "support/TestBitmaps.h"

namespace velunor {
namespace {

using test::click;
using test::pickComboItem;

// Row, counted from 0, of the Beijing entry in the zone list, the same in both languages. It is
// also the row that zone_ has to be detected as, so reordering the list changes both.
constexpr int kChinaRow = 56;

class WelcomeDialogTest : public ::testing::Test {
protected:
    // OK writes through this pointer, so a test declares its record before the dialog and the
    // dialog is destroyed first. Null is accepted, for a dialog with no record behind it.
    std::unique_ptr<WelcomeDialog> open(AppSettings* record)
    {
        auto dialog = std::make_unique<WelcomeDialog>(record, nullptr, zone_);
        // show() returns at once, unlike exec(), so the test itself can work the controls and read
        // result() afterwards.
        dialog->show();
        return dialog;
    }
    // Finds the child by Qt object name and type together. A name without a match gives null, so
    // these strings have to follow the names the dialog sets.
    static SkinnedComboBox* combo(WelcomeDialog& dialog, const char* name)
    {
        return dialog.findChild<SkinnedComboBox*>(name);
    }
    static SkinnedButton* button(WelcomeDialog& dialog, const char* name)
    {
        return dialog.findChild<SkinnedButton*>(name);
    }

    // 480 minutes are 8 hours, the GMT+08:00 of row 56. A fixed zone keeps detection independent
    // of the machine that runs the test.
    test::FixedZone zone_{480, "China Standard Time"};
};

TEST_F(WelcomeDialogTest, FirstStartShowsEnglishAndThePcsZone)
{
    AppSettings record;  // what a missing profile reads as
    auto dialog = open(&record);
    EXPECT_EQ(dialog->language(), Language::English);
    EXPECT_EQ(dialog->background(), Bitmap::WelcomeEnglish);
    EXPECT_EQ(dialog->windowTitle(), "Welcome Screen");
    EXPECT_EQ(combo(*dialog, "languageCombo")->currentIndex(), 0);
    EXPECT_EQ(combo(*dialog, "zoneCombo")->count(), 75);
    // A default record has zoneUnset set, so this row comes from zone_ and not from the record's
    // zoneRow.
    EXPECT_EQ(combo(*dialog, "zoneCombo")->currentIndex(), kChinaRow);
    EXPECT_FALSE(button(*dialog, "dstBox")->isChecked());
    EXPECT_FALSE(button(*dialog, "doNotShowBox")->isChecked());
}

TEST_F(WelcomeDialogTest, OpensWithTheRecordsChoices)
{
    AppSettings record;
    record.language = Language::Chinese;
    record.zoneRow = 10;
    // With the flag left set, row 10 would be passed over and the zone detected instead, giving
    // row 56.
    record.zoneUnset = false;
    record.dst = true;
    auto dialog = open(&record);
    EXPECT_EQ(dialog->language(), Language::Chinese);
    EXPECT_EQ(dialog->background(), Bitmap::WelcomeChinese);
    EXPECT_EQ(combo(*dialog, "languageCombo")->currentIndex(), 1);
    EXPECT_EQ(combo(*dialog, "zoneCombo")->currentIndex(), 10);
    EXPECT_EQ(combo(*dialog, "zoneCombo")->itemText(0), "(GMT-12:00) 日界线西");
    EXPECT_TRUE(button(*dialog, "dstBox")->isChecked());
}

TEST_F(WelcomeDialogTest, AnUnsetZoneIsDetectedWhateverRowTheRecordHolds)
{
    AppSettings record;
    record.zoneRow = 10;
    record.zoneUnset = true;
    auto dialog = open(&record);
    EXPECT_EQ(combo(*dialog, "zoneCombo")->currentIndex(), kChinaRow);
}

TEST_F(WelcomeDialogTest, SwitchingLanguageReskinsAtOnceAndReturnsToTheOpeningRow)
{
    AppSettings record;
    auto dialog = open(&record);
    auto* zones = combo(*dialog, "zoneCombo");
    // This pick is made to be lost: the language switch goes back to row 56, where the dialog
    // opened, not to row 20.
    pickComboItem(zones, 20);
    pickComboItem(combo(*dialog, "languageCombo"), 1);
    EXPECT_EQ(dialog->language(), Language::Chinese);
    EXPECT_EQ(dialog->background(), Bitmap::WelcomeChinese);
    // The pointer from before the switch is still in use, so the list has to be reworded in place,
    // with its 75 rows neither doubled nor dropped.
    EXPECT_EQ(zones->count(), 75);
    EXPECT_EQ(zones->itemText(kChinaRow), "(GMT+08:00) 北京，重庆，香港特别行政区，乌鲁木齐");
    EXPECT_EQ(zones->currentIndex(), kChinaRow);
    pickComboItem(combo(*dialog, "languageCombo"), 0);
    EXPECT_EQ(dialog->background(), Bitmap::WelcomeEnglish);
    EXPECT_EQ(zones->itemText(kChinaRow), "(GMT+08:00) Beijing, Chongqing, Hong Kong, Urumqi");
}

TEST_F(WelcomeDialogTest, OkWritesTheChoicesIntoTheRecord)
{
    AppSettings record;
    auto dialog = open(&record);
    // Language goes first because switching it resets the zone row. Picked after row 33, it would
    // leave 56 in the record.
    pickComboItem(combo(*dialog, "languageCombo"), 1);
    pickComboItem(combo(*dialog, "zoneCombo"), 33);
    click(button(*dialog, "dstBox"));
    // The box is the inverse of the field: ticked, it stores showWelcome as false.
    click(button(*dialog, "doNotShowBox"));
    click(button(*dialog, "okButton"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(record.language, Language::Chinese);
    EXPECT_EQ(record.zoneRow, 33);
    EXPECT_TRUE(record.dst);
    EXPECT_FALSE(record.showWelcome);
    EXPECT_TRUE(record.zoneUnset);  // left for the settings store to clear
}

TEST_F(WelcomeDialogTest, CheckBoxesClickedTwiceAreAsBefore)
{
    AppSettings record;
    auto dialog = open(&record);
    for (const char* box : {"dstBox", "doNotShowBox"}) {
        click(button(*dialog, box));
        click(button(*dialog, box));
    }
    click(button(*dialog, "okButton"));
    EXPECT_FALSE(record.dst);
    EXPECT_TRUE(record.showWelcome);
}

TEST_F(WelcomeDialogTest, CancelAndTheCloseCrossLeaveTheRecord)
{
    for (const char* closer : {"cancelButton", "closeButton"}) {
        AppSettings record;
        // Copied before the dialog opens, so that a write on opening, such as storing the detected
        // row 56, would show up as well as one on closing.
        const AppSettings before = record;
        auto dialog = open(&record);
        pickComboItem(combo(*dialog, "languageCombo"), 1);
        click(button(*dialog, "doNotShowBox"));
        click(button(*dialog, closer));
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << closer;
        EXPECT_EQ(record, before) << closer;
    }
}

TEST_F(WelcomeDialogTest, WithoutARecordItShowsDefaultsAndOkJustCloses)
{
    // With no record, the zone is still detected and OK has to skip the writing, yet report
    // Accepted.
    auto dialog = open(nullptr);
    EXPECT_EQ(dialog->language(), Language::English);
    EXPECT_EQ(combo(*dialog, "zoneCombo")->currentIndex(), kChinaRow);
    click(button(*dialog, "okButton"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(WelcomeDialogTest, DraggingItsBackgroundMovesIt)
{
    AppSettings record;
    auto dialog = open(&record);
    const QPoint before = dialog->pos();
    // The two offsets differ in sign and size, so swapped axes or a reversed direction would fail.
    test::dragBy(dialog.get(), QPoint(200, 20), QPoint(-40, 25));
    EXPECT_EQ(dialog->pos(), before + QPoint(-40, 25));
}

}  // namespace
}  // namespace velunor
