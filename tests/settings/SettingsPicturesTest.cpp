// Every tab of the settings dialog, the welcome dialog and the server editor, in both languages.
// Each picture must differ from the others; with VELUNOR_SCREENSHOT_DIR set they are also
// written there as PNG files for review.
#include "SettingsTestSupport.h"
#include "support/FakePlatform.h"
#include "gui/skin/SkinnedTabBar.h"
#include "gui/settings/AddServerDialog.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/settings/WelcomeDialog.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <map>

namespace velunor {
namespace {

using test::answerNextModal;
using test::click;

// Files the picture under its name, and a second picture with the same name would replace the
// first. Names must therefore be unique, or the count at the end of the test comes out too low.
void keep(std::map<std::string, QImage>& pictures, const std::string& name, QWidget& window)
{
    // Let pending layout and paint work (a clock sizing itself to its dial) finish first.
    QCoreApplication::processEvents();
    pictures[name] = window.grab().toImage();
    // An unset variable gives an empty array, and then nothing is written to disk.
    const QByteArray folder = qgetenv("VELUNOR_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        pictures[name].save(QString::fromLocal8Bit(folder) + "/" + QString::fromStdString(name) + ".png");
    }
}

class SettingsPicturesTest : public test::TempProfileTest {
protected:
    test::FixedZone zone_{480, "China Standard Time"};
};

// Each language adds four tabs, the welcome dialog and the server editor, so two languages make 12
// pictures.
TEST_F(SettingsPicturesTest, EveryTabAndDialogLooksDifferentInEachLanguage)
{
    std::map<std::string, QImage> pictures;
    const char* tabNames[] = {"timezone", "ntpserver", "language", "adjusthands"};
    for (const Language language : {Language::English, Language::Chinese}) {
        const std::string suffix = language == Language::Chinese ? "_zh" : "_en";
        AppSettings stored;
        stored.language = language;
        stored.defaultServers = false;
        // Three entries separated by semicolons; index 1 selects the middle one.
        stored.userServers = "pool.ntp.example;nts time.example;clock.example";
        stored.serverIndex = 1;
        store(stored);

        QWidget owner;
        owner.setGeometry(100, 100, 650, 630);
        // Declared after its owner and so destroyed before it, which keeps the owner from
        // outliving its use here.
        SettingsDialog dialog(stored, &owner, zone_);
        dialog.show();
        auto* tabs = dialog.findChild<SkinnedTabBar*>("tabCtrl");
        for (int tab = 0; tab < 4; ++tab) {
            click(tabs, tabs->tabRect(tab).center());
            keep(pictures, std::string("settings_") + tabNames[tab] + suffix, dialog);
        }

        AppSettings record;
        record.language = language;
        WelcomeDialog welcome(&record, nullptr, zone_);
        welcome.show();
        keep(pictures, "welcome" + suffix, welcome);

        AddServerDialog editor(AddServerDialog::Mode::Edit, language);
        // The answer must be set up before ask(), which blocks until the editor closes. The text
        // "a;b" contains the list separator; the picture is taken after OK was clicked on it, and
        // Cancel then ends the modal run.
        answerNextModal([&](QWidget* modal) {
            modal->findChild<QLineEdit*>("nameEdit")->setText("a;b");
            click(modal->findChild<QPushButton*>("okButton"));
            keep(pictures, "server_editor" + suffix, *modal);
            click(modal->findChild<QPushButton*>("cancelButton"));
        });
        editor.ask({"time.example", true});
    }
    // A missing picture stops the test here, before the comparison could pass on too few.
    ASSERT_EQ(pictures.size(), 12u);
    for (auto a = pictures.begin(); a != pictures.end(); ++a) {
        EXPECT_FALSE(a->second.isNull()) << a->first;
        // Starting after a compares each pair once and no picture with itself: 12 pictures give 66
        // pairs.
        for (auto b = std::next(a); b != pictures.end(); ++b)
            EXPECT_NE(a->second, b->second) << a->first << " and " << b->first;
    }
}

}  // namespace
}  // namespace velunor
