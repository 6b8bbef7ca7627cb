/*
 * Runs the main window: it lays out the skinned controls, turns messages from the time keeper and
 * the signal area into painted text and clock hands, and drives network updates on a worker
 * thread. Stored settings enter through ApplySettings, which is put off while a worker exists. The
 * worker reaches the widgets through messages_.Invoke, and its end is queued back to the window's
 * thread, which joins it and then carries out whatever was put off. Shutdown ends all of this in a
 * fixed order and runs once, from the close event or the destructor.
 */
#include "ui/main/CVelunorDlg.h"

#include "app/ApplicationFonts.h"
#include "app/NTPServerInfo.h"
#include "app/TimeZoneTable.h"
#include "platform/BitmapResources.h"
#include "platform/Connectivity.h"
#include "platform/IconResource.h"
#include "platform/Messages.h"
#include "signal/CCalibTimePromptDlg.h"
#include "signal/CSignalArea.h"
#include "ui/controls/CAboutDlg.h"
#include "ui/controls/SkinImage.h"
#include "ui/controls/SkinnedBackground.h"
#include "ui/main/ClockStyle.h"
#include "ui/settings/CSettingDlg.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <array>

namespace velunor {
namespace {

constexpr int kEnglishBackground = 129;
constexpr int kChineseBackground = 143;
constexpr int kStatusLabelStrip = 213;
constexpr int kWeekdayStrip = 151;
constexpr int kHelpSkin = 167, kSettingSkin = 130, kMinimizeSkin = 136, kCloseSkin = 137;
constexpr int kChineseCalibrateSkin = 152, kEnglishCalibrateSkin = 153;
constexpr int kChineseUpdateSkin = 160, kEnglishUpdateSkin = 161;
constexpr int kProgressTrack = 147, kProgressBar = 148, kProgressWarning = 149;
constexpr int kCornerDiameter = 10;
constexpr int kHourMs = 3'600'000;

const QColor kTextColor(240, 240, 240);
// This colour is left out when the date image and the Chinese weekday strip are drawn, so the skin
// shows behind the characters.
constexpr COLORREF kDigitBackground = RGB(60, 60, 60);
// Also the top left corner of kStatusLabelRect, the area repainted for the label; the two must
// change together.
const QPoint kStatusLabelPos(326, 46);
const QRect kDateRect(330, 115, 300, 36);
const QRect kTimeRect(330, 150, 300, 62);
// Its 100 by 22 pixels match one frame of the weekday strip as drawWeekday cuts it.
const QRect kWeekdayRect(430, 212, 100, 22);
const QRect kStatusLabelRect(326, 46, 114, 26);

constexpr const char* kNoTime = "--:--:--";
constexpr const char* kNoDate = "----------";

const std::array<const char*, 7> kEnglishWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
const std::array<const char*, 7> kChineseWeekdays{"星期日", "星期一", "星期二", "星期三",
                                                  "星期四", "星期五", "星期六"};

// Copies the source part of `image` with every pixel of colour `key` left out.
void DrawKeyed(QPainter& painter, QPoint at, const QImage& image, COLORREF key, QRect source)
{
    // Cropping first limits the per-pixel keying to the part that is drawn.
    painter.drawImage(at, ColorKeyed(image.copy(source), key));
}

}  // namespace

// Members are initialised in the order the class declares them, so services_ has to stay declared
// ahead of the time keeper, the SNTP client and the server list, which are built from it.
CVelunorDlg::CVelunorDlg(MainWindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      services_(std::move(services)),
      messages_([this](uint32_t msg, uintptr_t wParam, intptr_t lParam) { return OnMessage(msg, wParam, lParam); },
                this),
      timeKeeper_(services_.clock, services_.zone, services_.timers),
      sntp_(services_.clock),
      servers_(services_.zone),
      helpDock_(*this)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QString::fromLatin1(kTaskBarName));
    setWindowIcon(QIcon(QPixmap::fromImage(LoadIconResource(kAppIconId))));
    resize(650, 630);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The controls come first because ApplySettings puts skins and accessible names on the
    // buttons.
    CreateControls();
    ApplySettings();
    signalArea_->LoadPanels(kDarkPanelId, kLightPanelId);
    weekdayStrip_ = LoadBitmapResource(kWeekdayStrip);

    shadow_.Create(this);
    shadow_.SetPosition(8, 8);

    helpButton_->SetSkin(kHelpSkin, kColorKeyRed);
    settingButton_->SetSkin(kSettingSkin, kColorKeyRed);
    minimizeButton_->SetSkin(kMinimizeSkin, kColorKeyRed);
    closeButton_->SetSkin(kCloseSkin, kColorKeyRed);
    for (CMyBitmapButton* button : {helpButton_, settingButton_, minimizeButton_, closeButton_})
        button->SetTextColors(RGB(240, 240, 240), RGB(128, 128, 128));
    progress_->SetSkin(kProgressTrack, kProgressBar, kProgressWarning, RGB(255, 255, 255));
    progress_->SetRange(0, 48);
    progress_->SetPos(0);

    // Comes after ApplySettings, which has built the server list.
    servers_.SelectServerByIndex(settings_);
    // Set before the Stop below, whose date message builds the first date image.
    timeKeeper_.SetTargetWindow(&messages_);
    clock_->SetStyle(&kMainClockStyle);
    clock_->Resume();
    timeKeeper_.SetNetworkOffset(std::nullopt);
    timeKeeper_.Stop();
    EnableCommands(true);

    // The first update starts here, without waiting for the hourly timer.
    UpdateCommand();
    hourlyTimer_.setInterval(kHourMs);
    // Calls StartUpdate and not UpdateCommand, so the hourly update does not stop the time keeper
    // and the display is not blanked.
    connect(&hourlyTimer_, &QTimer::timeout, this, [this] { StartUpdate(); });
    hourlyTimer_.start();

    clockWatcher_ = std::make_unique<TimeChangeWatcher>([this] {
        // Queued, so OnClockSet runs from the window's event loop whichever thread the watcher
        // calls from.
        QMetaObject::invokeMethod(this, [this] { OnClockSet(); }, Qt::QueuedConnection);
    });
    clockWatcher_->Start();
    // Installed on the application so that keys are seen whichever child has the focus;
    // eventFilter narrows them down to this window.
    qApp->installEventFilter(this);
}

// Covers a window destroyed without being closed; after a close the second call returns at once.
CVelunorDlg::~CVelunorDlg() { Shutdown(); }

void CVelunorDlg::CreateControls()
{
    auto makeButton = [this](const char* name, QPoint at) {
        auto* button = new CMyBitmapButton(this);
        button->setObjectName(QLatin1String(name));
        button->move(at);
        return button;
    };
    helpButton_ = makeButton("help", {537, 5});
    settingButton_ = makeButton("setting", {562, 5});
    minimizeButton_ = makeButton("minimize", {588, 5});
    closeButton_ = makeButton("close", {613, 5});
    updateButton_ = makeButton("update", {537, 37});
    calibrateButton_ = makeButton("calibrate", {322, 264});
    // Never shown: its command is reachable by Alt+Enter only.
    correctButton_ = makeButton("correct", {0, 0});
    correctButton_->hide();

    progress_ = new CMyBitmapProgress(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->move(353, 95);
    progress_->resize(245, 13);

    clock_ = new CAnalogClock(this);
    clock_->setObjectName(QStringLiteral("analogClock"));
    clock_->move(360, 350);
    clock_->resize(228, 228);

    signalArea_ = new CSignalArea(this, &messages_, services_.clock, services_.zone, services_.timers);
    signalArea_->setObjectName(QStringLiteral("signalArea"));
    signalArea_->move(32, 154);
    signalArea_->resize(248, 360);

    connect(helpButton_, &CMyBitmapButton::clicked, this, [this] { helpDock_.Toggle(Language()); });
    connect(settingButton_, &CMyBitmapButton::clicked, this, &CVelunorDlg::ShowSettingsDialog);
    connect(minimizeButton_, &CMyBitmapButton::clicked, this, &QWidget::showMinimized);
    connect(closeButton_, &CMyBitmapButton::clicked, this, &QWidget::close);
    connect(updateButton_, &CMyBitmapButton::clicked, this, &CVelunorDlg::UpdateCommand);
    connect(calibrateButton_, &CMyBitmapButton::clicked, this, &CVelunorDlg::Calibrate);
    connect(correctButton_, &CMyBitmapButton::clicked, this, &CVelunorDlg::Correct);
}

// ---- settings and language -------------------------------------------------------------------

void CVelunorDlg::ApplySettings()
{
    // The update worker reads the list and the record: they are rebuilt when it has ended.
    if (IsUpdating()) {
        // OnUpdateWorkerEnded finds this flag and calls ApplySettings again.
        applyAfterUpdate_ = true;
        return;
    }
    tAppSettings fresh;
    LoadSettings(fresh);
    // The first call counts as a change of both language and zone, because settings_ holds nothing
    // loaded yet to compare with.
    const bool first = !settingsApplied_;
    const bool languageChanged = first || fresh.nSelLanguageIndex != settings_.nSelLanguageIndex;
    const bool zoneChanged = first || fresh.nSelTimeZoneIndex != settings_.nSelTimeZoneIndex ||
                             fresh.bDST != settings_.bDST || fresh.bTimeZoneUnset != settings_.bTimeZoneUnset;
    // Remembered because rebuilding the list may leave no current name, in which case it is put
    // back below.
    const std::string currentServer = servers_.CurrentServerName();
    // Stored ahead of the rest because Language() reads settings_, and ApplyLanguage picks the
    // weekday name and the status label frame through it.
    settings_.nSelLanguageIndex = fresh.nSelLanguageIndex;
    if (languageChanged) {
        ApplyLanguage(Language());
        helpDock_.OwnerLanguageChanged(Language());
    }
    if (zoneChanged) {
        // The checked row replaces the loaded one and ends up in settings_. If the stored row
        // differs from it, the next call sees a zone change and checks again.
        fresh.nSelTimeZoneIndex = ValidOrDetectedZoneRow(fresh.nSelTimeZoneIndex, fresh.bTimeZoneUnset, services_.zone);
        timeKeeper_.SetZoneBias(GetZoneBias(fresh.nSelTimeZoneIndex, fresh.bDST));
    }
    if (zoneChanged || languageChanged)
        update();
    settings_ = fresh;
    servers_.Build(settings_);
    if (servers_.CurrentServerName().empty())
        servers_.SetCurrentServerName(currentServer);
    // Kept as 0 or 1 beside the zone row, in the form StartEmission is given them.
    appliedDst_ = settings_.bDST ? 1 : 0;
    appliedZoneRow_ = settings_.nSelTimeZoneIndex;
    settingsApplied_ = true;
}

void CVelunorDlg::ApplyLanguage(int language)
{
    const bool chinese = language == 1;
    SetBackground(chinese ? kChineseBackground : kEnglishBackground);
    calibrateButton_->SetSkin(chinese ? kChineseCalibrateSkin : kEnglishCalibrateSkin, kColorKeyRed);
    updateButton_->SetSkin(chinese ? kChineseUpdateSkin : kEnglishUpdateSkin, kColorKeyRed);
    settingButton_->setAccessibleName(chinese ? QStringLiteral("设 置") : QStringLiteral("Setting"));
    calibrateButton_->setAccessibleName(chinese ? QStringLiteral("校 时") : QStringLiteral("Calibrate"));
    updateButton_->setAccessibleName(chinese ? QStringLiteral("更 新") : QStringLiteral("Update"));
    // Looks the stored weekday up again, now in the new language's table.
    SetWeekday(weekday_);
    // The application fonts are added once, however often the language changes.
    if (!fontsAdded_) {
        AddApplicationFonts();
        fontsAdded_ = true;
    }
    timeFont_ = QFont(QStringLiteral("Arial"));
    timeFont_.setPixelSize(60);
    weekdayFont_ = QFont(chinese ? QStringLiteral("黑体") : QStringLiteral("Arial"));
    weekdayFont_.setPixelSize(22);
    weekdayFont_.setWeight(QFont::Thin);
}

bool CVelunorDlg::SetBackground(int bitmapId)
{
    QImage picture = LoadBitmapResource(bitmapId);
    // On failure the old picture, its ID and the window's shape all stay as they were.
    if (picture.isNull())
        return false;
    background_ = std::move(picture);
    backgroundId_ = bitmapId;
    // The status label is painted into the background picture itself, so a freshly loaded picture
    // needs it drawn again.
    announcedValid_ = timeKeeper_.IsOffsetValid();
    DrawStatusLabel(announcedValid_);
    // The first picture fixes the window's size and rounded corners; later ones change neither.
    if (!shaped_) {
        resize(background_.size());
        RoundWindowCorners(*this, kCornerDiameter);
        shaped_ = true;
    }
    update();
    return true;
}

void CVelunorDlg::DrawStatusLabel(bool valid)
{
    const QImage strip = LoadBitmapResource(kStatusLabelStrip);
    if (strip.isNull() || background_.isNull())
        return;
    const int frameWidth = strip.width() / 4;
    // The strip holds four frames: English invalid and valid, then Chinese invalid and valid. A
    // valid offset in Chinese gives 1 + 2 = frame 3.
    const int frame = (valid ? 1 : 0) + (Language() == 1 ? 2 : 0);
    QPainter painter(&background_);
    painter.drawImage(kStatusLabelPos, strip, QRect(frame * frameWidth, 0, frameWidth, strip.height()));
}

void CVelunorDlg::SetWeekday(int weekday)
{
    weekday_ = weekday;
    // A weekday out of range clears the text, which also keeps the index inside the seven-entry
    // tables.
    if (weekday < 0 || weekday > 6)
        weekdayText_.clear();
    else
        weekdayText_ = (Language() == 1 ? kChineseWeekdays : kEnglishWeekdays)[weekday];
}

// ---- commands ---------------------------------------------------------------------------------

void CVelunorDlg::EnableCommands(bool enable)
{
    // Calibrate also needs a running time keeper, so enabling the commands while it is stopped
    // leaves this button disabled.
    calibrateButton_->setEnabled(enable && timeKeeper_.IsRunning());
    correctButton_->setEnabled(enable);
    updateButton_->setEnabled(enable);
}

void CVelunorDlg::Calibrate()
{
    if (shutDown_ || !calibrateButton_->isEnabled())
        return;
    // Without a valid offset, Calibrate makes the same call as Correct: null offsets and 1 as the
    // third argument.
    if (timeKeeper_.IsOffsetValid()) {
        const int64_t network = timeKeeper_.GetNetworkOffset();
        const int64_t zone = timeKeeper_.GetZoneOffset();
        signalArea_->StartEmission(&network, &zone, 0, appliedDst_, 0, appliedZoneRow_, handTime_, 0);
    } else {
        signalArea_->StartEmission(nullptr, nullptr, 1, appliedDst_, 0, appliedZoneRow_, handTime_, 0);
    }
}

void CVelunorDlg::Correct()
{
    if (shutDown_ || !correctButton_->isEnabled())
        return;
    signalArea_->StartEmission(nullptr, nullptr, 1, appliedDst_, 0, appliedZoneRow_, handTime_, 0);
}

// A request during an emission is refused by the signal area: one frame never runs over another.
void CVelunorDlg::AdjustHands(const SYSTEMTIME& hands)
{
    // The time of day alone is copied; the date fields are left as they are. The value is kept, so
    // later Calibrate and Correct calls pass it too, with 0 as the last argument.
    handTime_.wHour = hands.wHour;
    handTime_.wMinute = hands.wMinute;
    handTime_.wSecond = hands.wSecond;
    handTime_.wMilliseconds = hands.wMilliseconds;
    const int64_t network = timeKeeper_.GetNetworkOffset();
    const int64_t zone = timeKeeper_.GetZoneOffset();
    signalArea_->StartEmission(&network, &zone, 0, appliedDst_, 0, appliedZoneRow_, handTime_, 1);
}

void CVelunorDlg::ShowSettingsDialog()
{
    CSettingDlg dialog(this, &messages_, services_.zone);
    // Nothing is read from the dialog object: ApplySettings loads the settings afresh. Cancelling
    // changes nothing here.
    if (dialog.exec() == QDialog::Accepted)
        ApplySettings();
}

void CVelunorDlg::ShowAbout()
{
    CAboutDlg about(Language(), this);
    about.exec();
}

void CVelunorDlg::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("&About Velunor..."), this, &CVelunorDlg::ShowAbout);
    menu.exec(event->globalPos());
}

// ---- the network update -----------------------------------------------------------------------

void CVelunorDlg::UpdateCommand()
{
    // IsUpdating holds until the worker is joined, so a second press during an update does
    // nothing.
    if (shutDown_ || IsUpdating())
        return;
    ApplySettings();
    StartUpdate();
    timeKeeper_.Stop();
}

bool CVelunorDlg::StartUpdate()
{
    if (shutDown_ || IsUpdating())
        return false;
    // With no current server the last resort is set first; ApplySettings then keeps that name if
    // the rebuilt list has none.
    if (servers_.CurrentServerName().empty())
        servers_.SetCurrentServerName(LastResortServer());
    // Has to run before worker_ is assigned: once the thread is joinable, ApplySettings does no
    // more than set its flag and return.
    ApplySettings();
    sntp_.nTimeoutMs = NetworkUpdate::kQueryTimeoutMs;
    const uint16_t port = services_.ntpPort;
    // IUpdateHost is a private base, so the conversion must be made here inside the class;
    // make_unique could not do it.
    update_ = std::make_unique<NetworkUpdate>(
        static_cast<IUpdateHost&>(*this), timeKeeper_, servers_, settings_,
        [this, port](const std::string& host, tNtpReply& reply) { return sntp_.QueryServer(host, reply, port); },
        services_.clock);
    // Started after update_ is in place, because the thread uses it at once. The thread stays
    // joinable after Run returns, so IsUpdating remains true until the queued call has joined it.
    worker_ = std::thread([this] {
        update_->Run();
        QMetaObject::invokeMethod(this, [this] { OnUpdateWorkerEnded(); }, Qt::QueuedConnection);
    });
    return true;
}

void CVelunorDlg::OnUpdateWorkerEnded()
{
    // Shutdown may have joined the thread before this queued call arrives, hence the test. The
    // join comes before the reset because the thread works on update_.
    if (worker_.joinable())
        worker_.join();
    update_.reset();
    // Receivers already see IsUpdating as false and may start another update.
    emit updateFinished();
    if (applyAfterUpdate_) {
        // Cleared before the call, so that ApplySettings can set it again if a receiver of
        // updateFinished has started a new worker.
        applyAfterUpdate_ = false;
        ApplySettings();
    }
    // The clock was set during the update: its samples were taken against the old clock.
    if (updateAfterUpdate_) {
        updateAfterUpdate_ = false;
        UpdateCommand();
    }
}

void CVelunorDlg::OnClockSet()
{
    // The stored offset belongs to the clock as it was before the change, so it is dropped and a
    // new update is asked for.
    timeKeeper_.SetNetworkOffset(std::nullopt);
    timeKeeper_.Start();
    // A running update is not broken off; OnUpdateWorkerEnded starts another one after it.
    if (IsUpdating())
        updateAfterUpdate_ = true;
    else
        UpdateCommand();
}

void CVelunorDlg::SetProgressRange(int upper)
{
    // The lambda captures by reference, which relies on Invoke not returning while the lambda may
    // still run.
    messages_.Invoke([&] {
        progress_->SetRange(0, upper);
        return 0;
    });
}

void CVelunorDlg::SetProgressPos(int pos)
{
    messages_.Invoke([&] { return static_cast<intptr_t>(progress_->SetPos(pos)); });
}

void CVelunorDlg::UseWarningBar(bool warning)
{
    messages_.Invoke([&] {
        progress_->UseAlternateBar(warning);
        return 0;
    });
}

bool CVelunorDlg::IsConnected()
{
    return services_.isConnected ? services_.isConnected() : InternetGetConnectedState();
}

bool CVelunorDlg::AskCalibrateWithPcTime()
{
    // The worker waits here for the user's answer. Invoke hands back an integer, so acceptance
    // travels as 1 and refusal as 0.
    return messages_.Invoke([&]() -> intptr_t {
               CCalibTimePromptDlg prompt(this);
               prompt.SetLanguage(Language());
               return prompt.exec() == QDialog::Accepted;
           }) != 0;
}

// The namespace has to be written out: inside the class the plain name finds this member first.
void CVelunorDlg::SaveSettings(const tAppSettings& settings) { velunor::SaveSettings(settings, false); }

// ---- messages ---------------------------------------------------------------------------------

intptr_t CVelunorDlg::OnMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    // Where wParam or lParam carries a pointer, its data is copied or used before the call
    // returns; no pointer is kept.
    switch (msg) {
    case WM_SIGNAL_STARTED:
        EnableCommands(false);
        emit emissionStarted();
        return 0;
    case WM_SIGNAL_ENDED:
        // Goes through EnableCommands, so Calibrate comes back only if the time keeper is running
        // by then.
        EnableCommands(true);
        return 0;
    case WM_TK_DATE:
        // While the keeper is stopped the payload is not read and dashes take its place.
        dateText_ = timeKeeper_.IsRunning() ? reinterpret_cast<const char*>(wParam) : kNoDate;
        dateImage_.Build(dateText_);
        // repaint draws at once, so the date image has to be rebuilt before it.
        repaint(kDateRect);
        return 0;
    case WM_TK_TIME: {
        const bool running = timeKeeper_.IsRunning();
        timeText_ = running ? reinterpret_cast<const char*>(wParam) : kNoTime;
        repaint(kTimeRect);
        // A null time makes the clock compose its default hand angles.
        clock_->DrawTime(running ? reinterpret_cast<const SYSTEMTIME*>(lParam) : nullptr);
        clock_->Present();
        return 0;
    }
    case WM_TK_WEEKDAY:
        // An index above 6 is shown as weekday 0, Sunday.
        SetWeekday(wParam > 6 ? 0 : static_cast<int>(wParam));
        repaint(kWeekdayRect);
        return 0;
    case WM_TK_OFFSET_STATE:
        // Redraws only when validity has changed; SetBackground sets the same field whenever it
        // draws the label on a new picture.
        if (timeKeeper_.IsOffsetValid() != announcedValid_) {
            announcedValid_ = timeKeeper_.IsOffsetValid();
            DrawStatusLabel(announcedValid_);
            repaint(kStatusLabelRect);
        }
        return 0;
    case WM_ADJUST_HANDS:
        if (wParam)
            AdjustHands(*reinterpret_cast<const SYSTEMTIME*>(wParam));
        return 0;
    default:
        return 0;
    }
}

// ---- keys -------------------------------------------------------------------------------------

bool CVelunorDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Keys typed into another window (the settings dialog, a prompt) are theirs.
        if (widget && widget->window() == this && !QApplication::activeModalWidget())
            return HandleKey(static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

// Enter and Space calibrate, Alt+Enter sends a frame from the PC's own clock. A key-down and its
// key-up each trigger; the second finds Calibrate disabled by the first and does nothing.
bool CVelunorDlg::HandleKey(QKeyEvent* key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Alt is tested first, since otherwise Alt+Enter would also match the plain Enter branch and
    // calibrate.
    if (enter && (key->modifiers() & Qt::AltModifier))
        Correct();
    else if (enter || key->key() == Qt::Key_Space)
        Calibrate();
    else
        return false;
    // Returning true stops the event in the filter, so a focused button does not also react to
    // Enter or Space.
    return true;
}

// ---- painting ---------------------------------------------------------------------------------

void CVelunorDlg::paintEvent(QPaintEvent*)
{
    if (isMinimized())
        return;
    QPainter painter(this);
    // The background already contains the status label; the texts are laid over it.
    if (!background_.isNull())
        painter.drawImage(0, 0, background_);
    drawTimeText(painter);
    drawDate(painter);
    // The weekday has no placeholder text as the time and date do, so it is left out while the
    // keeper is stopped.
    if (timeKeeper_.IsRunning())
        drawWeekday(painter);
}

void CVelunorDlg::drawTimeText(QPainter& painter) const
{
    painter.setFont(timeFont_);
    painter.setPen(kTextColor);
    painter.drawText(kTimeRect, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(timeText_));
}

void CVelunorDlg::drawDate(QPainter& painter) const
{
    // Built by every date message, the first one coming from the Stop at start-up.
    const QImage& image = dateImage_.Image();
    if (image.isNull())
        return;
    // Centres by the used width, not the image's full width: 200 used pixels in the 300 wide area
    // start at 330 + 50 = 380.
    const QPoint at(kDateRect.left() + (kDateRect.width() - dateImage_.UsedWidth()) / 2,
                    kDateRect.top() + (kDateRect.height() - image.height()) / 2);
    DrawKeyed(painter, at, image, kDigitBackground, QRect(0, 0, dateImage_.UsedWidth(), image.height()));
}

void CVelunorDlg::drawWeekday(QPainter& painter) const
{
    // The Chinese weekday is a picture from the strip, in frames 100 pixels wide, so weekday 3
    // starts at x = 300. English is drawn as text.
    if (Language() == 1) {
        if (weekday_ >= 0 && weekday_ <= 6 && !weekdayStrip_.isNull())
            DrawKeyed(painter, kWeekdayRect.topLeft(), weekdayStrip_, kDigitBackground,
                      QRect(weekday_ * 100, 0, 100, 22));
        return;
    }
    painter.setFont(weekdayFont_);
    painter.setPen(kTextColor);
    painter.drawText(kWeekdayRect, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(weekdayText_));
}

// ---- window events and shutdown ----------------------------------------------------------------

void CVelunorDlg::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    helpDock_.OwnerMoved();
}

void CVelunorDlg::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The help panel is docked again here because OwnerMoved ignores moves while the window is
    // minimised.
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        helpDock_.OwnerRestored();
}

void CVelunorDlg::closeEvent(QCloseEvent* event)
{
    Shutdown();
    QWidget::closeEvent(event);
}

// Every worker ends before the members it uses go: the update is told to stop, blocked senders
// are released, and the threads are joined.
void CVelunorDlg::Shutdown()
{
    if (shutDown_)
        return;
    // Set before the other steps, so that Calibrate, Correct and new updates return at once from
    // here on.
    shutDown_ = true;
    qApp->removeEventFilter(this);
    if (clockWatcher_)
        clockWatcher_->Stop();
    hourlyTimer_.stop();
    if (update_)
        update_->RequestStop();
    // Must come before the joins: a worker blocked in Invoke is waiting for this thread, and
    // joining it first would leave both waiting forever.
    messages_.Close();
    if (worker_.joinable())
        worker_.join();
    // The worker runs inside this object, so it goes only after the join.
    update_.reset();
    timeKeeper_.Stop();
    // Detached after Stop, before the members that handle its messages are destroyed.
    timeKeeper_.SetTargetWindow(nullptr);
    // Deleting a child widget takes it off its parent's list, so Qt does not delete it a second
    // time.
    delete signalArea_;  // joins a running emission
    signalArea_ = nullptr;
    // clock_ still exists even when the destructor runs this, because Qt deletes child widgets
    // later, in the base class destructor.
    clock_->Park();
}

}  // namespace velunor
