// Every tab of the settings dialog, the welcome dialog and the server editor, in both languages.
// Each picture must differ from the others; with VELUNOR_SCREENSHOT_DIR set they are also
// written there as PNG files for review.
#include "SettingsTestSupport.h"
#include "support/FakePlatform.h"
#include "ui/controls/CMyBitmapTabCtrl.h"
#include "ui/settings/CAddServerDlg.h"
#include "ui/settings/CSettingDlg.h"
#include "ui/settings/CWelcomeDlg.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <map>

namespace velunor {
namespace {

using test::AnswerNextModal;
using test::Click;

void Keep(std::map<std::string, QImage>& pictures, const std::string& name, QWidget& window)
{
    // Let pending layout and paint work (a clock sizing itself to its dial) finish first.
    QCoreApplication::processEvents();
    pictures[name] = window.grab().toImage();
    const QByteArray folder = qgetenv("VELUNOR_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        pictures[name].save(QString::fromLocal8Bit(folder) + "/" + QString::fromStdString(name) + ".png");
    }
}

class SettingsPicturesTest : public test::TempProfileTest {
protected:
    test::FixedZone zone_{-480, "China Standard Time"};
};

TEST_F(SettingsPicturesTest, EveryTabAndDialogLooksDifferentInEachLanguage)
{
    std::map<std::string, QImage> pictures;
    const char* tabNames[] = {"timezone", "ntpserver", "language", "adjusthands"};
    for (int language : {0, 1}) {
        const std::string suffix = language == 1 ? "_zh" : "_en";
        tAppSettings stored;
        stored.nSelLanguageIndex = language;
        stored.bDefualtServers = false;
        stored.strServers = "pool.ntp.example;time.example;clock.example";
        stored.nSelNTPServerIndex = 1;
        Store(stored);

        QWidget owner;
        owner.setGeometry(100, 100, 650, 630);
        CSettingDlg dialog(&owner, nullptr, zone_);
        dialog.show();
        auto* tabs = dialog.findChild<CMyBitmapTabCtrl*>("tabCtrl");
        for (int tab = 0; tab < 4; ++tab) {
            Click(tabs, tabs->GetItemRect(tab).center());
            Keep(pictures, std::string("settings_") + tabNames[tab] + suffix, dialog);
        }

        tAppSettings record;
        record.nSelLanguageIndex = language;
        CWelcomeDlg welcome(&record, nullptr, zone_);
        welcome.show();
        Keep(pictures, "welcome" + suffix, welcome);

        std::string name = "time.example";
        CAddServerDlg editor;
        editor.pServerName = &name;
        editor.bEditMode = true;
        editor.nLanguage = language;
        AnswerNextModal([&](QWidget* modal) {
            modal->findChild<QLineEdit*>("nameEdit")->setText("a;b");
            Click(modal->findChild<QPushButton*>("okButton"));
            Keep(pictures, "server_editor" + suffix, *modal);
            Click(modal->findChild<QPushButton*>("cancelButton"));
        });
        editor.DoModal();
    }
    ASSERT_EQ(pictures.size(), 12u);
    for (auto a = pictures.begin(); a != pictures.end(); ++a) {
        EXPECT_FALSE(a->second.isNull()) << a->first;
        for (auto b = std::next(a); b != pictures.end(); ++b)
            EXPECT_NE(a->second, b->second) << a->first << " and " << b->first;
    }
}

}  // namespace
}  // namespace velunor
