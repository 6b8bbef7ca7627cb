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
#include "gui/skin/SkinnedBackground.h"

#include <QDialog>

namespace velunor {

class SkinnedButton;
class SkinnedComboBox;

class WelcomeDialog final : public QDialog {
    Q_OBJECT
public:
    // settings: the application's record (not owned; may be null, then OK changes nothing).
    explicit WelcomeDialog(AppSettings* settings, QWidget* parent = nullptr,
                         const ISystemZone& zone = defaultSystemZone());

    Language language() const { return language_; }
    std::optional<Bitmap> background() const { return background_.bitmap(); }

    // OK: the choices into the record, then close.
    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    void centerOnScreen();
    void onLanguageChanged();
    bool setBackground(Bitmap bitmap);

    AppSettings* settings_;
    const ISystemZone& zone_;
    SkinnedComboBox* zoneCombo_;
    SkinnedComboBox* languageCombo_;
    SkinnedButton* okButton_;
    SkinnedButton* cancelButton_;
    SkinnedButton* doNotShowBox_;
    SkinnedButton* dstBox_;
    SkinnedButton* closeButton_;
    int selection_ = -1;
    Language language_ = Language::English;
    bool skinned_ = false;
    SkinnedBackground background_;
};

}  // namespace velunor
