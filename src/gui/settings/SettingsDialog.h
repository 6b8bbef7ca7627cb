#pragma once
// The settings dialog: a borderless, skinned window with four pages behind a skinned tab strip
// (time zone, NTP servers, language, hand adjustment). It edits its own copy of the settings; on
// OK the caller takes the accepted copy from settings(). Enter gives OK (Calibrate on the hand
// page, which has no OK), Escape cancels, Ctrl+Tab and Ctrl+Shift+Tab (or Ctrl+Page Down and
// Up) go round the tabs.
//
//   SettingsDialog dialog(store.values(), mainWindow);
//   if (dialog.exec() == QDialog::Accepted)
//       store.replace(dialog.settings(), dialog.serversRestored());
#include "core/settings/AppSettings.h"
#include "core/signal/FrameParams.h"
#include "platform/SystemZone.h"
#include "gui/skin/SkinnedDialog.h"

namespace velunor {

class DialogKeys;
class SkinnedButton;
class SkinnedTabBar;
class HandAdjustPage;
class LanguagePage;
class ServerPage;
class TimeZonePage;

class SettingsDialog final : public SkinnedDialog {
    Q_OBJECT
public:
    enum Tab { kTabTimezone = 0, kTabNTPServer = 1, kTabLanguage = 2, kTabAdjustHands = 3 };

    // owner: the main window, over which the dialog opens (may be null).
    explicit SettingsDialog(const AppSettings& current, QWidget* owner = nullptr,
                            const ISystemZone& zone = defaultSystemZone());

    // Re-skins the dialog and its four pages in one language.
    void applyLanguage(Language language);

    const AppSettings& settings() const { return settings_; }
    // The default server list was restored: the next update picks the nearest server again.
    bool serversRestored() const;
    // "(ORVEL V5.01)" in English, "(ORVELzizi V5.01)" in Chinese.
    static QString titleText(Language language);

    // OK: collect the pages, re-skin in the chosen language, close.
    void accept() override;

signals:
    // The hand-adjustment page asks for a hand frame.
    void handFrameRequested(HandPositions hands);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    void createPages(const ISystemZone& zone);
    void createKeys();
    void stepTab(int step);
    void placeOverOwner();
    void onTabChanged();
    void moveForHandAdjustment();
    void paintTitle(QPainter& painter) const;

    AppSettings settings_;
    QWidget* owner_;
    SkinnedTabBar* tab_;
    SkinnedButton* restoreButton_;
    SkinnedButton* okButton_;
    SkinnedButton* cancelButton_;
    SkinnedButton* closeButton_ = nullptr;
    LanguagePage* languagePage_ = nullptr;
    ServerPage* ntpServerPage_ = nullptr;
    TimeZonePage* timezonePage_ = nullptr;
    HandAdjustPage* adjustHandsPage_ = nullptr;
    DialogKeys* keys_ = nullptr;
};

}  // namespace velunor
