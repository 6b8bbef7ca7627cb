// The first-run dialog: what it shows for a record, the language switch, and what OK, Cancel and
// the close cross leave in the record.
#include "support/FakePlatform.h"
#include "SettingsTestSupport.h"
#include "ui/controls/CMyBitmapButton.h"
#include "ui/controls/CMyBitmapCombobox.h"
#include "ui/settings/CWelcomeDlg.h"

namespace velunor {
namespace {

using test::Click;
using test::PickComboItem;

// Both the detection checks and the text checks use this index: row 56 has to be the one picked
// for zone_ and the one reading Beijing, in either language.
constexpr int kChinaRow = 56;

class WelcomeDlgTest : public ::testing::Test {
protected:
    // The unique_ptr keeps the dialog alive after OK or Cancel has closed it, which is what lets
    // the tests read result() and the texts after the click.
    std::unique_ptr<CWelcomeDlg> Open(tAppSettings* record)
    {
        auto dialog = std::make_unique<CWelcomeDlg>(record, nullptr, zone_);
        dialog->show();
        return dialog;
    }
    // The lookup needs both the object name and the class to match and returns null otherwise, so
    // renaming a control in the dialog means changing the strings here.
    static CMyBitmapCombobox* Combo(CWelcomeDlg& dialog, const char* name)
    {
        return dialog.findChild<CMyBitmapCombobox*>(name);
    }
    static CMyBitmapButton* Button(CWelcomeDlg& dialog, const char* name)
    {
        return dialog.findChild<CMyBitmapButton*>(name);
    }

    test::FixedZone zone_{-480, "China Standard Time"};
};

TEST_F(WelcomeDlgTest, FirstStartShowsEnglishAndThePcsZone)
{
    tAppSettings record;  // what a missing profile reads as
    auto dialog = Open(&record);
    EXPECT_EQ(dialog->Language(), 0);
    // Background and language numbers run in opposite directions: language 0 goes with 170 and
    // language 1 with 169.
    EXPECT_EQ(dialog->BackgroundId(), 170);
    EXPECT_EQ(dialog->windowTitle(), "Welcome Screen");
    EXPECT_EQ(Combo(*dialog, "languageCombo")->currentIndex(), 0);
    EXPECT_EQ(Combo(*dialog, "zoneCombo")->count(), 75);
    EXPECT_EQ(Combo(*dialog, "zoneCombo")->currentIndex(), kChinaRow);
    EXPECT_FALSE(Button(*dialog, "dstBox")->IsChecked());
    EXPECT_FALSE(Button(*dialog, "doNotShowBox")->IsChecked());
}

TEST_F(WelcomeDlgTest, OpensWithTheRecordsChoices)
{
    tAppSettings record;
    // Each value differs from the default record's, so a control that ignored the record would be
    // noticed.
    record.nSelLanguageIndex = 1;
    record.nSelTimeZoneIndex = 10;
    // Needed for row 10 to count: while this flag is set the stored row is ignored in favour of
    // the detected one.
    record.bTimeZoneUnset = false;
    record.bDST = true;
    auto dialog = Open(&record);
    EXPECT_EQ(dialog->Language(), 1);
    EXPECT_EQ(dialog->BackgroundId(), 169);
    EXPECT_EQ(Combo(*dialog, "languageCombo")->currentIndex(), 1);
    EXPECT_EQ(Combo(*dialog, "zoneCombo")->currentIndex(), 10);
    EXPECT_EQ(Combo(*dialog, "zoneCombo")->itemText(0), "(GMT-12:00) 日界线西");
    EXPECT_TRUE(Button(*dialog, "dstBox")->IsChecked());
}

TEST_F(WelcomeDlgTest, AnUnsetZoneIsDetectedWhateverRowTheRecordHolds)
{
    tAppSettings record;
    // Row 10 is a valid choice, so only the flag below can explain the dialog opening on row 56.
    record.nSelTimeZoneIndex = 10;
    record.bTimeZoneUnset = true;
    auto dialog = Open(&record);
    EXPECT_EQ(Combo(*dialog, "zoneCombo")->currentIndex(), kChinaRow);
}

TEST_F(WelcomeDlgTest, SwitchingLanguageReskinsAtOnceAndReturnsToTheOpeningRow)
{
    tAppSettings record;
    auto dialog = Open(&record);
    auto* zones = Combo(*dialog, "zoneCombo");
    // Moves off the opening row first. Without this the later check for row 56 would pass even if
    // the switch left the selection alone.
    PickComboItem(zones, 20);
    PickComboItem(Combo(*dialog, "languageCombo"), 1);
    EXPECT_EQ(dialog->Language(), 1);
    EXPECT_EQ(dialog->BackgroundId(), 169);
    EXPECT_EQ(zones->count(), 75);
    EXPECT_EQ(zones->itemText(kChinaRow), "(GMT+08:00) 北京，重庆，香港特别行政区，乌鲁木齐");
    EXPECT_EQ(zones->currentIndex(), kChinaRow);
    // Switching back shows that the rewording works in both directions on the same open dialog.
    PickComboItem(Combo(*dialog, "languageCombo"), 0);
    EXPECT_EQ(dialog->BackgroundId(), 170);
    EXPECT_EQ(zones->itemText(kChinaRow), "(GMT+08:00) Beijing, Chongqing, Hong Kong, Urumqi");
}

TEST_F(WelcomeDlgTest, OkWritesTheChoicesIntoTheRecord)
{
    tAppSettings record;
    auto dialog = Open(&record);
    // The order matters: a language switch puts the zone back on its opening row, so a row 33
    // picked earlier would be stored as 56.
    PickComboItem(Combo(*dialog, "languageCombo"), 1);
    PickComboItem(Combo(*dialog, "zoneCombo"), 33);
    Click(Button(*dialog, "dstBox"));
    Click(Button(*dialog, "doNotShowBox"));
    Click(Button(*dialog, "okButton"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(record.nSelLanguageIndex, 1);
    EXPECT_EQ(record.nSelTimeZoneIndex, 33);
    EXPECT_TRUE(record.bDST);
    // Ticking "do not show" clears the flag, so the stored value is the opposite of the box.
    EXPECT_FALSE(record.bWelcomeScreen);
    EXPECT_TRUE(record.bTimeZoneUnset);  // left for the profile round trip to clear
}

TEST_F(WelcomeDlgTest, CheckBoxesClickedTwiceAreAsBefore)
{
    tAppSettings record;
    auto dialog = Open(&record);
    // Both boxes start clear, so each goes off, on, off. The record then keeps its defaults: bDST
    // false and bWelcomeScreen true.
    for (const char* box : {"dstBox", "doNotShowBox"}) {
        Click(Button(*dialog, box));
        Click(Button(*dialog, box));
    }
    Click(Button(*dialog, "okButton"));
    EXPECT_FALSE(record.bDST);
    EXPECT_TRUE(record.bWelcomeScreen);
}

TEST_F(WelcomeDlgTest, CancelAndTheCloseCrossLeaveTheRecord)
{
    for (const char* button : {"cancelButton", "closeButton"}) {
        tAppSettings record;
        // Taken before opening, so the comparison also covers anything written while the dialog is
        // built. The detected zone row must not reach the record without OK.
        const tAppSettings before = record;
        auto dialog = Open(&record);
        // The switch takes effect on screen at once, so this checks that the record waits for OK
        // even when the dialog has already changed.
        PickComboItem(Combo(*dialog, "languageCombo"), 1);
        Click(Button(*dialog, "doNotShowBox"));
        Click(Button(*dialog, button));
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << button;
        EXPECT_EQ(record, before) << button;
    }
}

TEST_F(WelcomeDlgTest, WithoutARecordItShowsDefaultsAndOkJustCloses)
{
    // A null record still gives language 0 and the detected row, and OK has nothing to write to
    // but must end as Accepted.
    auto dialog = Open(nullptr);
    EXPECT_EQ(dialog->Language(), 0);
    EXPECT_EQ(Combo(*dialog, "zoneCombo")->currentIndex(), kChinaRow);
    Click(Button(*dialog, "okButton"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(WelcomeDlgTest, DraggingItsBackgroundMovesIt)
{
    tAppSettings record;
    auto dialog = Open(&record);
    const QPoint before = dialog->pos();
    // Left by 40 and down by 25: unequal amounts with opposite signs tell a mixed-up axis or sign
    // apart from a correct move.
    test::DragBy(dialog.get(), QPoint(200, 20), QPoint(-40, 25));
    EXPECT_EQ(dialog->pos(), before + QPoint(-40, 25));
}

}  // namespace
}  // namespace velunor
