// The presentation-time protocol against a real compositor: a commit asked about is answered with
// its tag and a time on the steady clock; weston's headless output keeps a software clock, which
// is no display's word.
#include "platform/Clock.h"
#include "platform/PresentationFeedback.h"
#include "support/EventLoop.h"

#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace velunor {
namespace {

class AskingWidget final : public QWidget {
public:
    PresentationFeedback* feedback = nullptr;
    uint64_t nextTag = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (feedback && nextTag)
            feedback->requestForNextCommit(nextTag);
        QPainter(this).fillRect(rect(), nextTag % 2 ? Qt::white : Qt::black);
    }
};

TEST(PresentationFeedbackOnWeston, EachCommitAskedAboutIsAnsweredWithItsTagAndATimeAfterIt)
{
    AskingWidget widget;
    widget.resize(200, 150);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    PresentationFeedback feedback(*widget.windowHandle());
    ASSERT_TRUE(feedback.available()) << "weston offers wp_presentation";
    widget.feedback = &feedback;
    std::vector<PresentationReport> reports;
    feedback.setReceiver([&](const PresentationReport& report) { reports.push_back(report); });

    for (uint64_t tag : {7u, 8u}) {
        const int64_t askedNs = defaultClock().monotonicNs();
        widget.nextTag = tag;
        widget.update();
        ASSERT_TRUE(test::processEventsUntil([&] { return !reports.empty() && reports.back().tag == tag; }, 5000))
            << tag;
        EXPECT_GT(reports.back().presentedNs, askedNs);
        EXPECT_LT(reports.back().presentedNs - askedNs, 1'000'000'000);
        EXPECT_FALSE(reports.back().fromHardware) << "a headless output has no display to vouch";
    }
}

}  // namespace
}  // namespace velunor
