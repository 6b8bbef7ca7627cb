/*
 * Joins the time session, the signal panel, the clock, the readout and the dialogs into the main
 * window. Keys and buttons meet in shared actions, which ask the session for a request or an
 * update; the session reports back by signals that set the display, the progress bar and which
 * actions are enabled. Frames run in the signal panel, whose start and end are passed to the
 * session and the calibration notice. Dialogs raised by background work go through one waiting
 * list, and shutdown ends everything in a fixed order, once.
 */
#include "gui/main/MainWindow.h"

#include "core/clockface/ClockStyle.h"
#include "core/skin/BitmapInLanguage.h"
#include "core/skin/Captions.h"
#include "core/settings/ProfileLocation.h"
#include "core/skin/SkinPalette.h"
#include "gui/help/AboutDialog.h"
#include "gui/main/CalibrationMessage.h"
#include "gui/main/SaveFailureNotice.h"
#include "gui/main/SignalPanel.h"
#include "gui/main/TimeReadout.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/skin/AccessibleNames.h"
#include "gui/skin/AnalogClock.h"
#include "gui/skin/ApplicationFonts.h"
#include "gui/skin/ApplicationIcon.h"
#include "gui/skin/DragByBackground.h"
#include "gui/skin/KeepOnScreen.h"
#include "gui/skin/SkinAccessibility.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedMessageBox.h"
#include "gui/skin/SkinnedProgressBar.h"
#include "gui/skin/TabOrder.h"
#include "platform/WindowPlacement.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

namespace velunor {
namespace {

constexpr int kCornerDiameter = 10;
constexpr ShadowStyle kShadowStyle{.xOffset = 8, .yOffset = 8};

}  // namespace

MainWindow::MainWindow(SettingsStore& settings, TimeServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      settingsStore_(settings),
      services_(std::move(services)),
      session_(settings, services_),
      notice_(services_.clock),
      helpDock_(*this, programPlacesWindows())
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QString::fromLatin1(kTaskBarName));
    setWindowIcon(applicationIcon());
    setAccessibleRole(*this, QAccessible::Window);
    resize(650, 630);
    // Subtracting the window's own centre turns the screen's centre into a top-left corner: on a
    // free area of 1920 x 1080 at the origin, (959, 539) - (324, 314) gives (635, 225).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    addApplicationFonts();
    createActions();
    createControls();
    connectParts();
    // Needs the connections made just before: the window takes its language, background and
    // captions from the settingsApplied signal.
    session_.applySettings();
    signalPanel_->loadPanels(Bitmap::SignalPanelDark, Bitmap::SignalPanelLight);
    new DragByBackground(*this);
    keepOnScreen(*this);

    // Where the program places windows, the shadow is set at its offset from here; elsewhere it
    // belongs to the window's own surface and paintEvent paints it under the background.
    if (programPlacesWindows()) {
        shadow_.create(this);
        shadow_.setPosition(kShadowStyle.xOffset, kShadowStyle.yOffset);
    } else {
        shadowedSurface_ = new ShadowedSurface(*this, kShadowStyle);
    }

    helpButton_->setSkin(Bitmap::HelpButton, velunor::palette::kKeyRed);
    settingButton_->setSkin(Bitmap::SettingButton, velunor::palette::kKeyRed);
    minimizeButton_->setSkin(Bitmap::MinimizeButton, velunor::palette::kKeyRed);
    closeButton_->setSkin(Bitmap::CloseButton, velunor::palette::kKeyRed);
    progress_->setSkin(Bitmap::ProgressTrough, Bitmap::ProgressBar, Bitmap::ProgressWarningBar, velunor::palette::kKeyWhite);
    // A starting range; the session sets another through progressRangeChanged.
    progress_->setRange(0, 48);
    progress_->setValue(0);
    clock_->setClockStyle(&kMainClockStyle);
    clock_->resume();

    // Last, when the controls, their pictures and the connections are ready for what the session
    // reports.
    session_.start();
}

// Covers a window destroyed without being closed; after a close this returns at once.
MainWindow::~MainWindow() { shutdown(); }

// Enter and Space calibrate, Alt+Enter sends a frame from the PC's own clock, Escape closes; the
// other commands have the keys desktop programs give them. The keys are the window's: typed in a
// dialog of the program they are the dialog's. A shortcut acts on the key's press, so the release
// of an Enter that closed a dialog does nothing here.
void MainWindow::createActions()
{
    auto makeAction = [this](const char* name, QList<QKeySequence> keys = {}) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // The shortcut works only once the action belongs to a widget, here the window itself.
        addAction(action);
        return action;
    };
    calibrateAction_ = makeAction("calibrateAction", {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space});
    uncorrectedAction_ =
        makeAction("uncorrectedAction", {Qt::ALT | Qt::Key_Return, Qt::ALT | Qt::Key_Enter});
    updateAction_ = makeAction("updateAction", {Qt::Key_F5, Qt::CTRL | Qt::Key_R});
    settingAction_ = makeAction("settingAction", {Qt::CTRL | Qt::Key_Comma});
    helpAction_ = makeAction("helpAction", {Qt::Key_F1});
    minimizeAction_ = makeAction("minimizeAction", {Qt::CTRL | Qt::Key_M});
    closeAction_ = makeAction("closeAction", {Qt::Key_Escape});
    // Sets the state to begin with; later changes arrive through commandsChanged.
    enableCommands(session_.commands());
}

void MainWindow::createControls()
{
    readout_ = new TimeReadout(this);
    auto makeButton = [this](const char* name, QPoint at, QAction* action) {
        auto* button = new SkinnedButton(this);
        button->setObjectName(QLatin1String(name));
        button->move(at);
        // The button and the key share one action: connectParts connects the actions alone, and
        // enableCommands switches only them.
        button->setAction(action);
        button->setTextColors(velunor::palette::kControlText, velunor::palette::kControlTextDisabled);
        return button;
    };
    helpButton_ = makeButton("help", {537, 5}, helpAction_);
    settingButton_ = makeButton("setting", {562, 5}, settingAction_);
    minimizeButton_ = makeButton("minimize", {588, 5}, minimizeAction_);
    closeButton_ = makeButton("close", {613, 5}, closeAction_);
    updateButton_ = makeButton("update", {537, 37}, updateAction_);
    calibrateButton_ = makeButton("calibrate", {322, 264}, calibrateAction_);
    // The commands in reading order from the main one. Enter and Space press a button only once
    // the focus frame shows on it; until then they calibrate, as the window's keys.
    chainTabOrder({calibrateButton_, updateButton_, helpButton_, settingButton_, minimizeButton_, closeButton_});

    progress_ = new SkinnedProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->move(353, 95);
    progress_->resize(245, 13);

    clock_ = new AnalogClock(this);
    clock_->setObjectName(QStringLiteral("analogClock"));
    clock_->move(360, 350);
    clock_->resize(228, 228);
    setAccessibleRole(*clock_, QAccessible::Graphic);

    signalPanel_ = new SignalPanel(this, services_.clock, services_.zone, services_.timers);
    signalPanel_->setObjectName(QStringLiteral("signalArea"));
    signalPanel_->move(32, 154);
    signalPanel_->resize(248, 360);
    setAccessibleRole(*signalPanel_, QAccessible::Animation);

    calibrationMessage_ = new CalibrationMessage(this);
}

void MainWindow::connectParts()
{
    // The request is built when the command is given, not when it is connected, so it reflects the
    // session at that moment.
    connect(calibrateAction_, &QAction::triggered, this, [this] { calibrate(session_.calibrationRequest()); });
    connect(uncorrectedAction_, &QAction::triggered, this, [this] { calibrate(session_.uncorrectedRequest()); });
    connect(updateAction_, &QAction::triggered, &session_, &TimeSession::updateNow);
    connect(settingAction_, &QAction::triggered, this, &MainWindow::showSettingsDialog);
    connect(helpAction_, &QAction::triggered, this, [this] { helpDock_.toggle(language_); });
    connect(minimizeAction_, &QAction::triggered, this, &QWidget::showMinimized);
    connect(closeAction_, &QAction::triggered, this, &QWidget::close);

    // The time is optional. Without one the clock gets a null pointer, and the readout gets the
    // whole value either way.
    connect(&session_, &TimeSession::shownChanged, this, [this](const DisplayedTime& shown) {
        readout_->display(shown);
        clock_->drawTime(shown.time ? &*shown.time : nullptr);
        clock_->present();
    });
    connect(&session_, &TimeSession::commandsChanged, this, &MainWindow::enableCommands);
    connect(&session_, &TimeSession::settingsApplied, this, &MainWindow::applySettings);
    connect(&session_, &TimeSession::progressRangeChanged, progress_, [this](int upper) { progress_->setRange(0, upper); });
    connect(&session_, &TimeSession::progressChanged, progress_, &SkinnedProgressBar::setValue);
    connect(&session_, &TimeSession::warningChanged, progress_, &SkinnedProgressBar::useAlternateBar);
    // Posted to the waiting list instead of opened here, so that it takes its turn with the other
    // dialogs.
    connect(&session_, &TimeSession::promptNeeded, this, [this] { waitingDialogs_.post([this] { showPrompt(); }); });
    // The exchange sets the flag and returns its old value: the first failure passes and later
    // ones stop here, even before the notice has been shown.
    connect(&settingsStore_, &SettingsStore::saveFailed, this, [this](SaveError reason) {
        if (std::exchange(saveFailureTold_, true))
            return;
        // Shown once the work that saved has returned.
        QMetaObject::invokeMethod(this, [this, reason] { waitingDialogs_.post([this, reason] { showSaveNotice(reason); }); },
                                  Qt::QueuedConnection);
    });

    // The session learns that a frame runs before the notice and outside listeners do, so whoever
    // acts on emissionStarted finds it up to date.
    connect(signalPanel_, &SignalPanel::frameStarted, this, [this] {
        session_.setFrameRunning(true);
        notice_.frameStarted();
        emit emissionStarted();
    });
    // Goes straight from the emitter to the notice, which tells the window through changed when
    // there is something new to show.
    connect(&signalPanel_->emitter(), &SignalEmitter::finalEdgePlanned, &notice_, &CalibrationNotice::finalEdgePlanned);
    connect(signalPanel_, &SignalPanel::frameFinished, this, [this](FrameEnd end) {
        session_.setFrameRunning(false);
        notice_.frameEnded(end);
    });
    connect(&notice_, &CalibrationNotice::changed, this, [this] { calibrationMessage_->showNotice(notice_); });
    connect(signalPanel_, &SignalPanel::lastEdgePresented, this, [this](int64_t latenessNs) {
        lastEdgeNs_ = latenessNs;
        showLastEdge();
    });
}

// ---- settings and language -------------------------------------------------------------------

void MainWindow::applySettings(const AppSettings& settings)
{
    // The flag forces the first pass through: the settings may hold the very language that
    // language_ starts with, and the pictures would then never be set.
    if (!languageApplied_ || settings.language != language_) {
        languageApplied_ = true;
        applyLanguage(settings.language);
        helpDock_.ownerLanguageChanged(language_);
    }
    update();
}

// Gives each part that shows words or a picture with words its version in the language. It must
// run once before the window is of use, since the background and the skins of two buttons are set
// nowhere else.
void MainWindow::applyLanguage(Language language)
{
    language_ = language;
    if (background_.set(*this, inLanguage(Bitmap::MainBackgroundEnglish, language), kCornerDiameter))
        update();
    readout_->setLanguage(language);
    notice_.setLanguage(language);
    calibrateButton_->setSkin(inLanguage(Bitmap::CalibrateEnglish, language), velunor::palette::kKeyRed);
    updateButton_->setSkin(inLanguage(Bitmap::UpdateEnglish, language), velunor::palette::kKeyRed);
    nameControls(language);
    // The command and its key, e.g. "Update (F5)".
    const auto toolTip = [language](Caption caption, const QAction* action) {
        return QStringLiteral("%1 (%2)").arg(captionText(caption, language),
                                             action->shortcut().toString(QKeySequence::NativeText));
    };
    updateButton_->setToolTip(toolTip(Caption::Update, updateAction_));
    settingButton_->setToolTip(toolTip(Caption::Setting, settingAction_));
    helpButton_->setToolTip(toolTip(Caption::Help, helpAction_));
    minimizeButton_->setToolTip(toolTip(Caption::Minimize, minimizeAction_));
    closeButton_->setToolTip(toolTip(Caption::Close, closeAction_));
    // The tool tip of the calibrate button holds a measured value, so it is written again in the
    // new language if there is one.
    showLastEdge();
}

// The buttons' words are in their pictures; assistive technology reads them from the captions.
void MainWindow::nameControls(Language language)
{
    nameByCaptions({{calibrateButton_, Caption::Calibrate}, {updateButton_, Caption::Update}, {helpButton_, Caption::Help},
                    {settingButton_, Caption::Setting}, {minimizeButton_, Caption::Minimize}, {closeButton_, Caption::Close},
                    {progress_, Caption::UpdateProgress}, {clock_, Caption::Clock}, {signalPanel_, Caption::CalibrationZone}},
                   language);
}

// Only where the compositor's display said when the last edge really showed.
void MainWindow::showLastEdge()
{
    // Empty until the signal panel has reported an edge; until then the button has no tool tip
    // from here.
    if (!lastEdgeNs_)
        return;
    // Nanoseconds to milliseconds, shown with a sign and one decimal: 2400000 gives "+2.4" and
    // -300000 gives "-0.3".
    const double ms = static_cast<double>(*lastEdgeNs_) / 1e6;
    calibrateButton_->setToolTip(language_ == Language::Chinese ? QString::asprintf("上次末沿 %+.1f 毫秒", ms)
                                                                : QString::asprintf("Last edge %+.1f ms", ms));
}

// ---- commands ---------------------------------------------------------------------------------

void MainWindow::enableCommands(PossibleCommands commands)
{
    // The shutdown flag outweighs what the session allows, so a late commandsChanged cannot enable
    // a command again.
    calibrateAction_->setEnabled(!shutDown_ && commands.calibrate);
    uncorrectedAction_->setEnabled(!shutDown_ && commands.uncorrected);
    updateAction_->setEnabled(!shutDown_ && commands.update);
}

// A request during a frame is refused by the signal panel: one frame never runs over another.
void MainWindow::calibrate(const EmissionRequest& request)
{
    // After shutdown the signal panel is deleted and its pointer null, so this test must come
    // before any use of it.
    if (!shutDown_)
        signalPanel_->startEmission(request);
}

// Reached from the settings dialog while it is still open; the frame takes the same path, and
// meets the same refusals, as any calibration.
void MainWindow::adjustHands(HandPositions hands) { calibrate(session_.handFrameRequest(hands)); }

void MainWindow::showSettingsDialog()
{
    // A copy: an update may save its findings while the dialog is open.
    const AppSettings opened = settingsStore_.values();
    SettingsDialog dialog(opened, this, services_.zone);
    connect(&dialog, &SettingsDialog::handFrameRequested, this, &MainWindow::adjustHands);
    if (dialog.exec() == QDialog::Accepted) {
        // The store gets both the values the dialog opened with and those it ended with, which
        // lets it tell the user's changes from values saved in the meantime.
        settingsStore_.acceptDialog(opened, dialog.settings(), dialog.serversRestored());
        session_.applySettings();
    }
    // Runs after Cancel as well, or what was held back while the dialog was open would go on
    // waiting.
    waitingDialogs_.showNext();
}

void MainWindow::showAbout()
{
    AboutDialog about(language_, this);
    about.exec();
    waitingDialogs_.showNext();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(captionText(Caption::AboutMenu, language_), this, &MainWindow::showAbout);
    menu.exec(event->globalPos());
}

// ---- what waits to be shown -------------------------------------------------------------------

void MainWindow::showPrompt()
{
    // The call may have been waiting while the window shut down.
    if (shutDown_)
        return;
    prompt_ = new CalibrationPrompt(this);
    prompt_->setAttribute(Qt::WA_DeleteOnClose);
    prompt_->setWindowModality(Qt::ApplicationModal);
    prompt_->setLanguage(language_);
    // The prompt is shown without blocking, so its answer arrives here. Anything but OK, the cross
    // and Escape included, counts as no.
    connect(prompt_, &QDialog::finished, this, [this](int result) {
        session_.answerPrompt(result == QDialog::Accepted);
        // Queued, so that the next dialog opens only after this one has finished closing.
        QMetaObject::invokeMethod(this, [this] { waitingDialogs_.showNext(); }, Qt::QueuedConnection);
    });
    prompt_->show();
}

// A profile that cannot be saved (made read-only, unreadable, a full disk) is told once; the
// program goes on with the settings in memory.
void MainWindow::showSaveNotice(SaveError reason)
{
    if (shutDown_)
        return;
    // With no file name in the profile's path, the message falls back on the default name.
    const std::string file = settingsStore_.profile().filename().string();
    SkinnedMessageBox notice(this);
    notice.setObjectName(QStringLiteral("saveFailureNotice"));
    const SaveFailureNotice text = saveFailureNotice(reason, file.empty() ? kProfileFileName : file, language_);
    notice.showMessage(QString::fromStdString(text.message), QString::fromStdString(text.title), MessageButtons::Ok, language_);
}

// ---- painting and window events ----------------------------------------------------------------

// Rectangle by rectangle: under a clip of several (the time's and the clock's hands' in one
// repaint) Qt blends span by span on its pool of threads, which would wake them every second.
void MainWindow::paintEvent(QPaintEvent* event)
{
    if (isMinimized())
        return;
    QPainter painter(this);
    for (const QRect& rect : event->region()) {
        painter.setClipRect(rect);
        // The shadow goes first, since the background is painted over it.
        if (shadowedSurface_)
            shadowedSurface_->paintUnderlay(painter);
        background_.paint(painter);
    }
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Also called for moves made before the first "?" press, when there is no panel and the dock
    // returns at once.
    helpDock_.ownerMoved();
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Any change of state that leaves the window not minimised counts as a restore; the dock then
    // shows the panel only if it is recorded as shown.
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        helpDock_.ownerRestored();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The workers end while the window and its parts still exist, before the base class handles
    // the close.
    shutdown();
    QWidget::closeEvent(event);
}

// Every worker ends before the members it uses go: the session's (clock watcher, update, tick
// thread), then the emission. What they queued before is dropped with its receiver or finds the
// window shut down.
void MainWindow::shutdown()
{
    if (shutDown_)
        return;
    // Set before anything else: it makes the next line disable every command whatever the session
    // says, and a second call made on the way returns at once.
    shutDown_ = true;
    enableCommands({});
    // Emptied before the prompt is rejected below, because its finished handler queues a call for
    // the next waiting dialog.
    waitingDialogs_.clear();
    session_.shutdown();
    // Rejecting runs the finished handler, so an open question is answered with no.
    if (prompt_)
        prompt_->reject();
    delete signalPanel_;  // joins a running emission
    signalPanel_ = nullptr;
    clock_->park();
}

}  // namespace velunor
