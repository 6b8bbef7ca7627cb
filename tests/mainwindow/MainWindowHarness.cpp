/*
 * Runs a real MainWindow on a Setting.ini in a temporary folder and plays the user who answers its
 * calibration prompt. A test writes the profile, arms an answer, opens the window and waits for
 * the update. A prompt that opens is passed to answer(), which uses up the armed answer, and
 * updateEnded_ carries the session's signal to waitForUpdate(). The frame readers follow a running
 * emission, sample the signal area's pixels and hand the positions to decodeFrame().
 */
#include "mainwindow/MainWindowHarness.h"

#include "core/settings/ProfileLocation.h"
#include "gui/main/CalibrationPrompt.h"
#include "gui/main/SignalPanel.h"
#include "gui/skin/ArmedAnswer.h"
#include "core/signal/FrameEncoder.h"
#include "support/EventLoop.h"

#include <QApplication>

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest/QTest>

#include <fstream>
#include <sstream>
#include <utility>

namespace velunor::test {
LocalTime localTime(const CivilDateTime& time) { return localTimeOf(time).value_or(LocalTime{}); }

MainWindowHarness::MainWindowHarness()
{
    setProfilePathOverride(folder_.filePath("Setting.ini").toStdString());
    ArmedAnswer<CalibrationPrompt>::arm([this](CalibrationPrompt& prompt) { answer(prompt); });
}

MainWindowHarness::~MainWindowHarness()
{
    // The window goes first, while the profile path and the prompt hook still stand. The hook
    // captures this harness, so it must be emptied before the harness is gone.
    close();
    ArmedAnswer<CalibrationPrompt>::arm({});
    setProfilePathOverride({});
}

// Opening the stream truncates the file, so each call replaces the whole profile and keys from an
// earlier call are gone.
void MainWindowHarness::writeProfile(const std::vector<std::string>& lines)
{
    std::ofstream out(folder_.filePath("Setting.ini").toStdString());
    out << "[Velunor]\n";
    for (const auto& line : lines)
        out << line << "\n";
}

std::string MainWindowHarness::profilePath() const { return folder_.filePath("Setting.ini").toStdString(); }

std::string MainWindowHarness::readProfile() const
{
    std::ifstream in(folder_.filePath("Setting.ini").toStdString());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

MainWindow& MainWindowHarness::open(TimeServices services)
{
    updateEnded_ = false;
    // This replaces the store before the window, and a window still open was built on the old
    // store. Call close() before opening again.
    settings_ = std::make_unique<SettingsStore>(folder_.filePath("Setting.ini").toStdString());
    settings_->load();
    services.clockSet = &clockSet_;
    window_ = std::make_unique<MainWindow>(*settings_, std::move(services));
    // Connected before show() and the wait for activation, which already runs events. An update
    // that ends during that wait is remembered in the flag for waitForUpdate().
    QObject::connect(&window_->session(), &TimeSession::updateFinished, [this] { updateEnded_ = true; });
    window_->show();
    // The window's keys are shortcuts of its window: as on a desktop, the shown window is active.
    // (A Wayland client cannot activate itself; the compositor does.)
    window_->activateWindow();
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    return *window_;
}

TimeServices offline()
{
    TimeServices services;
    services.isConnected = [] { return false; };
    return services;
}

MainWindow& MainWindowHarness::openOnPcTime()
{
    answerPrompt(true);
    MainWindow& window = open(offline());
    EXPECT_TRUE(waitForUpdate());
    EXPECT_TRUE(window.session().timeKeeper().isRunning());
    return window;
}

void MainWindowHarness::close()
{
    if (!window_)
        return;
    // The window is built on *settings_, so it is destroyed before the store. A second call, such
    // as the destructor's after a test's own close(), returns early.
    window_->close();
    window_.reset();
    settings_.reset();
}

// Clicked once it is on the screen, as a user would.
void MainWindowHarness::answerPrompt(bool ok, std::function<void(CalibrationPrompt&)> look)
{
    answerPromptWith([this, ok, look = std::move(look)](CalibrationPrompt& prompt) {
        if (look)
            look(prompt);
        SkinnedButton& button = ok ? prompt.okButton() : prompt.cancelButton();
        QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
        // As a window manager does when a dialog closes (the offscreen platform does not).
        if (window_)
            window_->activateWindow();
    });
}

void MainWindowHarness::answerPromptWith(std::function<void(CalibrationPrompt&)> answer)
{
    promptAnswer_ = std::move(answer);
}

void MainWindowHarness::answer(CalibrationPrompt& prompt)
{
    if (!promptAnswer_) {
        ADD_FAILURE() << "the calibration prompt opened with no answer armed (answerPrompt)";
        prompt.reject();
        return;
    }
    ++promptsAnswered_;
    // The stored answer is emptied before it runs, so it serves one prompt only, and an answer
    // that arms the next one does not have it wiped afterwards.
    std::exchange(promptAnswer_, {})(prompt);
}

bool MainWindowHarness::waitForUpdate(int timeoutMs)
{
    processEventsUntil([this] { return updateEnded_; }, timeoutMs);
    // The flag is lowered once read, so the next wait needs another update to end. One that ended
    // before this call still counts.
    const bool ended = updateEnded_;
    updateEnded_ = false;
    return ended;
}

void MainWindowHarness::pump(int ms) { processEventsFor(ms); }

std::vector<int> MainWindowHarness::readEmittedPositions(int timeoutMs)
{
    SignalPanel& area = window_->signalPanel();
    std::vector<int> positions;
    int lastStep = 0;
    QElapsedTimer timer;
    timer.start();
    while (area.emitter().isEmitting() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        const int step = area.emitter().stepIndex();
        // Steps count from 1, so step p is stored at index p - 1. Step 0 has no place in the list,
        // and the resize below would get a negative size.
        if (step == lastStep || step == 0)
            continue;
        const QImage shown = area.grab().toImage();
        if (area.emitter().stepIndex() != step)
            continue;  // moved on while grabbing: read it at the next step
        // A busy machine may let a step pass unseen: it is marked, not guessed.
        positions.resize(step - 1, kMissedStep);
        // A light centre reads as 1, a dark one as 0. If step 4 was the last one read and step 7
        // is seen next, the resize fills indexes 4 and 5 with kMissedStep and this puts step 7 at
        // index 6.
        positions.push_back(qGray(shown.pixel(shown.rect().center())) > 128 ? 1 : 0);
        lastStep = step;
    }
    return positions;
}

MainWindowHarness::EmittedFrame MainWindowHarness::readEmittedFrame(int timeoutMs)
{
    constexpr int kPositions = 61;
    const SignalEmitter& emitter = window_->signalPanel().emitter();
    std::vector<int> shown = readEmittedPositions(timeoutMs);
    // Steps missed at the end leave the list short, and padding it to 61 lets the loop treat them
    // like gaps in the middle.
    shown.resize(kPositions, kMissedStep);
    EmittedFrame read;
    for (int p = 0; p < kPositions; ++p) {
        if (shown[p] == kMissedStep) {
            // A gap is filled from the emitter's own plan, so a decoded frame alone does not show
            // that the pixels were right. Callers limit missedSteps as well; with no emission
            // running, all 61 would count as missed.
            shown[p] = emitter.entry(p + 1);
            ++read.missedSteps;
        }
    }
    read.frame = decodeFrame(shown);
    return read;
}

}  // namespace velunor::test
