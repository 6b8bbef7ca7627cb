// How long the settings dialog and the welcome dialog take from construction to their first
// complete picture (profile read, pages created, 75 zones filled, skins loaded, painted), and how
// long a language switch of the settings dialog takes. Runs on the offscreen platform.
#include "support/ProbeStats.h"

#include "core/settings/AppSettings.h"
#include "core/settings/ProfileLocation.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/settings/WelcomeDialog.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QTemporaryDir folder;
    velunor::setProfilePathOverride(std::filesystem::path(folder.path().toStdString()) / "Setting.ini");
    constexpr int kRounds = 60;

    std::vector<double> settingsOpen, welcomeOpen, languageSwitch;
    for (int i = 0; i < kRounds; ++i) {
        const auto start = Clock::now();
        velunor::SettingsDialog dialog(velunor::AppSettings{});
        dialog.grab();
        settingsOpen.push_back(millisecondsSince(start));

        const auto switchStart = Clock::now();
        dialog.applyLanguage(i % 2 == 0 ? velunor::Language::Chinese : velunor::Language::English);
        dialog.grab();
        languageSwitch.push_back(millisecondsSince(switchStart));

        velunor::AppSettings record;
        const auto welcomeStart = Clock::now();
        velunor::WelcomeDialog welcome(&record);
        welcome.grab();
        welcomeOpen.push_back(millisecondsSince(welcomeStart));
    }
    velunor::bench::printSummary("settings dialog, construct to first picture", settingsOpen);
    velunor::bench::printSummary("settings dialog, language switch and repaint", languageSwitch);
    velunor::bench::printSummary("welcome dialog, construct to first picture", welcomeOpen);
    return 0;
}
