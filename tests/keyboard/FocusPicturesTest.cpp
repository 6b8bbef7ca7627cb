// Each dialog in both languages with the focus walked through its controls: a marked control
// changes nothing outside itself, and the dialog is as before once the mark has gone on. With
// VELUNOR_SCREENSHOT_DIR set, every step is also written there for review; on a real X server
// the picture is the server's own.
#include "Keys.h"
#include "help/ReviewPictures.h"
#include "support/FakePlatform.h"
#include "gui/help/AboutDialog.h"
#include "gui/help/HelpPanel.h"
#include "gui/main/CalibrationPrompt.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/settings/WelcomeDialog.h"
#include "gui/skin/SkinnedTabBar.h"

#include <QGuiApplication>
#include <QScreen>

#include <functional>
#include <memory>

namespace velunor {
namespace {

using test::focusName;
using test::type;

QImage picture(QWidget& window)
{
    QCoreApplication::processEvents();
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void keepForReview(QWidget& window, const std::string& name)
{
    if (qEnvironmentVariableIsEmpty("VELUNOR_SCREENSHOT_DIR"))
        return;
    const QImage shown = QGuiApplication::platformName() == QLatin1String("xcb")
                             ? window.screen()->grabWindow(window.winId()).toImage()
                             : picture(window);
    velunor::keepForReview(shown, QString::fromStdString(name));
}

// The smallest rectangle holding every pixel where the pictures differ; empty when none does.
QRect differingArea(const QImage& a, const QImage& b)
{
    QRect area;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

// Tabs once round the window from its opening focus, checking and keeping each step.
void walkAndCheck(QWidget& window, const std::string& name, int stops)
{
    const QImage plain = picture(window);
    keepForReview(window, name + "-plain");
    for (int stop = 0; stop < stops; ++stop) {
        type(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        const QRect control(focus->mapTo(&window, QPoint(0, 0)), focus->size());
        const QImage marked = picture(window);
        EXPECT_TRUE(control.contains(differingArea(plain, marked)))
            << name << ": " << focusName() << " changed " << differingArea(plain, marked).x() << ","
            << differingArea(plain, marked).y() << " outside itself";
        EXPECT_NE(marked, plain) << name << ": " << focusName() << " shows no mark";
        keepForReview(window, name + "-" + std::to_string(stop + 1) + "-" + focusName());
    }
}

struct Shown {
    Language language;
    const char* suffix;
};
const Shown kLanguages[] = {{Language::English, "en"}, {Language::Chinese, "zh"}};

class FocusPictures : public testing::Test {
protected:
    test::FixedZone zone_{480, "China Standard Time"};
};

TEST_F(FocusPictures, WelcomeDialog)
{
    for (const Shown& shown : kLanguages) {
        AppSettings record;
        record.language = shown.language;
        WelcomeDialog dialog(&record, nullptr, zone_);
        test::showWithTheKeyboard(dialog);
        walkAndCheck(dialog, std::string("focus-welcome-") + shown.suffix, 7);
    }
}

TEST_F(FocusPictures, SettingsDialogOnEachTab)
{
    const char* tabNames[] = {"timezone", "ntpserver", "language", "adjusthands"};
    const int stops[] = {6, 9, 5, 6};
    for (const Shown& shown : kLanguages) {
        AppSettings stored;
        stored.language = shown.language;
        QWidget owner;
        owner.setGeometry(100, 120, 650, 630);
        SettingsDialog dialog(stored, &owner, zone_);
        test::showWithTheKeyboard(dialog);
        auto* tabs = dialog.findChild<SkinnedTabBar*>("tabCtrl");
        for (int tab = 0; tab < 4; ++tab) {
            tabs->setCurrentIndex(tab);
            emit tabs->activated();
            // The walk starts where a mouse user leaves the focus: on the tabs, unmarked.
            tabs->clearFocus();
            tabs->setFocus(Qt::OtherFocusReason);
            walkAndCheck(dialog, std::string("focus-settings-") + tabNames[tab] + "-" + shown.suffix, stops[tab]);
        }
    }
}

TEST_F(FocusPictures, CalibrationPromptAboutBoxAndHelpPanel)
{
    QWidget owner;
    owner.setGeometry(40, 30, 650, 630);
    for (const Shown& shown : kLanguages) {
        CalibrationPrompt prompt;
        prompt.setLanguage(shown.language);
        test::showWithTheKeyboard(prompt);
        walkAndCheck(prompt, std::string("focus-prompt-") + shown.suffix, 3);

        AboutDialog about(shown.language);
        test::showWithTheKeyboard(about);
        walkAndCheck(about, std::string("focus-about-") + shown.suffix, 1);

        HelpPanel help(shown.language, &owner);
        test::showWithTheKeyboard(help);
        walkAndCheck(help, std::string("focus-help-") + shown.suffix, 1);
    }
}

}  // namespace
}  // namespace velunor
