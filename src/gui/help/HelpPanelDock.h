#pragma once
// The main window's side of the help panel: creates it on the first "?" press, shows and hides
// it beside the window, keeps it docked while the window moves and across minimise and restore,
// and keeps its language in step. Where the program cannot place windows, the panel is attached
// to the owner's own surface instead and moves with it by itself.
#include "gui/help/HelpPanel.h"
#include "gui/skin/AttachedSurface.h"

#include <QPointer>

namespace velunor {

class HelpPanelDock {
public:
    explicit HelpPanelDock(QWidget& owner) : owner_(owner) {}

    // The panel, once created, becomes part of `surface` rather than a window of its own.
    void attachTo(AttachedSurface& surface) { surface_ = &surface; }

    // The "?" button: the first press creates and shows the panel in `language`; later presses
    // switch its language if needed, dock it and show it when hidden or hide it when shown.
    void toggle(Language language);
    // The owner moved: a panel recorded as shown follows it, unless the owner is minimised.
    void ownerMoved();
    // The owner was restored from minimised: the panel comes back beside it as recorded.
    void ownerRestored();
    // The owner applied `language`: a visible panel in another language switches too.
    void ownerLanguageChanged(Language language);

    // Null until the first "?" press.
    HelpPanel* panel() const { return panel_; }

private:
    void showAsRecorded();

    QWidget& owner_;
    AttachedSurface* surface_ = nullptr;
    QPointer<HelpPanel> panel_;
};

}  // namespace velunor
