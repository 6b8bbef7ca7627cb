// Every control on the program's own artwork, in both languages, written to PNG for review
// (VELUNOR_SCREENSHOT_DIR, else a folder in the temporary directory).
#include "core/skin/SkinPalette.h"
#include "platform/BitmapResources.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedComboBox.h"
#include "gui/skin/SkinnedListBox.h"
#include "gui/skin/SkinnedProgressBar.h"
#include "gui/skin/SkinnedTabBar.h"
#include "gui/skin/SkinnedMessageBox.h"
#include "gui/skin/NumberEdit.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

QString screenshotDir()
{
    const QString dir = qEnvironmentVariableIsSet("VELUNOR_SCREENSHOT_DIR")
                            ? qEnvironmentVariable("VELUNOR_SCREENSHOT_DIR")
                            : QDir::temp().filePath(QStringLiteral("velunor-controls"));
    // Creates missing parent folders too, and does no harm when the folder is already there from
    // an earlier run.
    QDir().mkpath(dir);
    return dir;
}

// A window painted with the settings dialog's background, holding one of each control.
class Gallery : public QWidget {
public:
    // Language 1 is Chinese; every other value gives the English artwork.
    explicit Gallery(int language) : chinese_(language == 1)
    {
        background_ = loadBitmapResource(chinese_ ? Bitmap::SettingsChinese : Bitmap::SettingsEnglish);
        resize(640, 300);
    }
    bool chinese() const { return chinese_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The window has a fixed size whatever the picture's, so any part that the picture doesn't
        // cover gets this grey.
        painter.fillRect(rect(), QColor(38, 40, 44));
        painter.drawImage(QPoint(0, 0), background_);
    }

private:
    bool chinese_;
    QImage background_;
};

// The parameter is the language, 0 or 1. It also serves as the row to select in the language
// combo, whose entries are in the same order.
class ControlsGallery : public ::testing::TestWithParam<int> {};

// Builds all controls first, then shows the window and takes three pictures in turn: the window,
// the open zone list and the message box. Each skin is loaded under an ASSERT, so a picture that
// can't be loaded ends the test before anything is saved.
TEST_P(ControlsGallery, EveryControlOnTheRealArtwork)
{
    const int language = GetParam();
    Gallery window(language);
    const bool zh = window.chinese();

    auto* tabs = new SkinnedTabBar(&window);
    tabs->setGeometry(0, 32, 440, 190);
    ASSERT_TRUE(tabs->setSkin(zh ? Bitmap::TabsChinese : Bitmap::TabsEnglish, velunor::palette::kKeyRed));
    EXPECT_EQ(tabs->cellSize(), QSize(103, 30));
    for (int tab = 0; tab < 4; ++tab)
        tabs->insertItem(tab, QString::number(tab + 1));
    tabs->setCurrentIndex(1);

    auto* languageCombo = new SkinnedComboBox(&window);
    languageCombo->setTextColors(velunor::palette::kControlText, velunor::palette::kControlTextDisabled);
    languageCombo->setTextMargins(20, 0, 30, 0);
    ASSERT_TRUE(languageCombo->setSkin(Bitmap::LanguageCombo, velunor::palette::kKeyRed));
    EXPECT_EQ(languageCombo->cellSize(), QSize(206, 32));
    languageCombo->move(14, 75);
    languageCombo->addItem("English");
    languageCombo->addItem("简体中文");
    // English is row 0 and Chinese row 1, matching the test's parameter.
    languageCombo->setCurrentIndex(language);

    auto* zoneCombo = new SkinnedComboBox(&window);
    zoneCombo->setTextColors(velunor::palette::kControlText, velunor::palette::kControlTextDisabled);
    zoneCombo->setTextMargins(20, 0, 30, 0);
    // This strip has its own key colour, unlike the other two combos, and its cell is 209 wide
    // against the language combo's 206.
    ASSERT_TRUE(zoneCombo->setSkin(Bitmap::ZoneCombo, velunor::palette::kKeyComboFace));
    EXPECT_EQ(zoneCombo->cellSize(), QSize(209, 32));
    zoneCombo->move(14, 115);
    // The first name is the long one. It is wider than the face and so makes the list below widen.
    zoneCombo->addItem(zh ? "(UTC+08:00) 北京，重庆，香港特别行政区，乌鲁木齐"
                            : "(UTC+08:00) Beijing, Chongqing, Hong Kong, Urumqi");
    zoneCombo->addItem(zh ? "(UTC) 协调世界时" : "(UTC) Coordinated Universal Time");
    zoneCombo->setCurrentIndex(0);

    auto* disabledCombo = new SkinnedComboBox(&window);
    disabledCombo->setTextColors(velunor::palette::kControlText, velunor::palette::kControlTextDisabled);
    disabledCombo->setTextMargins(20, 0, 30, 0);
    ASSERT_TRUE(disabledCombo->setSkin(Bitmap::WelcomeLanguageCombo, velunor::palette::kKeyRed));
    disabledCombo->move(14, 155);
    disabledCombo->addItem(zh ? "简体中文" : "English");
    disabledCombo->setCurrentIndex(0);
    // Disabled so that the picture also holds the greyed look of a combo.
    disabledCombo->setEnabled(false);

    auto* servers = new SkinnedListBox(&window);
    ASSERT_TRUE(servers->setSkin(Bitmap::ServerList, Bitmap::ServerListSelectedRow));
    EXPECT_EQ(servers->size(), QSize(167, 145));
    servers->move(240, 70);
    for (const char* host : {"time.example.org", "ntp1.example.net", "pool.example.com",
                             "a.very.long.host.name.example.org"})
        servers->addItem(QString::fromLatin1(host));
    servers->setCurrentRow(1);

    auto* ok = new SkinnedButton(&window);
    ASSERT_TRUE(ok->setSkin(zh ? Bitmap::SettingsOkChinese : Bitmap::SettingsOkEnglish, velunor::palette::kKeyRed));
    ok->move(210, 231);
    auto* cancel = new SkinnedButton(&window);
    ASSERT_TRUE(cancel->setSkin(zh ? Bitmap::SettingsCancelChinese : Bitmap::SettingsCancelEnglish, velunor::palette::kKeyRed));
    cancel->move(317, 231);
    cancel->setEnabled(false);
    auto* close = new SkinnedButton(&window);
    ASSERT_TRUE(close->setSkin(Bitmap::CloseButton, velunor::palette::kKeyRed));
    close->move(405, 5);
    auto* add = new SkinnedButton(&window);
    ASSERT_TRUE(add->setSkin(zh ? Bitmap::AddChinese : Bitmap::AddEnglish, velunor::palette::kKeyBlack));
    add->move(460, 70);
    // Two buttons share the check box strip, so the picture shows the checked and the unchecked
    // state next to each other.
    auto* checked = new SkinnedButton(&window);
    ASSERT_TRUE(checked->setSkin(Bitmap::CheckBox, velunor::palette::kKeyRed, true));
    EXPECT_EQ(checked->size(), QSize(16, 17));
    checked->setChecked(true);
    checked->move(420, 110);
    auto* unchecked = new SkinnedButton(&window);
    ASSERT_TRUE(unchecked->setSkin(Bitmap::CheckBox, velunor::palette::kKeyRed, true));
    unchecked->move(442, 110);

    auto* progress = new SkinnedProgressBar(&window);
    ASSERT_TRUE(progress->setSkin(Bitmap::ProgressTrough, Bitmap::ProgressBar, Bitmap::ProgressWarningBar, velunor::palette::kKeyWhite));
    EXPECT_EQ(progress->size(), QSize(245, 13));
    progress->move(14, 262);
    // 30 of 48 fills 62.5 per cent of the bar.
    progress->setRange(0, 48);
    progress->setValue(30);
    // Has the same three pictures as the bar above; useAlternateBar() is what sets the two apart.
    // 9 of 48 is a little under a fifth.
    auto* warning = new SkinnedProgressBar(&window);
    ASSERT_TRUE(warning->setSkin(Bitmap::ProgressTrough, Bitmap::ProgressBar, Bitmap::ProgressWarningBar, velunor::palette::kKeyWhite));
    warning->move(14, 280);
    warning->setRange(0, 48);
    warning->setValue(9);
    warning->useAlternateBar(true);

    for (int field = 0; field < 3; ++field) {
        auto* edit = new NumberEdit(&window);
        // The fields start at x 460, 505 and 550. At 38 wide this leaves gaps of 7 pixels.
        edit->setGeometry(460 + field * 45, 230, 38, 24);
        edit->setupField(field == 0 ? 1 : 0, field == 0 ? 12 : 59, field == 0 ? 12 : 0, 2);
    }

    window.show();
    // The pointer moves and the grab below need a window that is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(tabs, tabs->tabRect(2).center());
    // This move has to be the last before the grab: it leaves the pointer over OK, and the check
    // on the hover frame relies on that.
    QTest::mouseMove(ok, {5, 5});
    const QString dir = screenshotDir();
    const QString suffix = zh ? QStringLiteral("zh") : QStringLiteral("en");
    const QImage shot = window.grab().toImage();
    // The suffix keeps the two languages' files apart; without it the second run would overwrite
    // the first.
    ASSERT_TRUE(shot.save(QDir(dir).filePath(QStringLiteral("controls-%1.png").arg(suffix))));
    // The OK button shows its hover frame from the strip.
    const QImage okStrip = loadBitmapResource(zh ? Bitmap::SettingsOkChinese : Bitmap::SettingsOkEnglish);
    // The strip holds four frames side by side, so a quarter of its width is one frame.
    const int frameWidth = okStrip.width() / 4;
    const QPoint probe(frameWidth / 2, okStrip.height() / 2);
    // The probe is the middle of a frame. In the window it is counted from the button's corner, in
    // the strip two frames further right, where the hover frame 2 begins. With frames 80 wide, x
    // 40 on the button is compared with x 200 in the strip.
    EXPECT_EQ(shot.pixelColor(ok->pos() + probe), okStrip.pixelColor(probe + QPoint(2 * frameWidth, 0)));

    zoneCombo->showPopup();
    QAbstractItemView* list = zoneCombo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // The list is as wide as its longer zone name, wider than the face: no row needs the tip.
    int rowsSeen = 0;
    for (int row = 0; row < zoneCombo->count(); ++row) {
        const QRect item = list->visualRect(list->model()->index(row, 0));
        // A row scrolled out of view has no place for the pointer, so it is skipped here and
        // missed in the count below.
        if (!list->viewport()->rect().contains(item.center()))
            continue;
        ++rowsSeen;
        zoneCombo->updateItemTip(item.center());
        EXPECT_FALSE(zoneCombo->isItemTipVisible()) << zoneCombo->itemText(row).toStdString();
    }
    // Proves that no row was skipped; without it the loop would pass even if it had checked
    // nothing.
    EXPECT_EQ(rowsSeen, zoneCombo->count());
    // The tip is a window of its own over the list: put both in one picture.
    QImage popup = list->window()->grab().toImage();
    // The tip is looked up among the combo's children. If there is none, the list is saved alone.
    if (auto* tip = zoneCombo->findChild<QLabel*>()) {
        QImage both(popup.width() + tip->width(), popup.height(), QImage::Format_RGB32);
        both.fill(QColor(38, 40, 44));
        QPainter painter(&both);
        painter.drawImage(QPoint(0, 0), popup);
        // Both are windows with positions on the screen, so the difference is the tip's place
        // relative to the list's corner.
        painter.drawPixmap(tip->pos() - list->window()->pos(), tip->grab());
        // The painter must be done with the image before it is assigned, as QImage copies share
        // their pixels.
        painter.end();
        popup = both;
    }
    ASSERT_TRUE(popup.save(QDir(dir).filePath(QStringLiteral("combo-list-%1.png").arg(suffix))));
    zoneCombo->hidePopup();

    SkinnedMessageBox box(&window);
    // Set up before showMessage(), which returns only once the box is closed. The timer fires
    // while the box is open, takes the picture and then rejects it; without the reject the test
    // would hang.
    QTimer::singleShot(0, &box, [&] {
        box.grab().save(QDir(dir).filePath(QStringLiteral("messagebox-%1.png").arg(suffix)));
        box.reject();
    });
    // Closing the box by reject() must be reported as Declined, the same as a refusal.
    EXPECT_EQ(box.showMessage(zh ? "确定要删除列表中所选中的NTP服务器地址吗?"
                                 : "Are you sure you want to delete?",
                              zh ? "删除确认" : "Confirm detele", MessageButtons::YesNo, zh ? Language::Chinese : Language::English),
              MessageAnswer::Declined);
}

// Runs the test twice, each time with a new window: 0 for English, 1 for Chinese.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ControlsGallery, ::testing::Values(0, 1));

}  // namespace
}  // namespace velunor::test
