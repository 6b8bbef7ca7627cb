// The settings dialog: opening from the profile, tabs and their buttons, the language choice,
// Restore, OK and Cancel, the title, the move for hand adjustment and dragging.
#include "support/FakePlatform.h"
#include "SettingsDialogFixture.h"
#include "core/settings/ProfileFile.h"
#include "platform/BitmapResources.h"
#include "core/settings/SettingsStore.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedComboBox.h"
#include "gui/skin/SkinnedTabBar.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/settings/LanguagePage.h"
#include "gui/settings/TimeZonePage.h"
#include "support/TestBitmaps.h"

#include <QImage>
#include <QLineEdit>

namespace velunor {
namespace {

using test::click;
using test::pickComboItem;

// A zero-based row among the 75 in the zone list. Tests expect it when the profile holds no row or
// one outside the list.
constexpr int kChinaRow = 56;  // "China Standard Time", what the fixture's zone detects

// Most tests follow one path: store() writes the profile, openDialog() loads it, clicks change the
// dialog, and OK emits accepted, on which the fixture hands the settings to its store.
// storedSettings() then reads the file again, so the check covers what was really written and not
// what the dialog remembers.
class SettingsDialogTest : public test::SettingsDialogFixture {
protected:
    // Call store() first, because the profile is read here and later changes to the file do not
    // reach the open dialog.
    std::unique_ptr<SettingsDialog> openDialog()
    {
        auto dialog = makeDialog();
        dialog->show();
        return dialog;
    }
    // Clicks the middle of the tab as a user would, then checks that the bar followed. A failed
    // ASSERT leaves only this helper, not the test that called it, so the caller carries on with
    // the old tab.
    static void chooseTab(SettingsDialog& dialog, int tab)
    {
        auto* tabs = dialog.findChild<SkinnedTabBar*>("tabCtrl");
        click(tabs, tabs->tabRect(tab).center());
        ASSERT_EQ(tabs->currentIndex(), tab);
    }
    // Searches the whole dialog at any depth and gives null when no skinned button has that name.
    static SkinnedButton* button(SettingsDialog& dialog, const char* name)
    {
        return dialog.findChild<SkinnedButton*>(name);
    }
    // The search starts at the named page, so a control of the same name elsewhere in the dialog
    // cannot be picked up. The page itself must exist, since its pointer is used at once.
    static SkinnedComboBox* combo(SettingsDialog& dialog, const char* page, const char* name)
    {
        return dialog.findChild<QWidget*>(page)->findChild<SkinnedComboBox*>(name);
    }

};

TEST_F(SettingsDialogTest, OpensCentredOverItsOwnerOnTheZonePage)
{
    auto dialog = openDialog();
    const QRect owner = owner_.frameGeometry();
    // The owner is 650 by 630 at (100, 120). If its frame adds nothing, the offsets are (650 -
    // 440) / 2 = 105 and (630 - 277) / 2 = 176, rounded down, which puts the dialog at (205, 296).
    EXPECT_EQ(dialog->pos(), QPoint(owner.left() + (owner.width() - 440) / 2, owner.top() + (owner.height() - 277) / 2));
    EXPECT_EQ(dialog->size(), QSize(440, 277));
    EXPECT_TRUE(dialog->findChild<QWidget*>("timezonePage")->isVisible());
    EXPECT_FALSE(dialog->findChild<QWidget*>("ntpServerPage")->isVisible());
    EXPECT_FALSE(button(*dialog, "restoreButton")->isVisible());
    EXPECT_TRUE(button(*dialog, "okButton")->isVisible());
}

TEST_F(SettingsDialogTest, OpensInTheStoredLanguage)
{
    struct Case {
        Language language;
        Bitmap background;
        Bitmap zonePage;
        int languageItem;
        QString firstZone;
    };
    const Case cases[] = {
        {Language::English, Bitmap::SettingsEnglish, Bitmap::TimeZonePageEnglish, 0, "(GMT-12:00) International Date Line West"},
        {Language::Chinese, Bitmap::SettingsChinese, Bitmap::TimeZonePageChinese, 1, "(GMT-12:00) 日界线西"},
    };
    for (const Case& c : cases) {
        // Only the language is set, so the zone stays as a new record has it and the check on the
        // detected row below covers both languages.
        AppSettings stored;
        stored.language = c.language;
        store(stored);
        auto dialog = openDialog();
        EXPECT_EQ(dialog->background(), c.background);
        EXPECT_EQ(dialog->findChild<TimeZonePage*>("timezonePage")->background(), c.zonePage);
        EXPECT_EQ(combo(*dialog, "languagePage", "languageCombo")->currentIndex(), c.languageItem);
        auto* zones = combo(*dialog, "timezonePage", "zoneCombo");
        EXPECT_EQ(zones->count(), 75);
        EXPECT_EQ(zones->itemText(0), c.firstZone);
        // No stored row: the PC's zone is detected.
        EXPECT_EQ(zones->currentIndex(), kChinaRow);
    }
}

// Checks three things after each tab click: which page is visible, which buttons stand under it,
// and where the dialog is.
TEST_F(SettingsDialogTest, TabsShowTheirPageAndButtonsAndTheHandTabMovesTheDialogOnce)
{
    auto dialog = openDialog();
    const QPoint opened = dialog->pos();
    struct Case {
        int tab;
        const char* page;
        bool restore;
        bool okCancel;
    };
    // The order matters. Two tabs come before the hand tab to show that the dialog stays put, and
    // two come after it to show that it neither returns nor moves a second time.
    const Case cases[] = {
        {1, "ntpServerPage", true, true},
        {2, "languagePage", false, true},
        {3, "adjustHandsPage", false, false},
        {0, "timezonePage", false, true},
        {1, "ntpServerPage", true, true},
    };
    bool movedForHands = false;
    for (const Case& c : cases) {
        chooseTab(*dialog, c.tab);
        // Once set, this stays set. The rows for tabs 1 and 2 expect the opening position; the
        // rows for 3, 0 and 1 expect the moved one.
        movedForHands = movedForHands || c.tab == 3;
        // Going through the four pages on each round also proves that the previous page was
        // hidden. Wrapping the name in std::string compares the text, not the addresses of two
        // literals.
        for (const char* page : {"timezonePage", "ntpServerPage", "languagePage", "adjustHandsPage"})
            EXPECT_EQ(dialog->findChild<QWidget*>(page)->isVisible(), std::string(page) == c.page) << c.tab;
        EXPECT_EQ(button(*dialog, "restoreButton")->isVisible(), c.restore) << c.tab;
        EXPECT_EQ(button(*dialog, "okButton")->isVisible(), c.okCancel) << c.tab;
        EXPECT_EQ(button(*dialog, "cancelButton")->isVisible(), c.okCancel) << c.tab;
        // The moved position is counted from the owner's frame, not from where the dialog stood:
        // an owner frame at (100, 120) gives (400, 380).
        EXPECT_EQ(dialog->pos(), movedForHands ? owner_.frameGeometry().topLeft() + QPoint(300, 260) : opened) << c.tab;
    }
}

TEST_F(SettingsDialogTest, ChosenLanguageWaitsForOkAndIsThenStored)
{
    struct Case {
        Language opened;
        Language picked;
        Bitmap backgroundBefore;
        Bitmap backgroundAfter;
    };
    // Both directions are tried, so neither language can pass merely by being the default.
    for (const Case& c : {Case{Language::English, Language::Chinese, Bitmap::SettingsEnglish, Bitmap::SettingsChinese},
                          Case{Language::Chinese, Language::English, Bitmap::SettingsChinese, Bitmap::SettingsEnglish}}) {
        AppSettings stored;
        stored.language = c.opened;
        store(stored);
        auto dialog = openDialog();
        chooseTab(*dialog, 2);
        pickComboItem(combo(*dialog, "languagePage", "languageCombo"), c.picked == Language::Chinese ? 1 : 0);
        // The dialog already reports the pending choice here, while its background and the file
        // still hold the old language.
        EXPECT_EQ(dialog->settings().language, c.picked);
        // Nothing is re-skinned and nothing stored before OK.
        EXPECT_EQ(dialog->background(), c.backgroundBefore);
        EXPECT_EQ(storedSettings().language, c.opened);

        // Closing the dialog does not destroy it, as the test owns it through the unique_ptr. Its
        // result and new background can therefore still be read afterwards.
        click(button(*dialog, "okButton"));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->background(), c.backgroundAfter);
        EXPECT_EQ(storedSettings().language, c.picked);
    }
}

TEST_F(SettingsDialogTest, CancelAndTheCloseCrossStoreNothing)
{
    AppSettings stored;
    // A definite row with zoneUnset cleared makes the profile hold a real zone choice, which the
    // comparison at the end must find unchanged.
    stored.zoneRow = 12;
    stored.zoneUnset = false;
    store(stored);
    for (const char* closer : {"cancelButton", "closeButton"}) {
        auto dialog = openDialog();
        chooseTab(*dialog, 2);
        pickComboItem(combo(*dialog, "languagePage", "languageCombo"), 1);
        // Lets events queued by the language pick run before the page is switched.
        QCoreApplication::processEvents();
        chooseTab(*dialog, 0);
        click(dialog->findChild<QWidget*>("timezonePage")->findChild<SkinnedButton*>("dstBox"));
        click(button(*dialog, closer));
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << closer;
        // Compares the whole record, so a change to any compared field would show, not just to the
        // language or the daylight saving box touched above.
        EXPECT_EQ(storedSettings(), stored) << closer;
    }
}

TEST_F(SettingsDialogTest, RestoreThenOkStoresNoServerAndTheDefaultTableButKeepsTheOldListText)
{
    AppSettings stored;
    stored.defaultServers = false;
    stored.userServers = "a.example;b.example";
    // The index is zero-based and selects "b.example". After Restore and OK it must read -1,
    // meaning that no server is selected.
    stored.serverIndex = 1;
    store(stored);
    auto dialog = openDialog();
    chooseTab(*dialog, 1);
    click(button(*dialog, "restoreButton"));
    click(button(*dialog, "okButton"));

    const AppSettings read = storedSettings();
    EXPECT_TRUE(read.defaultServers);
    EXPECT_EQ(read.serverIndex, -1);
    // Reads the raw key, because the point is the text left in the file even though the default
    // table is now in use. The ASSERT guards the optional before it is dereferenced.
    const auto profile = ProfileFile::load(iniPath());
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->get("Velunor", "strServers"), "a.example;b.example");
}

TEST_F(SettingsDialogTest, OkStoresTheZoneAndDaylightSavingShown)
{
    AppSettings stored;
    stored.zoneRow = 30;
    stored.zoneUnset = false;
    store(stored);
    auto dialog = openDialog();
    pickComboItem(combo(*dialog, "timezonePage", "zoneCombo"), 40);
    auto* dst = dialog->findChild<QWidget*>("timezonePage")->findChild<SkinnedButton*>("dstBox");
    // Three clicks on a box that starts unchecked give on, off, on. A box that ignored repeated
    // clicks or toggled twice for one of them would end differently.
    click(dst);
    click(dst);
    click(dst);
    click(button(*dialog, "okButton"));
    const AppSettings read = storedSettings();
    EXPECT_EQ(read.zoneRow, 40);
    EXPECT_TRUE(read.dst);
}

TEST_F(SettingsDialogTest, LanguageChangeRelabelsZonesAndSelectsTheStoredRow)
{
    AppSettings stored;
    stored.zoneRow = 10;
    stored.zoneUnset = false;
    store(stored);
    auto dialog = openDialog();
    auto* zones = combo(*dialog, "timezonePage", "zoneCombo");
    ASSERT_EQ(zones->currentIndex(), 10);
    // This pick is never confirmed with OK. Relabelling the list goes back to the stored row 10,
    // so the unsaved 33 is dropped.
    pickComboItem(zones, 33);
    dialog->applyLanguage(Language::Chinese);
    EXPECT_EQ(zones->count(), 75);
    EXPECT_EQ(zones->currentIndex(), 10);
    EXPECT_EQ(zones->itemText(0), "(GMT-12:00) 日界线西");
}

TEST_F(SettingsDialogTest, StoredZoneOutOfRangeIsDetectedAgain)
{
    // Valid rows run from 0 to 74, so 75 is the first one past the end and -1 the first one before
    // the start.
    for (int storedRow : {65535, 75, -1}) {
        AppSettings stored;
        stored.zoneRow = storedRow;
        // The flag says that a row is stored, so the row has to be turned down for its own value
        // and not because the zone is marked unset.
        stored.zoneUnset = false;
        store(stored);
        auto dialog = openDialog();
        EXPECT_EQ(combo(*dialog, "timezonePage", "zoneCombo")->currentIndex(), kChinaRow) << storedRow;
    }
}

TEST_F(SettingsDialogTest, HandTabSendsItsRequestToTheMainWindow)
{
    auto dialog = openDialog();
    chooseTab(*dialog, 3);
    click(dialog->findChild<QWidget*>("adjustHandsPage")->findChild<SkinnedButton*>("calibrateButton"));
    // Exactly one frame is expected, with the values the fields open on. The extra parentheses
    // keep the preprocessor from splitting the macro's argument at the commas inside the braces.
    EXPECT_EQ(handFrames_, std::vector<HandPositions>{(HandPositions{12, 0, 0})});
    // No profile was stored and OK was not clicked, so neither opening the dialog nor the
    // calibrate button may create the file.
    EXPECT_FALSE(std::filesystem::exists(iniPath()));
}

TEST_F(SettingsDialogTest, SwitchingToTheHandTabLeavesItsFieldsAsTheyStand)
{
    auto dialog = openDialog();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // The focus is placed on a control that the switch will hide. Qt then looks for another widget
    // to focus, which could be one of the hand fields.
    combo(*dialog, "timezonePage", "zoneCombo")->setFocus();
    chooseTab(*dialog, 3);
    // Entering a field empties it, so the page switch must not hand the focus to one.
    auto* page = dialog->findChild<QWidget*>("adjustHandsPage");
    // The hour opens as "12" and the other two as "00"; an emptied field would read as an empty
    // string.
    for (const char* field : {"hourEdit", "minuteEdit", "secondEdit"})
        EXPECT_EQ(page->findChild<QLineEdit*>(field)->text(), field == std::string("hourEdit") ? "12" : "00") << field;
}

// Every page shows whole: the hand page's clock keeps its bezel.
TEST_F(SettingsDialogTest, EveryPageIsShownWhole)
{
    auto dialog = openDialog();
    for (int tab = 0; tab < 4; ++tab) {
        chooseTab(*dialog, tab);
        for (const char* name : {"timezonePage", "ntpServerPage", "languagePage", "adjustHandsPage"}) {
            auto* page = dialog->findChild<QWidget*>(name);
            if (page->isVisible()) {
                // visibleRegion() leaves out whatever the parent clips or another widget covers,
                // so a page cut off at an edge gives a smaller rectangle than its own. Hidden
                // pages have an empty region and are skipped.
                EXPECT_EQ(page->visibleRegion().boundingRect(), page->rect()) << name;
            }
        }
    }
}

TEST_F(SettingsDialogTest, TitleNamesTheMakerAndVersion)
{
    EXPECT_EQ(SettingsDialog::titleText(Language::English), "(ORVEL V5.01)");
    EXPECT_EQ(SettingsDialog::titleText(Language::Chinese), "(ORVELzizi V5.01)");
}

// The leftmost column of the title band where the dialog differs from its bare picture.
int titleStart(SettingsDialog& dialog, Bitmap background)
{
    // Both images are brought to the same 32-bit format, so that equal colours give equal pixel
    // values.
    const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage bare = loadBitmapResource(background).convertToFormat(QImage::Format_RGB32);
    // Scans column by column from the left and, within a column, rows 5 to 34. The first
    // difference found is therefore the leftmost one. The limits lie inside the 440 by 277 dialog.
    for (int x = 0; x < 400; ++x) {
        for (int y = 5; y < 35; ++y) {
            if (shown.pixel(x, y) != bare.pixel(x, y))
                return x;
        }
    }
    // No difference means no title was drawn. The caller's lower bound then fails, since -1 is
    // below both 70 and 100.
    return -1;
}

TEST_F(SettingsDialogTest, TitleStartsFurtherLeftInChinese)
{
    struct Case {
        Language language;
        Bitmap background;
        int left;
    };
    for (const Case& c : {Case{Language::English, Bitmap::SettingsEnglish, 100}, Case{Language::Chinese, Bitmap::SettingsChinese, 70}}) {
        AppSettings stored;
        stored.language = c.language;
        store(stored);
        auto dialog = openDialog();
        const int start = titleStart(*dialog, c.background);
        // With the bound below, the title may start in columns 100 to 103 in English and 70 to 73
        // in Chinese.
        EXPECT_GE(start, c.left) << static_cast<int>(c.language);
        EXPECT_LE(start, c.left + 3) << static_cast<int>(c.language);
    }
}

TEST_F(SettingsDialogTest, DraggingAFreePointMovesTheDialog)
{
    auto dialog = openDialog();
    const QPoint before = dialog->pos();
    // The point lies inside the 440 by 277 dialog, and the offset has a positive and a negative
    // part, so a swapped axis or sign would show. The release uses window coordinates after the
    // move and must not shift the dialog again.
    test::dragBy(dialog.get(), QPoint(20, 260), QPoint(35, -12));
    EXPECT_EQ(dialog->pos(), before + QPoint(35, -12));
}

}  // namespace
}  // namespace velunor
