// What the main window says during a calibration, read back in both languages, on a real event
// loop with a clock the test moves.
#include "core/signal/CalibrationNotice.h"
#include "support/EventLoop.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velunor::test {
namespace {

constexpr int64_t kMsNs = 1'000'000;

struct Words {
    Language language;
    std::vector<std::string> countdown;  // before the edge is known, 7, 6 and 1 s left, at the edge
    std::string done;
};

const Words kWords[] = {
    {Language::English,
     {"Keep the watch still", "Keep the watch still: 7 s left", "Keep the watch still: 6 s left",
      "Keep the watch still: 1 s left", "Keep the watch still"},
     "Done: the time has been sent to the watch"},
    {Language::Chinese,
     {"请保持手表不动", "请保持手表不动：还剩 7 秒", "请保持手表不动：还剩 6 秒", "请保持手表不动：还剩 1 秒",
      "请保持手表不动"},
     "完成：时间已发送到手表"},
};

struct CalibrationNoticeTest : testing::Test {
    FixedClock clock{UtcTime{}};
    CalibrationNotice notice{clock};

    std::string text() const { return notice.text().toStdString(); }
    // The clock moves on; the notice sees it at its next look (within a second of real time).
    bool afterMs(int64_t ms, const std::string& expected)
    {
        clock.advance(std::chrono::milliseconds{ms});
        processEventsUntil([&] { return text() == expected; }, 3000);
        return text() == expected;
    }
};

TEST_F(CalibrationNoticeTest, CountsDownToTheLastEdgeThenSaysDoneForAWhile)
{
    for (const Words& words : kWords) {
        notice.setLanguage(words.language);
        std::vector<std::string> told;
        const auto connection =
            QObject::connect(&notice, &CalibrationNotice::changed, [&] { told.push_back(text()); });

        notice.frameStarted();
        EXPECT_EQ(notice.stage(), CalibrationNotice::Stage::KeepStill);
        notice.finalEdgePlanned(clock.monotonicNs() + 6300 * kMsNs);
        EXPECT_TRUE(afterMs(300, words.countdown[2]));   // 6.0 s left
        EXPECT_TRUE(afterMs(5500, words.countdown[3]));  // 0.5 s left
        EXPECT_TRUE(afterMs(500, words.countdown[4]));   // at the edge
        notice.frameEnded(FrameEnd::Completed);
        EXPECT_EQ(notice.stage(), CalibrationNotice::Stage::Done);
        EXPECT_TRUE(afterMs(CalibrationNotice::kClosingWordNs / kMsNs - 1000, words.done));
        EXPECT_TRUE(afterMs(1000, ""));
        EXPECT_EQ(notice.stage(), CalibrationNotice::Stage::Idle);

        // Each change told once, in order.
        EXPECT_EQ(told, (std::vector<std::string>{words.countdown[0], words.countdown[1], words.countdown[2],
                                                  words.countdown[3], words.countdown[4], words.done, ""}));
        QObject::disconnect(connection);
    }
}

TEST_F(CalibrationNoticeTest, ALanguageChangeRewordsAtOnce)
{
    notice.frameStarted();
    notice.finalEdgePlanned(clock.monotonicNs() + 6300 * kMsNs);
    EXPECT_EQ(text(), "Keep the watch still: 7 s left");
    notice.setLanguage(Language::Chinese);
    EXPECT_EQ(text(), "请保持手表不动：还剩 7 秒");
}

struct StopCase {
    FrameEnd end;
    const char* english;
    const char* chinese;
};

TEST_F(CalibrationNoticeTest, AStoppedFrameSaysWhyInBothLanguages)
{
    const StopCase cases[] = {
        {FrameEnd::Stalled, "Stopped: the screen stopped changing. Calibrate again.",
         "已停止：屏幕停止了变化。\n请重新校时。"},
        {FrameEnd::FellBehind, "Stopped: the computer fell behind. Calibrate again.",
         "已停止：电脑未能按时发出信号。\n请重新校时。"},
        {FrameEnd::NotStarted, "Stopped: the signal could not start. Calibrate again.", "已停止：信号无法开始。\n请重新校时。"},
        // Stopped on request: the window closes, nothing is left to tell.
        {FrameEnd::Cancelled, "", ""},
    };
    for (const StopCase& c : cases) {
        notice.setLanguage(Language::English);
        notice.frameStarted();
        notice.frameEnded(c.end);
        EXPECT_EQ(text(), c.english);
        EXPECT_EQ(notice.stage(), *c.english ? CalibrationNotice::Stage::Stopped : CalibrationNotice::Stage::Idle);
        notice.setLanguage(Language::Chinese);
        EXPECT_EQ(text(), c.chinese);
    }
}

}  // namespace
}  // namespace velunor::test
