/*
 * Creates the help panel on the first toggle and afterwards keeps it beside its owner, with
 * visibility taken from the panel's recorded flag, not from whether it is on screen at the moment.
 */
#include "ui/controls/HelpPanelDock.h"

#include "ui/controls/CHelpDlg.h"

#include <QWidget>

namespace velunor {

void HelpPanelDock::Toggle(int language)
{
    if (!panel_) {
        panel_ = new CHelpDlg(language, &owner_);
        panel_->show();
        panel_->RecordShown(true);
        return;
    }
    if (panel_->Language() != language)
        panel_->ApplyLanguage(language);
    panel_->DockBeside(owner_);
    // Flips the record before ShowAsRecorded reads it: a recorded true becomes false and the panel
    // hides.
    panel_->RecordShown(!panel_->IsShownRecorded());
    ShowAsRecorded();
}

void HelpPanelDock::OwnerMoved()
{
    if (!panel_ || !panel_->IsShownRecorded() || owner_.isMinimized())
        return;
    panel_->DockBeside(owner_);
    panel_->show();
}

void HelpPanelDock::OwnerRestored()
{
    if (!panel_)
        return;
    panel_->DockBeside(owner_);
    ShowAsRecorded();
}

void HelpPanelDock::OwnerLanguageChanged(int language)
{
    if (panel_ && panel_->isVisible() && panel_->Language() != language)
        panel_->ApplyLanguage(language);
}

void HelpPanelDock::ShowAsRecorded()
{
    panel_->setVisible(panel_->IsShownRecorded());
}

}  // namespace velunor
