#include "gui/help/HelpPanelDock.h"

#include "gui/help/HelpPanel.h"

#include <QWidget>

namespace velunor {

void HelpPanelDock::toggle(Language language)
{
    if (!panel_) {
        panel_ = new HelpPanel(language, &owner_);
        if (surface_)
            surface_->attach(*panel_);
        panel_->show();
        panel_->recordShown(true);
        return;
    }
    if (panel_->language() != language)
        panel_->applyLanguage(language);
    if (!surface_)
        panel_->dockBeside(owner_);
    panel_->recordShown(!panel_->isShownRecorded());
    showAsRecorded();
}

void HelpPanelDock::ownerMoved()
{
    if (!panel_ || surface_ || !panel_->isShownRecorded() || owner_.isMinimized())
        return;
    panel_->dockBeside(owner_);
    panel_->show();
}

void HelpPanelDock::ownerRestored()
{
    if (!panel_)
        return;
    if (!surface_)
        panel_->dockBeside(owner_);
    showAsRecorded();
}

void HelpPanelDock::ownerLanguageChanged(Language language)
{
    if (panel_ && panel_->isVisible() && panel_->language() != language)
        panel_->applyLanguage(language);
}

void HelpPanelDock::showAsRecorded()
{
    panel_->setVisible(panel_->isShownRecorded());
}

}  // namespace velunor
