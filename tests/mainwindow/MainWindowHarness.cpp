#include "mainwindow/MainWindowHarness.h"

#include "app/ProfileLocation.h"
#include "signal/CCalibTimePromptDlg.h"
#include "signal/CSignalArea.h"
#include "signal/FrameEncoder.h"
#include "support/EventLoop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest/QTest>

#include <fstream>
#include <sstream>

namespace velunor::test {
namespace {

int Field(const std::vector<int>& positions, int first, int width)
{
    int value = 0;
    for (int j = 0; j < width; ++j)
        value |= positions[first + j] << j;
    return value;
}

}  // namespace

std::optional<DecodedFrame> DecodeFrame(const std::vector<int>& positions)
{
    const int shown = static_cast<int>(positions.size());
    if (shown != kTimeFrameLength - 1 && shown != kHandFrameLength - 1)
        return std::nullopt;
    DecodedFrame frame;
    frame.positions = positions;
    frame.params.frameType = Field(positions, 7, 2);
    frame.params.uncorrected = positions[9];
    frame.params.dst = positions[45];
    frame.params.reserved = positions[46];
    frame.params.zoneIndex = Field(positions, 47, 7);
    frame.time.wSecond = static_cast<uint16_t>(Field(positions, 12, 6));
    frame.time.wMinute = static_cast<uint16_t>(Field(positions, 18, 6));
    frame.time.wHour = static_cast<uint16_t>(Field(positions, 24, 5));
    frame.time.wDay = static_cast<uint16_t>(Field(positions, 29, 5));
    frame.time.wMonth = static_cast<uint16_t>(Field(positions, 34, 4));
    frame.time.wYear = static_cast<uint16_t>(2000 + Field(positions, 38, 7));
    if (frame.params.frameType == 1) {
        frame.params.hands.wSecond = static_cast<uint16_t>(Field(positions, 58, 6));
        frame.params.hands.wMinute = static_cast<uint16_t>(Field(positions, 64, 6));
        frame.params.hands.wHour = static_cast<uint16_t>(Field(positions, 70, 4));
    }
    // The frame is ours only if building it from its fields gives every shown position back,
    // marks and CRC included.
    DisplaySequence rebuilt{};
    BuildFrame(frame.params, frame.time, rebuilt);
    for (int p = 0; p < shown; ++p)
        if (rebuilt[p + 1] != positions[p])
            return std::nullopt;
    return frame;
}

MainWindowHarness::MainWindowHarness() { SetProfilePathOverride(folder_.filePath("Setting.ini").toStdString()); }

MainWindowHarness::~MainWindowHarness()
{
    Close();
    SetProfilePathOverride({});
}

void MainWindowHarness::WriteProfile(const std::vector<std::string>& lines)
{
    std::ofstream out(folder_.filePath("Setting.ini").toStdString());
    out << "[Velunor]\n";
    for (const auto& line : lines)
        out << line << "\n";
}

std::string MainWindowHarness::ReadProfile() const
{
    std::ifstream in(folder_.filePath("Setting.ini").toStdString());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

CVelunorDlg& MainWindowHarness::Open(MainWindowServices services)
{
    updateEnded_ = false;
    window_ = std::make_unique<CVelunorDlg>(std::move(services));
    QObject::connect(window_.get(), &CVelunorDlg::updateFinished, [this] { updateEnded_ = true; });
    window_->show();
    return *window_;
}

void MainWindowHarness::Close()
{
    if (!window_)
        return;
    window_->close();
    window_.reset();
}

void MainWindowHarness::AnswerPrompt(bool ok)
{
    promptAnswer_ = ok;
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [this, poll] {
        auto* prompt = qobject_cast<CCalibTimePromptDlg*>(QApplication::activeModalWidget());
        if (!prompt || !promptAnswer_)
            return;
        CMyBitmapButton& button = *promptAnswer_ ? prompt->OkButton() : prompt->CancelButton();
        promptAnswer_.reset();
        ++promptsAnswered_;
        poll->stop();
        poll->deleteLater();
        QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    });
    poll->start();
}

bool MainWindowHarness::WaitForUpdate(int timeoutMs)
{
    ProcessEventsUntil([this] { return updateEnded_; }, timeoutMs);
    const bool ended = updateEnded_;
    updateEnded_ = false;
    return ended;
}

void MainWindowHarness::Pump(int ms) { ProcessEventsFor(ms); }

std::vector<int> MainWindowHarness::ReadEmittedPositions(int timeoutMs)
{
    CSignalArea& area = window_->SignalArea();
    std::vector<int> positions;
    int lastStep = 0;
    QElapsedTimer timer;
    timer.start();
    while (area.Emitter().IsEmitting() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        const int step = area.Emitter().StepIndex();
        if (step == lastStep || step == 0)
            continue;
        const QImage shown = area.grab().toImage();
        if (area.Emitter().StepIndex() != step)
            continue;  // moved on while grabbing: read it at the next step
        // A busy machine may let a step pass unseen: it is marked, not guessed.
        positions.resize(step - 1, kMissedStep);
        positions.push_back(qGray(shown.pixel(shown.rect().center())) > 128 ? 1 : 0);
        lastStep = step;
    }
    return positions;
}

}  // namespace velunor::test
