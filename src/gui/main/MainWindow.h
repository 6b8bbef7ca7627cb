#pragma once
// The program's main window: network time as a digital date, time and weekday and an analog
// clock, the signal panel the watch is held against, and the commands Update, Calibrate, Setting,
// help, minimise and close. Borderless, skinned from bitmaps in English or Chinese. It keeps the
// layout, the painting and the wiring; the time keeper, the updater and the emitter do the work.
#include "core/nettime/NetworkTimeUpdater.h"
#include "core/nettime/SntpClient.h"
#include "core/settings/SettingsStore.h"
#include "core/signal/SignalEmitter.h"
#include "core/time/TimeKeeper.h"
#include "gui/help/HelpPanelDock.h"
#include "gui/main/CalibrationPrompt.h"
#include "gui/main/DateImage.h"
#include "gui/skin/AttachedSurface.h"
#include "gui/skin/WindowShadow.h"
#include "platform/Clock.h"
#include "platform/SystemZone.h"
#include "platform/TimeChangeWatcher.h"
#include "platform/TimerService.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace velunor {

class AnalogClock;
class SignalPanel;
class SkinnedButton;
class SkinnedProgressBar;

// What the window takes from the system; tests hand it fixed parts.
struct MainWindowServices {
    const IClock& clock = defaultClock();
    const ISystemZone& zone = defaultSystemZone();
    ITimerService& timers = defaultTimerService();
    IClockSetNotice* clockSet = &defaultClockSetNotice();
    std::function<bool()> isConnected;  // empty: the platform's connectivity test
    uint16_t ntpPort = kNtpPort;
};

class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(SettingsStore& settings, MainWindowServices services = {}, QWidget* parent = nullptr);
    // Ends every worker (update, emission, tick thread) before the members go.
    ~MainWindow() override;

    // The window's name in the task bar.
    static constexpr const char* kTaskBarName = "ORVEL";

    // Takes the settings store's current values into the display, the zone and the server list.
    void applySettings();
    // Starts an update unless one runs; false when none was started.
    bool startUpdate();
    // The Update button: apply the settings, start an update, blank the display until it ends.
    void updateCommand();
    void calibrate();
    void correct();
    void adjustHands(HandPositions hands);

    bool isUpdating() const { return updater_.isRunning(); }
    const TimeKeeper& timeKeeper() const { return timeKeeper_; }
    const AppSettings& settings() const { return applied_; }
    Language language() const { return applied_.language; }
    const std::string& timeText() const { return timeText_; }
    const std::string& dateText() const { return dateText_; }
    const std::string& weekdayText() const { return weekdayText_; }
    int backgroundId() const { return backgroundId_; }
    bool announcedValidity() const { return announcedValid_; }
    // Where the last update's time came from, in the window's language; shown as the status
    // label's tooltip. Empty before the first update ends.
    QString statusToolTip() const;
    SignalPanel& signalPanel() { return *signalPanel_; }
    // Where the weekday is written, and in which font (English; Chinese is a picture).
    static QRect weekdayArea();
    const QFont& weekdayFont() const { return weekdayFont_; }
    HelpPanelDock& helpDock() { return helpDock_; }

signals:
    // An update ended (its outcome is in the time keeper).
    void updateFinished();
    // The signal panel started a frame.
    void emissionStarted();
    // The calibration prompt opened.
    void promptShown(velunor::CalibrationPrompt* prompt);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectParts();
    void applyLanguage(Language language);
    void showLastEdge();
    bool setBackground(int bitmapId);
    // Draws the window's own pictures again when it has come to a screen of another density.
    void redrawForScreen();
    void drawStatusLabel(bool valid);
    void setWeekday(int weekday);
    void refreshCommands();
    void showSettingsDialog();
    void showAbout();
    void askCalibrateWithPcTime();
    void showPendingPrompt();
    void onSaveFailed(SaveError reason);
    void showPendingSaveNotice();
    void onUpdateFinished(const UpdateResult& result);
    void onClockSet();
    void shutdown();
    bool handleKey(QKeyEvent* key);
    EmissionRequest emissionRequest() const;

    void showDate(const std::optional<CivilDateTime>& date);
    void showTime(const std::optional<CivilDateTime>& time);
    void showOffsetState(bool valid);

    void drawTimeText(QPainter& painter) const;
    void drawDate(QPainter& painter) const;
    void drawWeekday(QPainter& painter) const;

    SettingsStore& settingsStore_;
    MainWindowServices services_;
    TimeKeeper timeKeeper_;
    NetworkTimeUpdater updater_;
    AppSettings applied_;
    int appliedZoneRow_ = 0;
    bool settingsApplied_ = false;
    bool shutDown_ = false;
    bool applyAfterUpdate_ = false;
    bool updateAfterUpdate_ = false;
    bool promptPending_ = false;
    std::optional<SourceReport> sources_;  // none before the first update ends
    // A read-only profile is told of once a run; the notice waits like the prompt.
    bool saveNoticeShown_ = false;
    std::optional<SaveError> pendingSaveFailure_;

    SkinnedButton* helpButton_;
    SkinnedButton* settingButton_;
    SkinnedButton* minimizeButton_;
    SkinnedButton* closeButton_;
    SkinnedButton* updateButton_;
    SkinnedButton* calibrateButton_;
    SkinnedButton* correctButton_;
    SkinnedProgressBar* progress_;
    AnalogClock* clock_;
    SignalPanel* signalPanel_;
    QPointer<CalibrationPrompt> prompt_;

    QImage background_;
    int backgroundId_ = 0;
    bool shaped_ = false;
    bool announcedValid_ = false;
    QImage weekdayStrip_;
    DateImage dateImage_;
    QFont timeFont_;
    QFont weekdayFont_;
    std::string dateText_;
    std::string timeText_;
    std::string weekdayText_;
    int weekday_ = 0;
    std::optional<int64_t> lastEdgeNs_;  // when the last frame's last edge really showed

    HelpPanelDock helpDock_;
    WindowShadow shadow_;                        // where the program places its windows
    AttachedSurface* attachedSurface_ = nullptr;  // where it cannot
    QTimer hourlyTimer_;
};

}  // namespace velunor
