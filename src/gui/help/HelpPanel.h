#pragma once
// The help panel: a borderless picture with rounded corners that shows the calibration
// instructions in the program's language, with a close cross, docked at the right edge of the
// main window. It can be dragged by any point of its picture. Its link to the maker's site is
// kept but never shown.
#include "core/settings/Language.h"
#include "gui/skin/SkinnedDialog.h"

#include <vector>

namespace velunor {

class AccessibleText;
class SkinnedButton;
class HyperLink;

class HelpPanel : public SkinnedDialog {
    Q_OBJECT
public:
    // Built in `language`, sized by its picture; the owner places and shows it.
    HelpPanel(Language language, QWidget* owner);

    // switches the picture and the link's text to `language`; the size and shape stay.
    void applyLanguage(Language language);
    Language language() const { return language_; }

    // The owner's record of whether the panel is shown.
    bool isShownRecorded() const { return shown_; }
    void recordShown(bool shown) { shown_ = shown; }

    // Puts the panel beside the owner's window on the owner's screen, keeping its size; where the
    // screen has room for both but not on either side, the owner steps aside, and where it has
    // not, the panel keeps off the owner's buttons where it can (see SideBySide).
    void dockBeside(QWidget& owner);

    SkinnedButton* closeButton() const { return closeButton_; }
    HyperLink* link() const { return link_; }

public slots:
    // The close cross, enter and Escape hide the panel, and the record follows.
    void done(int result) override;

private:
    void placeLink();
    void createStepTexts();

    struct StepText {
        Caption caption;
        AccessibleText* text;
    };

    HyperLink* link_;
    SkinnedButton* closeButton_;
    // The words of the picture's steps, for assistive technology.
    std::vector<StepText> stepTexts_;
    bool shown_ = false;
    Language language_;
};

}  // namespace velunor
