#pragma once
// The settings dialog: a borderless, skinned window with four pages behind a skinned tab strip
// (time zone, NTP servers, language, hand adjustment). It edits its own copy of the profile and
// writes the profile only when it ends with OK.
//
//   CSettingDlg dialog(mainWindow, &mainWindowTarget);
//   if (dialog.exec() == QDialog::Accepted)
//       ...reload the profile and apply it...
#include "app/AppSettings.h"
#include "platform/MessageTarget.h"
#include "platform/QtMessageTarget.h"
#include "platform/SystemZone.h"
#include "ui/controls/SkinnedBackground.h"

#include <QDialog>

namespace velunor {

class CMyBitmapButton;
class CMyBitmapTabCtrl;
class CSettingAdjustHands;
class CSettingLanguage;
class CSettingNTPServer;
class CSettingTimezone;

class CSettingDlg final : public QDialog {
    Q_OBJECT
public:
    enum Tab { kTabTimezone = 0, kTabNTPServer = 1, kTabLanguage = 2, kTabAdjustHands = 3 };

    // owner: the main window, over which the dialog opens (may be null). mainWindow: where the
    // hand-adjustment page sends its request (null: the page's button does nothing).
    explicit CSettingDlg(QWidget* owner = nullptr, IMessageTarget* mainWindow = nullptr,
                         const ISystemZone& zone = DefaultSystemZone());
    ~CSettingDlg() override;

    // Re-skins the dialog and its four pages in one language (1 Chinese, else English).
    void ApplyLanguage(int language);
    // Loads the dialog's picture; the first one sizes and rounds the window.
    bool SetBackground(int bitmapId);

    const tAppSettings& Settings() const { return settings_; }
    int BackgroundId() const { return background_.Id(); }
    // "(ORVEL V5.01)" in English, "(ORVELzizi V5.01)" in Chinese.
    static QString TitleText(int language);

    // OK: collect the pages, re-skin in the chosen language, save the profile, close.
    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControls();
    void CreatePages(const ISystemZone& zone, IMessageTarget* mainWindow);
    void PlaceOverOwner();
    void OnTabChanged();
    void MoveForHandAdjustment();
    intptr_t OnMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam);
    void PaintTitle(QPainter& painter) const;

    tAppSettings settings_;
    QWidget* owner_;
    CMyBitmapTabCtrl* tab_;
    CMyBitmapButton* restoreButton_;
    CMyBitmapButton* okButton_;
    CMyBitmapButton* cancelButton_;
    CMyBitmapButton* closeButton_;
    CSettingLanguage* languagePage_ = nullptr;
    CSettingNTPServer* ntpServerPage_ = nullptr;
    CSettingTimezone* timezonePage_ = nullptr;
    CSettingAdjustHands* adjustHandsPage_ = nullptr;
    SkinnedBackground background_;
    QtMessageTarget messages_;
};

}  // namespace velunor
