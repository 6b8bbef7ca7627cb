#pragma once
// The first-run dialog: language, time zone and daylight saving, and a box that keeps it from
// appearing again. It edits the application's record in place, and only on OK; the caller saves.
//
//   CWelcomeDlg welcome(&settings);
//   if (welcome.exec() == QDialog::Accepted)
//       SaveSettings(settings, false);
#include "app/AppSettings.h"
#include "platform/SystemZone.h"
#include "ui/controls/SkinnedBackground.h"

#include <QDialog>

namespace velunor {

class CMyBitmapButton;
class CMyBitmapCombobox;

class CWelcomeDlg final : public QDialog {
    Q_OBJECT
public:
    // settings: the application's record (not owned; may be null, then OK changes nothing).
    explicit CWelcomeDlg(tAppSettings* settings, QWidget* parent = nullptr,
                         const ISystemZone& zone = DefaultSystemZone());

    int Language() const { return language_; }
    int BackgroundId() const { return background_.Id(); }

    // OK: the choices into the record, then close.
    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControls();
    void CenterOnScreen();
    void OnLanguageChanged();
    bool SetBackground(int bitmapId);

    tAppSettings* settings_;
    const ISystemZone& zone_;
    CMyBitmapCombobox* zoneCombo_;
    CMyBitmapCombobox* languageCombo_;
    CMyBitmapButton* okButton_;
    CMyBitmapButton* cancelButton_;
    CMyBitmapButton* doNotShowBox_;
    CMyBitmapButton* dstBox_;
    CMyBitmapButton* closeButton_;
    int selection_ = -1;
    int language_ = 0;
    SkinnedBackground background_;
};

}  // namespace velunor
