#pragma once
// The program's main window: network time as a digital date, time and weekday and an analog
// clock, the signal area the watch is held against, and the commands Update, Calibrate, Setting,
// help, minimise and close. Borderless, skinned from bitmaps in English or Chinese.
#include "app/AppSettings.h"
#include "app/NTPServerList.h"
#include "nettime/SNTPClient.h"
#include "nettime/TimeKeeper.h"
#include "platform/Clock.h"
#include "platform/QtMessageTarget.h"
#include "platform/SystemZone.h"
#include "platform/TimeChangeWatcher.h"
#include "platform/TimerService.h"
#include "ui/controls/CMyBitmapButton.h"
#include "ui/controls/CHelpDlg.h"
#include "ui/controls/CMyBitmapProgress.h"
#include "ui/controls/CWndShadow.h"
#include "ui/controls/HelpPanelDock.h"
#include "ui/main/CAnalogClock.h"
#include "ui/main/NetworkUpdate.h"
#include "ui/main/DateImage.h"

#include <QFont>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace velunor {

class CSignalArea;

// What the window takes from the system; tests hand it fixed parts.
struct MainWindowServices {
    const IClock& clock = DefaultClock();
    const ISystemZone& zone = DefaultSystemZone();
    ITimerService& timers = DefaultTimerService();
    std::function<bool()> isConnected;  // empty: the platform's connectivity test
    uint16_t ntpPort = kNtpPort;
};

class CVelunorDlg : public QWidget, private IUpdateHost {
    Q_OBJECT
public:
    explicit CVelunorDlg(MainWindowServices services = {}, QWidget* parent = nullptr);
    // Ends every worker (update, emission, tick thread) before the members go.
    ~CVelunorDlg() override;

    // The window's name in the task bar.
    static constexpr const char* kTaskBarName = "ORVEL";

    void ApplySettings();
    // Starts one update worker unless one runs; false when none was started.
    bool StartUpdate();
    // The Update button: apply the settings, start an update, blank the display until it ends.
    void UpdateCommand();
    void Calibrate();
    void Correct();
    void EnableCommands(bool enable) override;

    bool IsUpdating() const { return worker_.joinable(); }
    const CTimeKeeper& TimeKeeper() const { return timeKeeper_; }
    const tAppSettings& Settings() const { return settings_; }
    int Language() const { return settings_.nSelLanguageIndex == 1 ? 1 : 0; }
    const std::string& TimeText() const { return timeText_; }
    const std::string& DateText() const { return dateText_; }
    const std::string& WeekdayText() const { return weekdayText_; }
    int BackgroundId() const { return backgroundId_; }
    bool AnnouncedValidity() const { return announcedValid_; }
    CSignalArea& SignalArea() { return *signalArea_; }
    IMessageTarget& MessageTarget() { return messages_; }
    HelpPanelDock& HelpDock() { return helpDock_; }

signals:
    // An update worker ended (its outcome is in the time keeper).
    void updateFinished();
    // The signal area started a frame.
    void emissionStarted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void ApplyLanguage(int language);
    bool SetBackground(int bitmapId);
    void DrawStatusLabel(bool valid);
    void SetWeekday(int weekday);
    void ShowSettingsDialog();
    void ShowAbout();
    void AdjustHands(const SYSTEMTIME& hands);
    void OnClockSet();
    void OnUpdateWorkerEnded();
    void Shutdown();
    bool HandleKey(QKeyEvent* key);
    intptr_t OnMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam);

    void drawTimeText(QPainter& painter) const;
    void drawDate(QPainter& painter) const;
    void drawWeekday(QPainter& painter) const;

    // Update host, called on the update worker's thread.
    void SetProgressRange(int upper) override;
    void SetProgressPos(int pos) override;
    void UseWarningBar(bool warning) override;
    bool IsConnected() override;
    bool AskCalibrateWithPcTime() override;
    void SaveSettings(const tAppSettings& settings) override;

    MainWindowServices services_;
    QtMessageTarget messages_;
    CTimeKeeper timeKeeper_;
    CSNTPClient sntp_;
    NTPServerList servers_;
    tAppSettings settings_;
    bool settingsApplied_ = false;
    bool shutDown_ = false;
    bool applyAfterUpdate_ = false;
    bool updateAfterUpdate_ = false;
    int appliedDst_ = 0;
    int appliedZoneRow_ = 0;
    SYSTEMTIME handTime_{};

    CMyBitmapButton* helpButton_;
    CMyBitmapButton* settingButton_;
    CMyBitmapButton* minimizeButton_;
    CMyBitmapButton* closeButton_;
    CMyBitmapButton* updateButton_;
    CMyBitmapButton* calibrateButton_;
    CMyBitmapButton* correctButton_;
    CMyBitmapProgress* progress_;
    CAnalogClock* clock_;
    CSignalArea* signalArea_;

    QImage background_;
    int backgroundId_ = 0;
    bool shaped_ = false;
    bool fontsAdded_ = false;
    bool announcedValid_ = false;
    QImage weekdayStrip_;
    DateImage dateImage_;
    QFont timeFont_;
    QFont weekdayFont_;
    std::string dateText_;
    std::string timeText_;
    std::string weekdayText_;
    int weekday_ = 0;

    HelpPanelDock helpDock_;
    CWndShadow shadow_;
    QTimer hourlyTimer_;
    std::unique_ptr<NetworkUpdate> update_;
    std::thread worker_;
    std::unique_ptr<TimeChangeWatcher> clockWatcher_;
};

}  // namespace velunor
