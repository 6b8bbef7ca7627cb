#pragma once
// The program's main window: network time as a digital date, time and weekday and an analog
// clock, the signal panel the watch is held against, and the commands Update, Calibrate, Setting,
// help, minimise and close. Borderless, skinned from bitmaps in English or Chinese. It only shows:
// the time session does the work and tells it what to show and which commands are possible.
#include "core/session/TimeSession.h"
#include "core/settings/SettingsStore.h"
#include "core/signal/CalibrationNotice.h"
#include "gui/help/HelpPanelDock.h"
#include "gui/main/CalibrationPrompt.h"
#include "gui/main/WaitingDialogs.h"
#include "gui/skin/ShadowedSurface.h"
#include "gui/skin/SkinnedBackground.h"
#include "gui/skin/WindowShadow.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QAction;

namespace velunor {

class AnalogClock;
class CalibrationMessage;
class SignalPanel;
class SkinnedButton;
class SkinnedProgressBar;
class TimeReadout;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(SettingsStore& settings, TimeServices services = {}, QWidget* parent = nullptr);
    // Ends every worker (update, emission, ticks) before the members go.
    ~MainWindow() override;

    // The window's name in the task bar.
    static constexpr const char* kTaskBarName = "ORVEL";

    // The hand page's frame: the hands of an analog watch showing `hands` brought into step.
    void adjustHands(HandPositions hands);

    TimeSession& session() { return session_; }
    const TimeReadout& readout() const { return *readout_; }
    SignalPanel& signalPanel() { return *signalPanel_; }
    HelpPanelDock& helpDock() { return helpDock_; }
    Language language() const { return language_; }
    std::optional<Bitmap> background() const { return background_.bitmap(); }

signals:
    // The signal panel started a frame.
    void emissionStarted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createControls();
    void createActions();
    void connectParts();
    void applySettings(const AppSettings& settings);
    void applyLanguage(Language language);
    void nameControls(Language language);
    void enableCommands(PossibleCommands commands);
    void showLastEdge();
    void calibrate(const EmissionRequest& request);
    void showSettingsDialog();
    void showAbout();
    void showPrompt();
    void showSaveNotice(SaveError reason);
    void shutdown();

    SettingsStore& settingsStore_;
    const TimeServices services_;
    TimeSession session_;
    CalibrationNotice notice_;
    Language language_ = Language::English;
    bool languageApplied_ = false;
    bool shutDown_ = false;
    WaitingDialogs waitingDialogs_;
    // A profile that cannot be saved is told of once a run.
    bool saveFailureTold_ = false;
    std::optional<int64_t> lastEdgeNs_;  // when the last frame's last edge really showed

    QAction* calibrateAction_;
    QAction* uncorrectedAction_;
    QAction* updateAction_;
    QAction* settingAction_;
    QAction* helpAction_;
    QAction* minimizeAction_;
    QAction* closeAction_;

    SkinnedBackground background_;
    TimeReadout* readout_;
    SkinnedButton* helpButton_;
    SkinnedButton* settingButton_;
    SkinnedButton* minimizeButton_;
    SkinnedButton* closeButton_;
    SkinnedButton* updateButton_;
    SkinnedButton* calibrateButton_;
    SkinnedProgressBar* progress_;
    AnalogClock* clock_;
    SignalPanel* signalPanel_;
    CalibrationMessage* calibrationMessage_;
    QPointer<CalibrationPrompt> prompt_;

    HelpPanelDock helpDock_;
    WindowShadow shadow_;                         // where the program places its windows
    ShadowedSurface* shadowedSurface_ = nullptr;  // where it cannot
};

}  // namespace velunor
