// Every control on the program's own artwork, in both languages, written to PNG for review
// (VELUNOR_SCREENSHOT_DIR, else a folder in the temporary directory).
#include "platform/BitmapResources.h"
#include "ui/controls/CMyBitmapButton.h"
#include "ui/controls/CMyBitmapCombobox.h"
#include "ui/controls/CMyBitmapListBox.h"
#include "ui/controls/CMyBitmapProgress.h"
#include "ui/controls/CMyBitmapTabCtrl.h"
#include "ui/controls/CMyMessageBox.h"
#include "ui/controls/CNumEdit.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

constexpr COLORREF kRed = 0x0000FF;

QString ScreenshotDir()
{
    const QString dir = qEnvironmentVariableIsSet("VELUNOR_SCREENSHOT_DIR")
                            ? qEnvironmentVariable("VELUNOR_SCREENSHOT_DIR")
                            : QDir::temp().filePath(QStringLiteral("velunor-controls"));
    QDir().mkpath(dir);
    return dir;
}

// A window painted with the settings dialog's background, holding one of each control.
class Gallery : public QWidget {
public:
    explicit Gallery(int language) : chinese_(language == 1)
    {
        background_ = LoadBitmapResource(chinese_ ? 179 : 180);
        resize(640, 300);
    }
    bool chinese() const { return chinese_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(38, 40, 44));
        painter.drawImage(QPoint(0, 0), background_);
    }

private:
    bool chinese_;
    QImage background_;
};

class ControlsGallery : public ::testing::TestWithParam<int> {};

TEST_P(ControlsGallery, EveryControlOnTheRealArtwork)
{
    const int language = GetParam();
    Gallery window(language);
    const bool zh = window.chinese();

    auto* tabs = new CMyBitmapTabCtrl(&window);
    tabs->setGeometry(0, 32, 440, 190);
    ASSERT_TRUE(tabs->SetSkin(zh ? 187 : 188, kRed));
    EXPECT_EQ(tabs->FrameSize(), QSize(103, 30));
    for (int tab = 0; tab < 4; ++tab)
        tabs->InsertItem(tab, QString::number(tab + 1));
    tabs->SetCurSel(1);

    auto* languageCombo = new CMyBitmapCombobox(&window);
    languageCombo->SetTextColors(0xF0F0F0, 0x808080);
    languageCombo->SetTextMargins(20, 0, 30, 0);
    ASSERT_TRUE(languageCombo->SetSkin(206, kRed));
    EXPECT_EQ(languageCombo->FrameSize(), QSize(206, 32));
    languageCombo->move(14, 75);
    languageCombo->AddString("English");
    languageCombo->AddString("简体中文");
    languageCombo->SetCurSel(language);

    auto* zoneCombo = new CMyBitmapCombobox(&window);
    zoneCombo->SetTextColors(0xF0F0F0, 0x808080);
    zoneCombo->SetTextMargins(20, 0, 30, 0);
    ASSERT_TRUE(zoneCombo->SetSkin(205, 0x0045FF));
    EXPECT_EQ(zoneCombo->FrameSize(), QSize(209, 32));
    zoneCombo->move(14, 115);
    zoneCombo->AddString(zh ? "(UTC+08:00) 北京，重庆，香港特别行政区，乌鲁木齐"
                            : "(UTC+08:00) Beijing, Chongqing, Hong Kong, Urumqi");
    zoneCombo->AddString(zh ? "(UTC) 协调世界时" : "(UTC) Coordinated Universal Time");
    zoneCombo->SetCurSel(0);

    auto* disabledCombo = new CMyBitmapCombobox(&window);
    disabledCombo->SetTextColors(0xF0F0F0, 0x808080);
    disabledCombo->SetTextMargins(20, 0, 30, 0);
    ASSERT_TRUE(disabledCombo->SetSkin(171, kRed));
    disabledCombo->move(14, 155);
    disabledCombo->AddString(zh ? "简体中文" : "English");
    disabledCombo->SetCurSel(0);
    disabledCombo->setEnabled(false);

    auto* servers = new CMyBitmapListBox(&window);
    ASSERT_TRUE(servers->SetSkin(203, 204));
    EXPECT_EQ(servers->size(), QSize(167, 145));
    servers->move(240, 70);
    for (const char* host : {"time.example.org", "ntp1.example.net", "pool.example.com",
                             "a.very.long.host.name.example.org"})
        servers->addItem(QString::fromLatin1(host));
    servers->setCurrentRow(1);

    auto* ok = new CMyBitmapButton(&window);
    ASSERT_TRUE(ok->SetSkin(zh ? 181 : 182, kRed));
    ok->move(210, 231);
    auto* cancel = new CMyBitmapButton(&window);
    ASSERT_TRUE(cancel->SetSkin(zh ? 185 : 186, kRed));
    cancel->move(317, 231);
    cancel->setEnabled(false);
    auto* close = new CMyBitmapButton(&window);
    ASSERT_TRUE(close->SetSkin(137, kRed));
    close->move(405, 5);
    auto* add = new CMyBitmapButton(&window);
    ASSERT_TRUE(add->SetSkin(zh ? 199 : 200, 0x000000));
    add->move(460, 70);
    auto* checked = new CMyBitmapButton(&window);
    ASSERT_TRUE(checked->SetSkin(142, kRed, true));
    EXPECT_EQ(checked->size(), QSize(16, 17));
    checked->SetChecked(true);
    checked->move(420, 110);
    auto* unchecked = new CMyBitmapButton(&window);
    ASSERT_TRUE(unchecked->SetSkin(142, kRed, true));
    unchecked->move(442, 110);

    auto* progress = new CMyBitmapProgress(&window);
    ASSERT_TRUE(progress->SetSkin(147, 148, 149, RGB(255, 255, 255)));
    EXPECT_EQ(progress->size(), QSize(245, 13));
    progress->move(14, 262);
    progress->SetRange(0, 48);
    progress->SetPos(30);
    auto* warning = new CMyBitmapProgress(&window);
    ASSERT_TRUE(warning->SetSkin(147, 148, 149, RGB(255, 255, 255)));
    warning->move(14, 280);
    warning->SetRange(0, 48);
    warning->SetPos(9);
    warning->UseAlternateBar(true);

    for (int field = 0; field < 3; ++field) {
        auto* edit = new CNumEdit(&window);
        edit->setGeometry(460 + field * 45, 230, 38, 24);
        edit->SetupField(field == 0 ? 1 : 0, field == 0 ? 12 : 59, field == 0 ? 12 : 0, 2);
    }

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(tabs, tabs->GetItemRect(2).center());
    QTest::mouseMove(ok, {5, 5});
    const QString dir = ScreenshotDir();
    const QString suffix = zh ? QStringLiteral("zh") : QStringLiteral("en");
    const QImage shot = window.grab().toImage();
    ASSERT_TRUE(shot.save(QDir(dir).filePath(QStringLiteral("controls-%1.png").arg(suffix))));
    // The OK button shows its hover frame from the strip.
    const QImage okStrip = LoadBitmapResource(zh ? 181 : 182);
    const int frameWidth = okStrip.width() / 4;
    const QPoint probe(frameWidth / 2, okStrip.height() / 2);
    EXPECT_EQ(shot.pixelColor(ok->pos() + probe), okStrip.pixelColor(probe + QPoint(2 * frameWidth, 0)));

    zoneCombo->showPopup();
    QAbstractItemView* list = zoneCombo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    zoneCombo->UpdateItemTip(QPoint(20, 8));
    EXPECT_TRUE(zoneCombo->IsItemTipVisible());
    // The tip is a window of its own over the list: put both in one picture.
    QImage popup = list->window()->grab().toImage();
    if (auto* tip = zoneCombo->findChild<QLabel*>()) {
        QImage both(popup.width() + tip->width(), popup.height(), QImage::Format_RGB32);
        both.fill(QColor(38, 40, 44));
        QPainter painter(&both);
        painter.drawImage(QPoint(0, 0), popup);
        painter.drawPixmap(tip->pos() - list->window()->pos(), tip->grab());
        painter.end();
        popup = both;
    }
    ASSERT_TRUE(popup.save(QDir(dir).filePath(QStringLiteral("combo-list-%1.png").arg(suffix))));
    zoneCombo->hidePopup();

    CMyMessageBox box(&window);
    QTimer::singleShot(0, &box, [&] {
        box.grab().save(QDir(dir).filePath(QStringLiteral("messagebox-%1.png").arg(suffix)));
        box.reject();
    });
    EXPECT_EQ(box.ShowMessage(zh ? "确定要删除列表中所选中的NTP服务器地址吗?"
                                 : "Are you sure you want to delete?",
                              zh ? "删除确认" : "Confirm detele", MB_YESNO, language),
              IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ControlsGallery, ::testing::Values(0, 1));

}  // namespace
}  // namespace velunor::test
