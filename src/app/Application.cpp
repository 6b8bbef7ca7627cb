#include "app/Application.h"

#include "app/TerminationRequest.h"
#include "core/settings/ProfileLocation.h"
#include "core/settings/SettingsStore.h"
#include "gui/main/MainWindow.h"
#include "gui/settings/WelcomeDialog.h"
#include "gui/skin/ApplicationFonts.h"
#include "gui/skin/ApplicationIcon.h"
#include "gui/skin/WindowShadow.h"

#include <QApplication>

namespace velunor {

int Application::run()
{
    // From the start: a request to end during the welcome dialog ends the program there.
    bool ending = false;
    MainWindow* shown = nullptr;
    TerminationRequest termination([&] {
        ending = true;
        if (shown)
            shown->close();
        QCoreApplication::quit();  // also ends a dialog's loop, should one be open
    });

    addApplicationFonts();
    QApplication::setWindowIcon(applicationIcon());
    WindowShadow::initializeShadows();
    SettingsStore settings(profilePath());
    settings.load();
    if (settings.values().showWelcome) {
        AppSettings chosen = settings.values();
        WelcomeDialog welcome(&chosen);
        if (welcome.exec() == QDialog::Accepted)
            settings.replace(chosen);
    }
    if (ending)
        return 0;
    MainWindow window(settings);
    shown = &window;
    window.show();
    return QApplication::exec();
}

}  // namespace velunor
