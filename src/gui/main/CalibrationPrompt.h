#pragma once
// The question asked when network time cannot be had: calibrate with the computer's own time?
// Its face is one picture in the user's language; OK and Cancel answer it, the cross is Cancel.
// Enter gives OK, Escape Cancel; Tab walks OK, Cancel and the cross.
#include "core/settings/Language.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedDialog.h"

namespace velunor {

class AccessibleText;

class CalibrationPrompt : public SkinnedDialog {
    Q_OBJECT
public:
    // Centred over the parent when there is one.
    explicit CalibrationPrompt(QWidget* parent = nullptr);

    // 1 Chinese, anything else English; set before the dialog is shown.
    void setLanguage(Language language) { language_ = language; }
    Language language() const { return language_; }

    SkinnedButton& okButton() { return ok_; }
    SkinnedButton& cancelButton() { return cancel_; }
    SkinnedButton& closeButton() { return close_; }

    static constexpr int kWidth = 440;
    static constexpr int kHeight = 277;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyLanguage(Language language);

    Language language_ = Language::English;
    bool initialised_ = false;
    SkinnedButton ok_;
    SkinnedButton cancel_;
    SkinnedButton& close_;
    AccessibleText* question_;
};

}  // namespace velunor
