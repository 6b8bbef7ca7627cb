#pragma once
// The first-run dialog: language, time zone and daylight saving, and a box that keeps it from
// appearing again. It edits the application's record in place, and only on OK; the caller saves.
//
//   AppSettings chosen = store.values();
//   WelcomeDialog welcome(&chosen);
//   if (welcome.exec() == QDialog::Accepted)
//       store.replace(chosen);
#include "core/settings/AppSettings.h"
#include "platform/SystemZone.h"
#include "gui/skin/SkinnedDialog.h"

namespace velunor {

class SkinnedButton;
class SkinnedComboBox;

class WelcomeDialog final : public SkinnedDialog {
    Q_OBJECT
public:
    // settings: the application's record (not owned; may be null, then OK changes nothing).
    explicit WelcomeDialog(AppSettings* settings, QWidget* parent = nullptr,
                         const ISystemZone& zone = defaultSystemZone());

    Language language() const { return language_; }

    // OK: the choices into the record, then close.
    void accept() override;

private:
    void createControls();
    void centerOnScreen();
    void onLanguageChanged();

    AppSettings* settings_;
    const ISystemZone& zone_;
    SkinnedComboBox* zoneCombo_;
    SkinnedComboBox* languageCombo_;
    SkinnedButton* okButton_;
    SkinnedButton* cancelButton_;
    SkinnedButton* doNotShowBox_;
    SkinnedButton* dstBox_;
    SkinnedButton* closeButton_ = nullptr;
    int selection_ = -1;
    Language language_ = Language::English;
    bool skinned_ = false;
};

}  // namespace velunor
