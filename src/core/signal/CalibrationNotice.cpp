#include "core/signal/CalibrationNotice.h"

#include <algorithm>

namespace velunor {
namespace {

constexpr int64_t kSecondNs = 1'000'000'000;
constexpr int64_t kMillisecondNs = 1'000'000;

QString words(Language language, const char* english, const char* chinese)
{
    return QString::fromUtf8(language == Language::Chinese ? chinese : english);
}

// Why a frame stopped, and what to do (in Chinese on a line of its own: the message is narrow, and
// a wrap of its own would leave the last character alone).
QString stoppedText(FrameEnd end, Language language)
{
    switch (end) {
    case FrameEnd::Stalled:
        return words(language, "Stopped: the screen stopped changing. Calibrate again.",
                          "已停止：屏幕停止了变化。\n请重新校时。");
    case FrameEnd::FellBehind:
        return words(language, "Stopped: the computer fell behind. Calibrate again.",
                          "已停止：电脑未能按时发出信号。\n请重新校时。");
    case FrameEnd::NotStarted:
        return words(language, "Stopped: the signal could not start. Calibrate again.",
                          "已停止：信号无法开始。\n请重新校时。");
    case FrameEnd::Completed:
    case FrameEnd::Cancelled:
        break;
    }
    return {};
}

}  // namespace

CalibrationNotice::CalibrationNotice(const IClock& clock, QObject* parent) : QObject(parent), clock_(clock)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &CalibrationNotice::refresh);
}

void CalibrationNotice::setLanguage(Language language)
{
    language_ = language;
    refresh();
}

void CalibrationNotice::frameStarted()
{
    finalEdgeNs_.reset();
    enter(Stage::KeepStill);
}

void CalibrationNotice::finalEdgePlanned(int64_t finalEdgeNs)
{
    finalEdgeNs_ = finalEdgeNs;
    refresh();
}

// A frame stopped on request ends with the window: nothing is left to tell.
void CalibrationNotice::frameEnded(FrameEnd end)
{
    end_ = end;
    closingWordEndNs_ = clock_.monotonicNs() + kClosingWordNs;
    enter(end == FrameEnd::Completed ? Stage::Done : end == FrameEnd::Cancelled ? Stage::Idle : Stage::Stopped);
}

void CalibrationNotice::enter(Stage stage)
{
    stage_ = stage;
    refresh();
}

QString CalibrationNotice::textNow(int64_t nowNs) const
{
    switch (stage_) {
    case Stage::Idle:
        return {};
    case Stage::KeepStill: {
        const int64_t leftNs = finalEdgeNs_ ? *finalEdgeNs_ - nowNs : 0;
        if (leftNs <= 0)
            return words(language_, "Keep the watch still", "请保持手表不动");
        const auto seconds = QString::number((leftNs + kSecondNs - 1) / kSecondNs);
        return words(language_, "Keep the watch still: %1 s left", "请保持手表不动：还剩 %1 秒").arg(seconds);
    }
    case Stage::Done:
        return words(language_, "Done: the time has been sent to the watch", "完成：时间已发送到手表");
    case Stage::Stopped:
        return stoppedText(end_, language_);
    }
    return {};
}

// Read again when the seconds left change, and at least once a second: the clock may be one that
// tests move by hand.
void CalibrationNotice::refresh()
{
    const int64_t nowNs = clock_.monotonicNs();
    if ((stage_ == Stage::Done || stage_ == Stage::Stopped) && nowNs >= closingWordEndNs_)
        stage_ = Stage::Idle;
    const QString now = textNow(nowNs);
    if (now != text_) {
        text_ = now;
        emit changed();
    }
    int64_t nextNs = kSecondNs;
    if (stage_ == Stage::KeepStill && finalEdgeNs_ && *finalEdgeNs_ > nowNs)
        nextNs = (*finalEdgeNs_ - nowNs - 1) % kSecondNs + 1;
    else if (stage_ == Stage::Done || stage_ == Stage::Stopped)
        nextNs = std::min(closingWordEndNs_ - nowNs, kSecondNs);
    if (stage_ == Stage::Idle || (stage_ == Stage::KeepStill && !finalEdgeNs_))
        timer_.stop();
    else
        timer_.start(static_cast<int>(std::max<int64_t>(nextNs / kMillisecondNs, 1)));
}

}  // namespace velunor
