/*
 * Keeps one help panel in step with its owner's window, from events the owner reports. The panel's
 * own record of being shown, not its visibility, decides whether it follows a move or returns
 * after a restore. Docking does nothing where the program cannot place windows.
 */
#include "gui/help/HelpPanelDock.h"

#include "gui/help/HelpPanel.h"

#include <QWidget>

namespace velunor {

void HelpPanelDock::toggle(Language language)
{
    if (!panel_) {
        panel_ = new HelpPanel(language, &owner_);
        // Placed by the compositor, the panel's own surface keeps its rounded corners clear.
        if (!placesWindows_)
            panel_->setAttribute(Qt::WA_TranslucentBackground);
        dock();
        panel_->show();
        panel_->recordShown(true);
        return;
    }
    if (panel_->language() != language)
        panel_->applyLanguage(language);
    dock();
    // The record is flipped first and visibility then follows it, so closing by the cross and by
    // this button agree.
    panel_->recordShown(!panel_->isShownRecorded());
    showAsRecorded();
}

void HelpPanelDock::ownerMoved()
{
    if (!panel_ || !placesWindows_ || !panel_->isShownRecorded() || owner_.isMinimized())
        return;
    dock();
    panel_->show();
}

void HelpPanelDock::ownerRestored()
{
    if (!panel_)
        return;
    dock();
    showAsRecorded();
}

void HelpPanelDock::ownerLanguageChanged(Language language)
{
    if (panel_ && panel_->isVisible() && panel_->language() != language)
        panel_->applyLanguage(language);
}

void HelpPanelDock::dock()
{
    if (placesWindows_)
        panel_->dockBeside(owner_);
}

void HelpPanelDock::showAsRecorded()
{
    panel_->setVisible(panel_->isShownRecorded());
}

}  // namespace velunor
