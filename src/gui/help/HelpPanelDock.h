#pragma once
// The main window's side of the help panel: creates it on the first "?" press, shows and hides
// it beside the window, keeps it docked while the window moves and across minimise and restore,
// and keeps its language in step. Where the program cannot place windows (Wayland), the panel is
// a window of its own, transient for the owner, that the compositor places on the output: a
// panel attached to the owner's surface would widen it past the output's edge.
#include "gui/help/HelpPanel.h"

#include <QPointer>

namespace velunor {

class HelpPanelDock {
public:
    // `placesWindows`: whether the program may put the panel beside the owner itself.
    HelpPanelDock(QWidget& owner, bool placesWindows) : owner_(owner), placesWindows_(placesWindows) {}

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
    void dock();
    void showAsRecorded();

    QWidget& owner_;
    bool placesWindows_;
    QPointer<HelpPanel> panel_;
};

}  // namespace velunor
