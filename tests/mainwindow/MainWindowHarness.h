#pragma once
// A main window on a profile of its own in a temporary folder, with helpers to answer the
// calibration prompt, wait for updates and read a frame back from the signal area's pixels.
#include "core/settings/SettingsStore.h"
#include "support/FrameReading.h"
#include "gui/main/MainWindow.h"
#include "gui/main/TimeReadout.h"
#include "platform/CivilTime.h"
#include "support/FakePlatform.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velunor::test {

// The local time point of a calendar record (the epoch for an invalid one), to compare frame times.
LocalTime localTime(const CivilDateTime& time);

// No connection: an update fails at once and asks the prompt.
TimeServices offline();

class MainWindowHarness {
public:
    static constexpr int kMissedStep = -1;

    MainWindowHarness();
    ~MainWindowHarness();

    // Writes Setting.ini (section [Velunor]) with these lines, e.g. "strServers=127.0.0.1".
    void writeProfile(const std::vector<std::string>& lines);
    std::string readProfile() const;
    std::string profilePath() const;
    // Opens the window (which starts its first update at once) on the profile, with a clock-change
    // notice that only fireClockSet() gives.
    MainWindow& open(TimeServices services = {});
    // The clock running on the PC's own time: offline, the first update failed and was answered
    // with OK.
    MainWindow& openOnPcTime();
    void close();
    SettingsStore& settings() { return *settings_; }
    // The system clock was set, as the window learns it.
    bool fireClockSet() { return clockSet_.fire(); }

    // Answers the next calibration prompt that opens with OK (true) or Cancel (false), once it
    // is on the screen, after letting `look` see it. A prompt that opens with no answer armed
    // fails the test and is cancelled.
    void answerPrompt(bool ok, std::function<void(CalibrationPrompt& prompt)> look = {});
    // Answers it with this instead.
    void answerPromptWith(std::function<void(CalibrationPrompt& prompt)> answer);
    int promptsAnswered() const { return promptsAnswered_; }
    // Waits for the running update to end; false if it did not within timeoutMs.
    bool waitForUpdate(int timeoutMs = 60'000);
    // Runs the event loop for a while.
    static void pump(int ms);

    // Follows the running emission, sampling the signal area's pixels at each step, until it
    // ends; the shown positions in order, kMissedStep where a step passed unseen.
    std::vector<int> readEmittedPositions(int timeoutMs = 20'000);

    struct EmittedFrame {
        std::optional<DecodedFrame> frame;
        int missedSteps = 0;  // passed unseen on a busy machine, taken from the emitter's plan
    };
    // Follows the running emission as above and decodes the whole frame.
    EmittedFrame readEmittedFrame(int timeoutMs = 20'000);

private:
    void answer(CalibrationPrompt& prompt);

    QTemporaryDir folder_;
    FakeClockSetNotice clockSet_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<MainWindow> window_;
    std::function<void(CalibrationPrompt&)> promptAnswer_;
    int promptsAnswered_ = 0;
    bool updateEnded_ = false;
};

}  // namespace velunor::test
