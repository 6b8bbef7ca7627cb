// The settings dialog: opening from the profile, tabs and their buttons, the language choice,
// Restore, OK and Cancel, the title, the move for hand adjustment and dragging.
#include "support/FakePlatform.h"
#include "SettingsTestSupport.h"
#include "app/ProfileFile.h"
#include "platform/BitmapResources.h"
#include "platform/Messages.h"
#include "ui/controls/CMyBitmapButton.h"
#include "ui/controls/CMyBitmapCombobox.h"
#include "ui/controls/CMyBitmapTabCtrl.h"
#include "ui/settings/CSettingDlg.h"
#include "ui/settings/CSettingLanguage.h"
#include "ui/settings/CSettingTimezone.h"

#include <QImage>
#include <QLineEdit>

namespace velunor {
namespace {

using test::Click;
using test::PickComboItem;

constexpr int kChinaRow = 56;  // "China Standard Time", what the fixed zone below detects

// Opens the dialog over an owner window of known place, with a recorder in place of the main
// window and a fixed PC zone, so position, messages and zone detection are predictable. A test
// puts its starting record in the profile with Store, opens the dialog, and reads the profile
// again after its clicks.
class SettingDlgTest : public test::TempProfileTest {
protected:
    void SetUp() override
    {
        TempProfileTest::SetUp();
        owner_.setGeometry(100, 120, 650, 630);
    }

    // show() returns at once where exec() would wait, so the test can go on clicking and read
    // result() afterwards. A test's Store call has to come before this, because the dialog starts
    // from the profile.
    std::unique_ptr<CSettingDlg> OpenDialog()
    {
        auto dialog = std::make_unique<CSettingDlg>(&owner_, &mainWindow_, zone_);
        dialog->show();
        return dialog;
    }
    // An ASSERT in a helper ends only the helper, so after a failed switch the calling test still
    // runs on.
    static void ChooseTab(CSettingDlg& dialog, int tab)
    {
        auto* tabs = dialog.findChild<CMyBitmapTabCtrl*>("tabCtrl");
        Click(tabs, tabs->GetItemRect(tab).center());
        ASSERT_EQ(tabs->GetCurSel(), tab);
    }
    static CMyBitmapButton* Button(CSettingDlg& dialog, const char* name)
    {
        return dialog.findChild<CMyBitmapButton*>(name);
    }
    // Finds the page first and searches inside it, so a combobox name need be unique only within
    // its page.
    static CMyBitmapCombobox* Combo(CSettingDlg& dialog, const char* page, const char* name)
    {
        return dialog.findChild<QWidget*>(page)->findChild<CMyBitmapCombobox*>(name);
    }

    QWidget owner_;
    test::RecordingMessageTarget mainWindow_;
    test::FixedZone zone_{-480, "China Standard Time"};
};

TEST_F(SettingDlgTest, OpensCentredOverItsOwnerOnTheZonePage)
{
    auto dialog = OpenDialog();
    const QRect owner = owner_.frameGeometry();
    // For the owner set up above, without a frame, this is 100 + (650 - 440) / 2 = 205 and 120 +
    // (630 - 277) / 2 = 296, the half rounded down.
    EXPECT_EQ(dialog->pos(), QPoint(owner.left() + (owner.width() - 440) / 2, owner.top() + (owner.height() - 277) / 2));
    EXPECT_EQ(dialog->size(), QSize(440, 277));
    EXPECT_TRUE(dialog->findChild<QWidget*>("timezonePage")->isVisible());
    EXPECT_FALSE(dialog->findChild<QWidget*>("ntpServerPage")->isVisible());
    EXPECT_FALSE(Button(*dialog, "restoreButton")->isVisible());
    EXPECT_TRUE(Button(*dialog, "okButton")->isVisible());
}

TEST_F(SettingDlgTest, OpensInTheStoredLanguage)
{
    struct Case {
        int language;
        int background;
        int zonePage;
        int languageItem;
        QString firstZone;
    };
    const Case cases[] = {
        {0, 180, 198, 0, "(GMT-12:00) International Date Line West"},
        {1, 179, 197, 1, "(GMT-12:00) 日界线西"},
    };
    for (const Case& c : cases) {
        tAppSettings stored;
        stored.nSelLanguageIndex = c.language;
        Store(stored);
        auto dialog = OpenDialog();
        EXPECT_EQ(dialog->BackgroundId(), c.background);
        EXPECT_EQ(dialog->findChild<CSettingTimezone*>("timezonePage")->BackgroundId(), c.zonePage);
        EXPECT_EQ(Combo(*dialog, "languagePage", "languageCombo")->currentIndex(), c.languageItem);
        auto* zones = Combo(*dialog, "timezonePage", "zoneCombo");
        // The row count and the detected row are the same in both languages; the labels alone
        // differ, so a stored row number survives a language change.
        EXPECT_EQ(zones->count(), 75);
        EXPECT_EQ(zones->itemText(0), c.firstZone);
        // No stored row: the PC's zone is detected.
        EXPECT_EQ(zones->currentIndex(), kChinaRow);
    }
}

TEST_F(SettingDlgTest, TabsShowTheirPageAndButtonsAndTheHandTabMovesTheDialogOnce)
{
    auto dialog = OpenDialog();
    const QPoint opened = dialog->pos();
    struct Case {
        int tab;
        const char* page;
        bool restore;
        bool okCancel;
    };
    // The order counts: two tabs come before the hand tab and two after it, which shows the dialog
    // staying at its new place, and the server page is visited on both sides of the move.
    const Case cases[] = {
        {1, "ntpServerPage", true, true},
        {2, "languagePage", false, true},
        {3, "adjustHandsPage", false, false},
        {0, "timezonePage", false, true},
        {1, "ntpServerPage", true, true},
    };
    bool movedForHands = false;
    for (const Case& c : cases) {
        ChooseTab(*dialog, c.tab);
        // Latches at the first visit to tab 3, so the expected place stays the moved one on the
        // later tabs.
        movedForHands = movedForHands || c.tab == 3;
        for (const char* page : {"timezonePage", "ntpServerPage", "languagePage", "adjustHandsPage"})
            EXPECT_EQ(dialog->findChild<QWidget*>(page)->isVisible(), std::string(page) == c.page) << c.tab;
        EXPECT_EQ(Button(*dialog, "restoreButton")->isVisible(), c.restore) << c.tab;
        EXPECT_EQ(Button(*dialog, "okButton")->isVisible(), c.okCancel) << c.tab;
        EXPECT_EQ(Button(*dialog, "cancelButton")->isVisible(), c.okCancel) << c.tab;
        EXPECT_EQ(dialog->pos(), movedForHands ? owner_.frameGeometry().topLeft() + QPoint(300, 260) : opened) << c.tab;
    }
}

TEST_F(SettingDlgTest, ChosenLanguageWaitsForOkAndIsThenStored)
{
    struct Case {
        int opened;
        int picked;
        int backgroundBefore;
        int backgroundAfter;
    };
    for (const Case& c : {Case{0, 1, 180, 179}, Case{1, 0, 179, 180}}) {
        tAppSettings stored;
        stored.nSelLanguageIndex = c.opened;
        Store(stored);
        auto dialog = OpenDialog();
        ChooseTab(*dialog, 2);
        PickComboItem(Combo(*dialog, "languagePage", "languageCombo"), c.picked);
        QCoreApplication::processEvents();  // the choice is posted
        // The pick has reached the dialog's working record, which is separate from the profile and
        // from the look on screen.
        EXPECT_EQ(dialog->Settings().nSelLanguageIndex, c.picked);
        // Nothing is re-skinned and nothing stored before OK.
        EXPECT_EQ(dialog->BackgroundId(), c.backgroundBefore);
        EXPECT_EQ(StoredSettings().nSelLanguageIndex, c.opened);

        Click(Button(*dialog, "okButton"));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // The dialog object still exists after it has closed, as the unique_ptr owns it, so its
        // new background can be asked for.
        EXPECT_EQ(dialog->BackgroundId(), c.backgroundAfter);
        EXPECT_EQ(StoredSettings().nSelLanguageIndex, c.picked);
    }
}

TEST_F(SettingDlgTest, CancelAndTheCloseCrossStoreNothing)
{
    tAppSettings stored;
    stored.nSelTimeZoneIndex = 12;
    stored.bTimeZoneUnset = false;
    Store(stored);
    // Both rounds start from the same stored record without storing it again, which works because
    // the first round must have left the profile unchanged.
    for (const char* button : {"cancelButton", "closeButton"}) {
        auto dialog = OpenDialog();
        ChooseTab(*dialog, 2);
        PickComboItem(Combo(*dialog, "languagePage", "languageCombo"), 1);
        QCoreApplication::processEvents();
        ChooseTab(*dialog, 0);
        Click(dialog->findChild<QWidget*>("timezonePage")->findChild<CMyBitmapButton*>("dstBox"));
        Click(Button(*dialog, button));
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << button;
        // The whole record is compared, so a changed zone, language or daylight saving value would
        // each show.
        EXPECT_EQ(StoredSettings(), stored) << button;
    }
}

TEST_F(SettingDlgTest, RestoreThenOkStoresNoServerAndTheDefaultTableButKeepsTheOldListText)
{
    tAppSettings stored;
    stored.bDefualtServers = false;
    stored.strServers = "a.example;b.example";
    stored.nSelNTPServerIndex = 1;
    Store(stored);
    auto dialog = OpenDialog();
    ChooseTab(*dialog, 1);
    Click(Button(*dialog, "restoreButton"));
    Click(Button(*dialog, "okButton"));

    const tAppSettings read = StoredSettings();
    EXPECT_TRUE(read.bDefualtServers);
    // No row is stored: Restore followed by OK leaves the profile without a chosen server.
    EXPECT_EQ(read.nSelNTPServerIndex, -1);
    const auto profile = ProfileFile::Load(IniPath());
    ASSERT_TRUE(profile.has_value());
    // The key is read from the file directly to show that the old text is still there, although
    // the flag now selects the default table.
    EXPECT_EQ(profile->Get("Velunor", "strServers"), "a.example;b.example");
}

TEST_F(SettingDlgTest, OkStoresTheZoneAndDaylightSavingShown)
{
    tAppSettings stored;
    stored.nSelTimeZoneIndex = 30;
    stored.bTimeZoneUnset = false;
    Store(stored);
    auto dialog = OpenDialog();
    PickComboItem(Combo(*dialog, "timezonePage", "zoneCombo"), 40);
    auto* dst = dialog->findChild<QWidget*>("timezonePage")->findChild<CMyBitmapButton*>("dstBox");
    // Three clicks give on, off, on, so a box that started clear ends up ticked.
    Click(dst);
    Click(dst);
    Click(dst);
    Click(Button(*dialog, "okButton"));
    const tAppSettings read = StoredSettings();
    EXPECT_EQ(read.nSelTimeZoneIndex, 40);
    EXPECT_TRUE(read.bDST);
}

TEST_F(SettingDlgTest, LanguageChangeRelabelsZonesAndSelectsTheStoredRow)
{
    tAppSettings stored;
    stored.nSelTimeZoneIndex = 10;
    stored.bTimeZoneUnset = false;
    Store(stored);
    auto dialog = OpenDialog();
    auto* zones = Combo(*dialog, "timezonePage", "zoneCombo");
    ASSERT_EQ(zones->currentIndex(), 10);
    // Row 33 is picked but not confirmed. Changing the language selects from the record again, so
    // row 10 returns.
    PickComboItem(zones, 33);
    dialog->ApplyLanguage(1);
    EXPECT_EQ(zones->count(), 75);
    EXPECT_EQ(zones->currentIndex(), 10);
    EXPECT_EQ(zones->itemText(0), "(GMT-12:00) 日界线西");
}

TEST_F(SettingDlgTest, StoredZoneOutOfRangeIsDetectedAgain)
{
    // With 75 rows the valid ones are 0 to 74, so 75 is the first past the end. bTimeZoneUnset is
    // false, which shows that a bad row alone is enough to trigger the detection.
    for (int storedRow : {65535, 75, -1}) {
        tAppSettings stored;
        stored.nSelTimeZoneIndex = storedRow;
        stored.bTimeZoneUnset = false;
        Store(stored);
        auto dialog = OpenDialog();
        EXPECT_EQ(Combo(*dialog, "timezonePage", "zoneCombo")->currentIndex(), kChinaRow) << storedRow;
    }
}

TEST_F(SettingDlgTest, HandTabSendsItsRequestToTheMainWindow)
{
    auto dialog = OpenDialog();
    ChooseTab(*dialog, 3);
    Click(dialog->findChild<QWidget*>("adjustHandsPage")->findChild<CMyBitmapButton*>("calibrateButton"));
    ASSERT_EQ(mainWindow_.Numbers(), std::vector<uint32_t>{WM_ADJUST_HANDS});
    // The message carries the address of a SYSTEMTIME in wParam, and the dialog is kept open while
    // it is read. The hour 12 is what the untouched hour field shows.
    const auto* handTime = reinterpret_cast<const SYSTEMTIME*>(mainWindow_.Messages()[0].wParam);
    EXPECT_EQ(handTime->wHour, 12);
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

TEST_F(SettingDlgTest, SwitchingToTheHandTabLeavesItsFieldsAsTheyStand)
{
    auto dialog = OpenDialog();
    dialog->activateWindow();
    // A widget gets the keyboard focus only in an active window, so without this wait the setFocus
    // below might have no effect and the test would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // Hiding a focused widget makes Qt pass the focus on to another one, and switching tabs hides
    // this combobox.
    Combo(*dialog, "timezonePage", "zoneCombo")->setFocus();
    ChooseTab(*dialog, 3);
    // Entering a field empties it, so the page switch must not hand the focus to one.
    auto* page = dialog->findChild<QWidget*>("adjustHandsPage");
    for (const char* field : {"hourEdit", "minuteEdit", "secondEdit"})
        EXPECT_EQ(page->findChild<QLineEdit*>(field)->text(), field == std::string("hourEdit") ? "12" : "00") << field;
}

TEST_F(SettingDlgTest, TitleNamesTheMakerAndVersion)
{
    EXPECT_EQ(CSettingDlg::TitleText(0), "(ORVEL V5.01)");
    EXPECT_EQ(CSettingDlg::TitleText(1), "(ORVELzizi V5.01)");
    // Index 2, beyond the two languages, gets the same title as language 0.
    EXPECT_EQ(CSettingDlg::TitleText(2), "(ORVEL V5.01)");
}

// The leftmost column of the title band where the dialog differs from its bare picture.
int TitleStart(CSettingDlg& dialog, int backgroundId)
{
    // Both images are brought to one pixel format, so that equal colours compare equal whatever
    // format each came in.
    const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage bare = LoadBitmapResource(backgroundId).convertToFormat(QImage::Format_RGB32);
    // Columns are the outer loop, so the first difference found is the leftmost one, whatever its
    // height. A result of -1 means the band matches the bare picture, and it fails the caller's
    // lower bound.
    for (int x = 0; x < 400; ++x) {
        for (int y = 5; y < 35; ++y) {
            if (shown.pixel(x, y) != bare.pixel(x, y))
                return x;
        }
    }
    return -1;
}

TEST_F(SettingDlgTest, TitleStartsFurtherLeftInChinese)
{
    struct Case {
        int language;
        int background;
        int left;
    };
    for (const Case& c : {Case{0, 180, 100}, Case{1, 179, 70}}) {
        tAppSettings stored;
        stored.nSelLanguageIndex = c.language;
        Store(stored);
        auto dialog = OpenDialog();
        const int start = TitleStart(*dialog, c.background);
        // The first painted column may lie a little to the right of where the text starts, so up
        // to 3 pixels are allowed: 100 to 103 or 70 to 73.
        EXPECT_GE(start, c.left) << c.language;
        EXPECT_LE(start, c.left + 3) << c.language;
    }
}

TEST_F(SettingDlgTest, DraggingAFreePointMovesTheDialog)
{
    auto dialog = OpenDialog();
    const QPoint before = dialog->pos();
    // The press lands near the lower left corner of the 440 by 277 dialog, and the dialog must
    // follow the pointer by exactly the distance dragged.
    test::DragBy(dialog.get(), QPoint(20, 260), QPoint(35, -12));
    EXPECT_EQ(dialog->pos(), before + QPoint(35, -12));
}

}  // namespace
}  // namespace velunor
