// How long the settings dialog and the welcome dialog take from construction to their first
// complete picture (profile read, pages created, 75 zones filled, skins loaded, painted), and how
// long a language switch of the settings dialog takes. Runs on the offscreen platform.
#include "support/ProbeStats.h"

#include "app/AppSettings.h"
#include "app/ProfileLocation.h"
#include "ui/settings/CSettingDlg.h"
#include "ui/settings/CWelcomeDlg.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QTemporaryDir folder;
    velunor::SetProfilePathOverride(std::filesystem::path(folder.path().toStdString()) / "Setting.ini");
    constexpr int kRounds = 60;

    std::vector<double> settingsOpen, welcomeOpen, languageSwitch;
    for (int i = 0; i < kRounds; ++i) {
        const auto start = Clock::now();
        velunor::CSettingDlg dialog;
        dialog.grab();
        settingsOpen.push_back(MillisecondsSince(start));

        const auto switchStart = Clock::now();
        dialog.ApplyLanguage(i % 2 == 0 ? 1 : 0);
        dialog.grab();
        languageSwitch.push_back(MillisecondsSince(switchStart));

        velunor::tAppSettings record;
        const auto welcomeStart = Clock::now();
        velunor::CWelcomeDlg welcome(&record);
        welcome.grab();
        welcomeOpen.push_back(MillisecondsSince(welcomeStart));
    }
    velunor::bench::PrintSummary("settings dialog, construct to first picture", settingsOpen);
    velunor::bench::PrintSummary("settings dialog, language switch and repaint", languageSwitch);
    velunor::bench::PrintSummary("welcome dialog, construct to first picture", welcomeOpen);
    return 0;
}
