#include "gui/main/MainWindow.h"

#include "core/clockface/ClockStyle.h"
#include "core/settings/ProfileLocation.h"
#include "core/zones/TimeZoneTable.h"
#include "gui/help/AboutDialog.h"
#include "gui/main/CalibrationPrompt.h"
#include "gui/main/SaveFailureNotice.h"
#include "gui/main/SignalPanel.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/skin/AnalogClock.h"
#include "gui/skin/ApplicationIcon.h"
#include "gui/skin/DragByBackground.h"
#include "gui/skin/KeepOnScreen.h"
#include "gui/skin/ScreenRatioFollower.h"
#include "gui/skin/ApplicationFonts.h"
#include "gui/skin/SkinImage.h"
#include "gui/skin/SkinnedBackground.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedMessageBox.h"
#include "gui/skin/SkinnedProgressBar.h"
#include "platform/BitmapResources.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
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
constexpr ShadowStyle kShadowStyle{.xOffset = 8, .yOffset = 8};
constexpr int kHourMs = 3'600'000;

const QColor kTextColor(240, 240, 240);
constexpr ColorRef kDigitBackground = rgbColor(60, 60, 60);
const QPoint kStatusLabelPos(326, 46);
const QRect kDateRect(330, 115, 300, 36);
const QRect kTimeRect(330, 150, 300, 62);
// The weekday's place: room for the longest name and its descenders, centred where the Chinese
// picture (100 x 22) sits.
const QRect kWeekdayRect(330, 208, 300, 30);
const QPoint kWeekdayStripPos(430, 212);
const QRect kStatusLabelRect(326, 46, 114, 26);

constexpr const char* kNoTime = "--:--:--";
constexpr const char* kNoDate = "----------";

const std::array<const char*, 7> kEnglishWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
const std::array<const char*, 7> kChineseWeekdays{"星期日", "星期一", "星期二", "星期三",
                                                  "星期四", "星期五", "星期六"};

// Copies the source part (in logical pixels) of `image` with every pixel of colour `key` left out.
void drawKeyed(QPainter& painter, QPoint at, const QImage& image, ColorRef key, QRect source)
{
    const QImage keyed = colorKeyed(image.copy(pixelRect(image, source).toAlignedRect() & image.rect()), key);
    smoothWhenResampled(painter, keyed);
    painter.drawImage(at, keyed);
}

std::string formatDate(const CivilDateTime& date)
{
    return QString::asprintf("%04d-%02d-%02d", date.year, date.month, date.day).toStdString();
}

std::string formatTime(const CivilDateTime& time)
{
    return QString::asprintf("%02d:%02d:%02d", time.hour, time.minute, time.second).toStdString();
}

}  // namespace

MainWindow::MainWindow(SettingsStore& settings, MainWindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      settingsStore_(settings),
      services_(std::move(services)),
      timeKeeper_(services_.clock, services_.zone, services_.timers),
      updater_(timeKeeper_, services_.zone, services_.clock, services_.isConnected, services_.ntpPort),
      helpDock_(*this)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QString::fromLatin1(kTaskBarName));
    setWindowIcon(applicationIcon());
    resize(650, 630);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    addApplicationFonts();
    createControls();
    connectParts();
    applySettings();
    signalPanel_->loadPanels(kDarkPanelId, kLightPanelId);
    weekdayStrip_ = loadBitmapResource(kWeekdayStrip, devicePixelRatioF());
    followScreenRatio(*this, [this] { redrawForScreen(); });
    new DragByBackground(*this);
    keepOnScreen(*this);

    if (programPlacesWindows()) {
        shadow_.create(this);
        shadow_.setPosition(kShadowStyle.xOffset, kShadowStyle.yOffset);
    } else {
        attachedSurface_ = new AttachedSurface(*this, kShadowStyle);
        helpDock_.attachTo(*attachedSurface_);
    }

    helpButton_->setSkin(kHelpSkin, kColorKeyRed);
    settingButton_->setSkin(kSettingSkin, kColorKeyRed);
    minimizeButton_->setSkin(kMinimizeSkin, kColorKeyRed);
    closeButton_->setSkin(kCloseSkin, kColorKeyRed);
    for (SkinnedButton* button : {helpButton_, settingButton_, minimizeButton_, closeButton_})
        button->setTextColors(rgbColor(240, 240, 240), rgbColor(128, 128, 128));
    progress_->setSkin(kProgressTrack, kProgressBar, kProgressWarning, rgbColor(255, 255, 255));
    progress_->setRange(0, 48);
    progress_->setPos(0);

    updater_.selectServer();
    clock_->setClockStyle(&kMainClockStyle);
    clock_->resume();
    timeKeeper_.setNetworkOffset(std::nullopt);
    timeKeeper_.stop();
    refreshCommands();

    updateCommand();
    hourlyTimer_.setInterval(kHourMs);
    connect(&hourlyTimer_, &QTimer::timeout, this, [this] { startUpdate(); });
    hourlyTimer_.start();

    services_.clockSet->start([this] { QMetaObject::invokeMethod(this, &MainWindow::onClockSet, Qt::QueuedConnection); });
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() { shutdown(); }

void MainWindow::createControls()
{
    auto makeButton = [this](const char* name, QPoint at) {
        auto* button = new SkinnedButton(this);
        button->setObjectName(QLatin1String(name));
        button->move(at);
        // The window's keys are its own (Enter and Space calibrate, Escape closes), so its buttons
        // stay out of the Tab walk.
        button->setFocusPolicy(Qt::NoFocus);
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

    progress_ = new SkinnedProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->move(353, 95);
    progress_->resize(245, 13);

    clock_ = new AnalogClock(this);
    clock_->setObjectName(QStringLiteral("analogClock"));
    clock_->move(360, 350);
    clock_->resize(228, 228);

    signalPanel_ = new SignalPanel(this, services_.clock, services_.zone, services_.timers);
    signalPanel_->setObjectName(QStringLiteral("signalArea"));
    signalPanel_->move(32, 154);
    signalPanel_->resize(248, 360);
}

// Workers signal from their own threads; the connections queue those signals to this thread.
void MainWindow::connectParts()
{
    connect(helpButton_, &SkinnedButton::clicked, this, [this] { helpDock_.toggle(language()); });
    connect(settingButton_, &SkinnedButton::clicked, this, &MainWindow::showSettingsDialog);
    connect(minimizeButton_, &SkinnedButton::clicked, this, &QWidget::showMinimized);
    connect(closeButton_, &SkinnedButton::clicked, this, &QWidget::close);
    connect(updateButton_, &SkinnedButton::clicked, this, &MainWindow::updateCommand);
    connect(calibrateButton_, &SkinnedButton::clicked, this, &MainWindow::calibrate);
    connect(correctButton_, &SkinnedButton::clicked, this, &MainWindow::correct);

    connect(&timeKeeper_, &TimeKeeper::dateChanged, this, &MainWindow::showDate);
    connect(&timeKeeper_, &TimeKeeper::timeChanged, this, &MainWindow::showTime);
    connect(&timeKeeper_, &TimeKeeper::offsetStateChanged, this, &MainWindow::showOffsetState);

    connect(&updater_, &NetworkTimeUpdater::started, this, &MainWindow::refreshCommands);
    connect(&updater_, &NetworkTimeUpdater::progressRangeChanged, progress_,
            [this](int upper) { progress_->setRange(0, upper); });
    connect(&updater_, &NetworkTimeUpdater::progressChanged, progress_, [this](int pos) { progress_->setPos(pos); });
    connect(&updater_, &NetworkTimeUpdater::warningChanged, progress_, &SkinnedProgressBar::useAlternateBar);
    connect(&updater_, &NetworkTimeUpdater::promptNeeded, this, &MainWindow::askCalibrateWithPcTime);
    connect(&updater_, &NetworkTimeUpdater::finished, this, &MainWindow::onUpdateFinished);
    connect(&settingsStore_, &SettingsStore::saveFailed, this, &MainWindow::onSaveFailed);

    // The emitter is the receiver of its own finished(): a report still queued when the panel
    // goes with it is dropped.
    SignalEmitter& emitter = signalPanel_->emitter();
    connect(&emitter, &SignalEmitter::started, this, [this] {
        refreshCommands();
        emit emissionStarted();
    });
    connect(&emitter, &SignalEmitter::finished, &emitter, [this] { refreshCommands(); });
    connect(signalPanel_, &SignalPanel::lastEdgePresented, this, [this](int64_t latenessNs) {
        lastEdgeNs_ = latenessNs;
        showLastEdge();
    });
}

// ---- settings and language -------------------------------------------------------------------

void MainWindow::applySettings()
{
    // The update runs on its own copy of the server list: it is rebuilt when the update ends.
    if (updater_.isRunning()) {
        applyAfterUpdate_ = true;
        return;
    }
    const AppSettings fresh = settingsStore_.values();
    const bool first = !settingsApplied_;
    const bool languageChanged = first || fresh.language != applied_.language;
    const bool zoneChanged = first || fresh.zoneRow != applied_.zoneRow || fresh.dst != applied_.dst ||
                             fresh.zoneUnset != applied_.zoneUnset;
    applied_ = fresh;
    if (languageChanged) {
        applyLanguage(language());
        helpDock_.ownerLanguageChanged(language());
    }
    if (zoneChanged) {
        appliedZoneRow_ = validOrDetectedZoneRow(fresh.zoneRow, fresh.zoneUnset, services_.zone);
        timeKeeper_.setZoneBias(getZoneBias(appliedZoneRow_, fresh.dst));
    }
    if (zoneChanged || languageChanged)
        update();
    AppSettings forUpdate = fresh;
    forUpdate.zoneRow = appliedZoneRow_;
    updater_.configure(forUpdate);
    settingsApplied_ = true;
}

void MainWindow::applyLanguage(Language language)
{
    const bool chinese = language == Language::Chinese;
    setBackground(chinese ? kChineseBackground : kEnglishBackground);
    calibrateButton_->setSkin(chinese ? kChineseCalibrateSkin : kEnglishCalibrateSkin, kColorKeyRed);
    updateButton_->setSkin(chinese ? kChineseUpdateSkin : kEnglishUpdateSkin, kColorKeyRed);
    settingButton_->setAccessibleName(chinese ? QStringLiteral("设 置") : QStringLiteral("Setting"));
    calibrateButton_->setAccessibleName(chinese ? QStringLiteral("校 时") : QStringLiteral("Calibrate"));
    updateButton_->setAccessibleName(chinese ? QStringLiteral("更 新") : QStringLiteral("Update"));
    showLastEdge();
    setWeekday(weekday_);
    timeFont_ = QFont(QStringLiteral("Arial"));
    timeFont_.setPixelSize(60);
    weekdayFont_ = QFont(chinese ? QStringLiteral("黑体") : QStringLiteral("Arial"));
    weekdayFont_.setPixelSize(22);
    weekdayFont_.setWeight(QFont::Thin);
}

// Only where the compositor's display said when the last edge really showed.
void MainWindow::showLastEdge()
{
    if (!lastEdgeNs_)
        return;
    const double ms = static_cast<double>(*lastEdgeNs_) / 1e6;
    calibrateButton_->setToolTip(language() == Language::Chinese ? QString::asprintf("上次末沿 %+.1f 毫秒", ms)
                                                                 : QString::asprintf("Last edge %+.1f ms", ms));
}

void MainWindow::redrawForScreen()
{
    const qreal ratio = devicePixelRatioF();
    if (backgroundId_ == 0 || isDrawnForScreen(background_.devicePixelRatio(), ratio))
        return;
    setBackground(backgroundId_);
    if (QImage strip = redrawnForScreen(kWeekdayStrip, weekdayStrip_, ratio); !strip.isNull())
        weekdayStrip_ = std::move(strip);
    dateImage_.build(dateText_, ratio);
}

bool MainWindow::setBackground(int bitmapId)
{
    QImage picture = loadBitmapResource(bitmapId, devicePixelRatioF());
    if (picture.isNull())
        return false;
    // In the backing store's own kind of pixels, so that a repaint copies instead of converting.
    background_ = picture.convertToFormat(QImage::Format_RGB32);
    backgroundId_ = bitmapId;
    announcedValid_ = timeKeeper_.isOffsetValid();
    drawStatusLabel(announcedValid_);
    if (!shaped_) {
        resize(logicalSize(background_));
        roundWindowCorners(*this, kCornerDiameter);
        shaped_ = true;
    }
    update();
    return true;
}

void MainWindow::drawStatusLabel(bool valid)
{
    const QImage strip = loadBitmapResource(kStatusLabelStrip, devicePixelRatioF());
    if (strip.isNull() || background_.isNull())
        return;
    const int frameWidth = strip.width() / 4;
    const int frame = (valid ? 1 : 0) + (language() == Language::Chinese ? 2 : 0);
    QPainter painter(&background_);
    painter.drawImage(kStatusLabelPos, strip, QRect(frame * frameWidth, 0, frameWidth, strip.height()));
}

void MainWindow::setWeekday(int weekday)
{
    weekday_ = weekday;
    if (weekday < 0 || weekday > 6)
        weekdayText_.clear();
    else
        weekdayText_ = (language() == Language::Chinese ? kChineseWeekdays : kEnglishWeekdays)[weekday];
}

QRect MainWindow::weekdayArea() { return kWeekdayRect; }

// ---- what the time keeper shows ----------------------------------------------------------------

void MainWindow::showDate(const std::optional<CivilDateTime>& date)
{
    dateText_ = timeKeeper_.isRunning() && date ? formatDate(*date) : kNoDate;
    dateImage_.build(dateText_, devicePixelRatioF());
    repaint(kDateRect);
    setWeekday(date ? date->dayOfWeek : 0);
    repaint(kWeekdayRect);
}

void MainWindow::showTime(const std::optional<CivilDateTime>& time)
{
    // A tick queued before the clock stopped still arrives: a stopped clock shows dashes.
    const bool running = timeKeeper_.isRunning() && time;
    timeText_ = running ? formatTime(*time) : kNoTime;
    repaint(kTimeRect);
    clock_->drawTime(running ? &*time : nullptr);
    clock_->present();
}

void MainWindow::showOffsetState(bool valid)
{
    if (valid == announcedValid_)
        return;
    announcedValid_ = valid;
    drawStatusLabel(announcedValid_);
    repaint(kStatusLabelRect);
}

// ---- commands ---------------------------------------------------------------------------------

// Update and Calibrate wait while an update or a frame runs; Calibrate needs a running clock.
void MainWindow::refreshCommands()
{
    if (!signalPanel_)
        return;
    const bool idle = !updater_.isRunning() && !signalPanel_->emitter().isEmitting();
    calibrateButton_->setEnabled(idle && timeKeeper_.isRunning());
    correctButton_->setEnabled(idle);
    updateButton_->setEnabled(idle);
}

// The frame carries the time the window shows: the chosen zone's time, corrected by the network
// while the offset is valid, and marked uncorrected while the clock runs on the PC's own time.
EmissionRequest MainWindow::emissionRequest() const
{
    EmissionRequest request;
    request.dst = applied_.dst;
    request.zoneRow = appliedZoneRow_;
    request.zoneOffset = timeKeeper_.zoneOffset();
    if (timeKeeper_.isOffsetValid())
        request.networkOffset = timeKeeper_.networkOffset();
    return request;
}

void MainWindow::calibrate()
{
    if (shutDown_ || !calibrateButton_->isEnabled())
        return;
    signalPanel_->startEmission(emissionRequest());
}

// The chosen zone's time from the PC clock alone, whatever the network said.
void MainWindow::correct()
{
    if (shutDown_ || !correctButton_->isEnabled())
        return;
    EmissionRequest request = emissionRequest();
    request.networkOffset.reset();
    signalPanel_->startEmission(request);
}

// A request during an emission is refused by the signal panel: one frame never runs over another.
void MainWindow::adjustHands(HandPositions hands)
{
    if (shutDown_)
        return;
    EmissionRequest request = emissionRequest();
    request.handFrame = true;
    request.hands = hands;
    signalPanel_->startEmission(request);
}

void MainWindow::showSettingsDialog()
{
    // A copy: an update may save its findings while the dialog is open.
    const AppSettings opened = settingsStore_.values();
    SettingsDialog dialog(opened, this, services_.zone);
    connect(&dialog, &SettingsDialog::handFrameRequested, this, &MainWindow::adjustHands);
    if (dialog.exec() == QDialog::Accepted) {
        settingsStore_.acceptDialog(opened, dialog.settings(), dialog.serversRestored());
        applySettings();
    }
    showPendingPrompt();
    showPendingSaveNotice();
}

void MainWindow::showAbout()
{
    AboutDialog about(language(), this);
    about.exec();
    showPendingPrompt();
    showPendingSaveNotice();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("&About Velunor..."), this, &MainWindow::showAbout);
    menu.exec(event->globalPos());
}

// ---- the network update -----------------------------------------------------------------------

void MainWindow::updateCommand()
{
    if (shutDown_ || isUpdating())
        return;
    applySettings();
    startUpdate();
    timeKeeper_.stop();
}

bool MainWindow::startUpdate()
{
    if (shutDown_ || isUpdating())
        return false;
    applySettings();
    return updater_.start();
}

void MainWindow::onUpdateFinished(const UpdateResult& result)
{
    refreshCommands();
    settingsStore_.mergeUpdateFindings(result.findings);
    sources_ = result.sources;
    emit updateFinished();
    if (applyAfterUpdate_) {
        applyAfterUpdate_ = false;
        applySettings();
    }
    // The clock was set during the update: its samples were taken against the old clock.
    if (updateAfterUpdate_) {
        updateAfterUpdate_ = false;
        updateCommand();
    }
}

void MainWindow::onClockSet()
{
    if (shutDown_)
        return;
    timeKeeper_.setNetworkOffset(std::nullopt);
    timeKeeper_.start();
    if (isUpdating())
        updateAfterUpdate_ = true;
    else
        updateCommand();
}

// The prompt waits while another dialog of the program (Setting, About) is open.
void MainWindow::askCalibrateWithPcTime()
{
    promptPending_ = true;
    if (!QApplication::activeModalWidget())
        showPendingPrompt();
}

void MainWindow::showPendingPrompt()
{
    if (!promptPending_ || shutDown_)
        return;
    promptPending_ = false;
    prompt_ = new CalibrationPrompt(this);
    prompt_->setAttribute(Qt::WA_DeleteOnClose);
    prompt_->setWindowModality(Qt::ApplicationModal);
    prompt_->setLanguage(language());
    connect(prompt_, &QDialog::finished, this,
            [this](int result) { updater_.answerPrompt(result == QDialog::Accepted); });
    prompt_->show();
    emit promptShown(prompt_);
}

// ---- where the time came from -------------------------------------------------------------------

QString MainWindow::statusToolTip() const
{
    return sources_ ? QString::fromStdString(sourceReportText(*sources_, language())) : QString();
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (kStatusLabelRect.contains(help->pos()) && sources_)
            QToolTip::showText(help->globalPos(), statusToolTip(), this, kStatusLabelRect);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// ---- the profile could not be saved -------------------------------------------------------------

// A profile that cannot be saved (made read-only, unreadable, a full disk) is told once; the
// program goes on with the settings in memory.
void MainWindow::onSaveFailed(SaveError reason)
{
    if (saveNoticeShown_ || pendingSaveFailure_)
        return;
    pendingSaveFailure_ = reason;
    // Shown once the work that saved has returned.
    QMetaObject::invokeMethod(this, &MainWindow::showPendingSaveNotice, Qt::QueuedConnection);
}

// Not over another dialog of the program: the notice then waits until Setting or About closes,
// or, behind the prompt, until the update it answers saves again. A prompt asked for meanwhile
// shows once the notice has closed.
void MainWindow::showPendingSaveNotice()
{
    if (!pendingSaveFailure_ || shutDown_ || QApplication::activeModalWidget())
        return;
    const SaveError reason = *pendingSaveFailure_;
    pendingSaveFailure_.reset();
    saveNoticeShown_ = true;
    const std::string file = settingsStore_.profile().filename().string();
    SkinnedMessageBox notice(this);
    notice.setObjectName(QStringLiteral("saveFailureNotice"));
    const SaveFailureNotice text = saveFailureNotice(reason, file.empty() ? kProfileFileName : file, language());
    notice.showMessage(text.message.c_str(), text.title.c_str(), MB_OK, language());
    showPendingPrompt();
}

// ---- keys -------------------------------------------------------------------------------------

namespace {

// Whether the widget lies in a dialog within `window` (the help panel where it is part of the
// window's surface).
bool isInADialogWithin(const QWidget* widget, const QWidget* window)
{
    for (; widget && widget != window; widget = widget->parentWidget()) {
        if (qobject_cast<const QDialog*>(widget))
            return true;
    }
    return false;
}

}  // namespace

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Keys typed into a dialog (the settings dialog, a prompt, the help panel even where it is
        // part of this window) are the dialog's: Escape there closes the dialog, not the program.
        if (widget && widget->window() == this && !isInADialogWithin(widget, this) && !QApplication::activeModalWidget())
            return handleKey(static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

// enter and Space calibrate, Alt+enter sends a frame from the PC's own clock. A key-down and its
// key-up each trigger; the second finds calibrate disabled by the first and does nothing.
bool MainWindow::handleKey(QKeyEvent* key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (key->modifiers() & Qt::AltModifier))
        correct();
    else if (enter || key->key() == Qt::Key_Space)
        calibrate();
    else if (key->key() == Qt::Key_Escape && key->type() == QEvent::KeyPress)
        close();
    else
        return false;
    return true;
}

// ---- painting ---------------------------------------------------------------------------------

void MainWindow::paintEvent(QPaintEvent*)
{
    if (isMinimized())
        return;
    QPainter painter(this);
    if (attachedSurface_)
        attachedSurface_->paintUnderlay(painter);
    if (!background_.isNull()) {
        smoothWhenResampled(painter, background_);
        painter.drawImage(0, 0, background_);
    }
    drawTimeText(painter);
    drawDate(painter);
    if (timeKeeper_.isRunning())
        drawWeekday(painter);
}

void MainWindow::drawTimeText(QPainter& painter) const
{
    painter.setFont(timeFont_);
    painter.setPen(kTextColor);
    painter.drawText(kTimeRect, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(timeText_));
}

void MainWindow::drawDate(QPainter& painter) const
{
    // Built by every date message, the first one coming from the stop at start-up.
    const QImage& image = dateImage_.image();
    if (image.isNull())
        return;
    const int height = logicalSize(image).height();
    const QPoint at(kDateRect.left() + (kDateRect.width() - dateImage_.usedWidth()) / 2,
                    kDateRect.top() + (kDateRect.height() - height) / 2);
    drawKeyed(painter, at, image, kDigitBackground, QRect(0, 0, dateImage_.usedWidth(), height));
}

void MainWindow::drawWeekday(QPainter& painter) const
{
    if (language() == Language::Chinese) {
        if (weekday_ >= 0 && weekday_ <= 6 && !weekdayStrip_.isNull())
            drawKeyed(painter, kWeekdayStripPos, weekdayStrip_, kDigitBackground,
                      QRect(weekday_ * 100, 0, 100, 22));
        return;
    }
    painter.setFont(weekdayFont_);
    painter.setPen(kTextColor);
    painter.drawText(kWeekdayRect, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(weekdayText_));
}

// ---- window events and shutdown ----------------------------------------------------------------

void MainWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    helpDock_.ownerMoved();
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        helpDock_.ownerRestored();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    shutdown();
    QWidget::closeEvent(event);
}

// Every worker ends before the members it uses go: the clock watcher, the update (its query
// interrupted), the tick thread and the emission are stopped and joined. What they queued
// before is dropped with its receiver or finds the window shut down.
void MainWindow::shutdown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    qApp->removeEventFilter(this);
    services_.clockSet->stop();
    hourlyTimer_.stop();
    updater_.stop();
    if (prompt_)
        prompt_->reject();
    timeKeeper_.stop();
    delete signalPanel_;  // joins a running emission
    signalPanel_ = nullptr;
    clock_->park();
}

}  // namespace velunor
