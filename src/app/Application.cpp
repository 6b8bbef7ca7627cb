#include "app/Application.h"

#include "app/TerminationRequest.h"
#include "core/settings/ProfileLocation.h"
#include "core/settings/SettingsStore.h"
#include "gui/main/MainWindow.h"
#include "gui/settings/WelcomeDialog.h"
#include "gui/skin/ApplicationFonts.h"
#include "gui/skin/ApplicationIcon.h"
#include "gui/skin/WindowShadow.h"
#include "platform/X11SendBuffer.h"

#include <QApplication>

namespace velunor {

int Application::run()
{
    // From the start: a request to end while the start runs, or during the welcome dialog, ends
    // the program there.
    TerminationRequest termination([] {
        // Closing every window ends a dialog's own loop too (the welcome dialog runs before the
        // application's loop, where quit() alone would do nothing); the main window shuts down.
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });

    enlargeX11SendBuffer();
    addApplicationFonts();
    QApplication::setWindowIcon(applicationIcon());
    WindowShadow::initializeShadows();
    carryOverEarlierProfile(earlierProfilePath(), profilePath());
    SettingsStore settings(profilePath());
    settings.load();
    if (TerminationRequest::requested())
        return 0;
    if (settings.values().showWelcome) {
        AppSettings chosen = settings.values();
        WelcomeDialog welcome(&chosen);
        if (welcome.exec() == QDialog::Accepted)
            settings.replace(chosen);
    }
    if (TerminationRequest::requested())
        return 0;
    MainWindow window(settings);
    window.show();
    return QApplication::exec();
}

}  // namespace velunor
