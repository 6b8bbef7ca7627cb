#include "app/CVelunorApp.h"

#include "app/AppSettings.h"
#include "ui/controls/CWndShadow.h"
#include "ui/main/CVelunorDlg.h"
#include "ui/settings/CWelcomeDlg.h"

#include <QApplication>

namespace velunor {

int CVelunorApp::Run()
{
    CWndShadow::InitializeShadows();
    {
        tAppSettings settings;
        LoadSettings(settings);
        if (settings.bWelcomeScreen) {
            CWelcomeDlg welcome(&settings);
            if (welcome.exec() == QDialog::Accepted)
                SaveSettings(settings, false);
        }
    }
    // The main window reads the profile afresh: what the welcome dialog chose reaches it only
    // through the file.
    CVelunorDlg window;
    window.show();
    return QApplication::exec();
}

}  // namespace velunor
