#pragma once
// A main window on a profile of its own in a temporary folder, with helpers to answer the
// calibration prompt, wait for updates and read a frame back from the signal area's pixels.
#include "platform/SystemTime.h"
#include "signal/FrameParams.h"
#include "ui/main/CVelunorDlg.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velunor::test {

// A frame as the watch would read it: the fields of the shown positions.
struct DecodedFrame {
    std::vector<int> positions;  // 0 dark, 1 light, position 0 first
    tFrameParams params;
    SYSTEMTIME time{};
};

// Reads the fields back from the shown positions; none when the frame's length, marks or CRC
// are not those of a frame our encoder builds.
std::optional<DecodedFrame> DecodeFrame(const std::vector<int>& positions);

class MainWindowHarness {
public:
    static constexpr int kMissedStep = -1;

    MainWindowHarness();
    ~MainWindowHarness();

    // Writes Setting.ini (section [Velunor]) with these lines, e.g. "strServers=127.0.0.1".
    void WriteProfile(const std::vector<std::string>& lines);
    std::string ReadProfile() const;
    // Opens the window (which starts its first update at once).
    CVelunorDlg& Open(MainWindowServices services = {});
    CVelunorDlg& Window() { return *window_; }
    void Close();

    // Answers the next calibration prompt that opens with OK (true) or Cancel (false).
    void AnswerPrompt(bool ok);
    int PromptsAnswered() const { return promptsAnswered_; }
    // Waits for the running update to end; false if it did not within timeoutMs.
    bool WaitForUpdate(int timeoutMs = 60'000);
    // Runs the event loop for a while.
    static void Pump(int ms);

    // Follows the running emission, sampling the signal area's pixels at each step, until it
    // ends; the shown positions in order, kMissedStep where a step passed unseen.
    std::vector<int> ReadEmittedPositions(int timeoutMs = 20'000);

private:
    QTemporaryDir folder_;
    std::unique_ptr<CVelunorDlg> window_;
    std::optional<bool> promptAnswer_;
    int promptsAnswered_ = 0;
    bool updateEnded_ = false;
};

}  // namespace velunor::test
