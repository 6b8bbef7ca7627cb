// The signal panel's aim at a display's refreshes, fed by a model display that answers every
// commit asked about: what it learns reaches the emitter, and the last edge is told as the
// display saw it; times the display does not vouch for are neither aimed by nor told.
#include "gui/main/PresentationAim.h"
#include "core/signal/SignalEmitter.h"

#include "support/EventLoop.h"
#include "support/FakePlatform.h"
#include "support/RefreshingDisplay.h"

#include <QMetaObject>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace velunor::test {
namespace {

constexpr int64_t kRefreshNs = 16'666'667;
constexpr int64_t kLatchNs = 3'000'000;
// Expected on the first rehearsal commit; a real step's tag is its own step number, which the
// lookup by lastStep() below relies on.
constexpr uint64_t kFirstRehearsalTag = 1000;
constexpr int kFrameGuardMs = 15'000;

// Answers each commit asked about once the model display has shown it.
class ModelFeedback final : public IPresentationFeedback {
public:
    explicit ModelFeedback(bool fromHardware) : fromHardware_(fromHardware) {}

    // Works out the time of showing when asked and files it under the tag at once, for the tests
    // to compare with; the report follows by timer. The receiver must be set before that timer
    // fires.
    void requestForNextCommit(uint64_t tag) override
    {
        const int64_t nowNs = defaultClock().monotonicNs();
        const int64_t presentedNs = display_.presentedNs(nowNs);
        presentedByTag_[tag] = presentedNs;
        const PresentationReport report{tag, presentedNs, static_cast<uint32_t>(kRefreshNs), fromHardware_};
        // Told once the display has shown it, a millisecond late at most.
        const int waitMs = static_cast<int>(std::max<int64_t>(0, presentedNs - nowNs + 999'999) / 1'000'000);
        // The wait is rounded up to whole milliseconds: 5'000'001 ns gives 6 ms, so the report is
        // not due before its own presented time. With context_ as the timer's context, reports
        // still pending when this object goes are dropped.
        QTimer::singleShot(waitMs, &context_, [this, report] {
            ++answered_;
            receiver_(report);
        });
    }
    void setReceiver(Receiver receiver) override { receiver_ = std::move(receiver); }

    // Throws std::out_of_range for a tag that was not asked about; asked() tells beforehand.
    int64_t presentedNs(uint64_t tag) const { return presentedByTag_.at(tag); }
    bool asked(uint64_t tag) const { return presentedByTag_.count(tag) > 0; }
    int answered() const { return answered_; }
    const RefreshingDisplay& display() const { return display_; }

private:
    const bool fromHardware_;
    const RefreshingDisplay display_{kRefreshNs, kLatchNs, 0};
    std::map<uint64_t, int64_t> presentedByTag_;
    QObject context_;
    Receiver receiver_;
    int answered_ = 0;
};

// A panel painted by the window thread, as on Wayland: each step is a queued repaint.
class Panel final : public QWidget, public ISignalDisplay {
public:
    PresentationAim* aim = nullptr;

    void showStep(const ShownStep& step) override
    {
        // The step is captured by value because the lambda runs later, in the panel's thread.
        // repaint() paints before it returns, so paintEvent() sees this very step.
        QMetaObject::invokeMethod(this, [this, step] {
            shown_ = step;
            repaint();
        }, Qt::QueuedConnection);
    }
    void frameEnded() override
    {
        QMetaObject::invokeMethod(this, [this] {
            // The step is reset before the aim hears of the end and before the last repaint, so
            // that paint passes on a default step and not one of the ended frame.
            shown_ = {};
            if (aim)
                aim->frameEnded();
            repaint();
        }, Qt::QueuedConnection);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Told before the drawing, while the commit that carries this paint is still ahead, since
        // feedback is requested for the next commit.
        if (aim)
            aim->painting(shown_);
        QPainter(this).fillRect(rect(), Qt::black);
    }

private:
    ShownStep shown_;
};

class PresentationAimTest : public ::testing::Test {
protected:
    FixedZone zone{0, "UTC"};
    Panel panel;
    SignalEmitter emitter{panel, defaultClock(), zone, defaultTimerService()};
    ModelFeedback* feedback = nullptr;
    std::vector<int64_t> lastEdges;

    void aimWith(bool fromHardware)
    {
        auto model = std::make_unique<ModelFeedback>(fromHardware);
        // The aim takes the model over in the next line; this borrowed pointer lets the tests go
        // on questioning it.
        feedback = model.get();
        panel.aim = new PresentationAim(panel, defaultClock(), std::move(model));
        emitter.setAimedAhead(true);
        QObject::connect(panel.aim, &PresentationAim::aimChanged, &panel,
                         [this](const ChangeAim& aim) { emitter.setAim(aim); });
        QObject::connect(panel.aim, &PresentationAim::lastEdgePresented, &panel,
                         [this](int64_t latenessNs) { lastEdges.push_back(latenessNs); });
        panel.resize(60, 40);
        panel.show();
        ASSERT_TRUE(emitter.startEmission({}));
        panel.aim->frameStarted();
    }
};

TEST_F(PresentationAimTest, TheDisplaysReportsAimTheStepsAndTellWhereTheLastEdgeLanded)
{
    aimWith(true);
    // The last edge's report and the emitter's stop are separate events, so both are awaited.
    ASSERT_TRUE(processEventsUntil([&] { return !lastEdges.empty() && !emitter.isEmitting(); }, kFrameGuardMs));
    EXPECT_TRUE(feedback->asked(kFirstRehearsalTag)) << "the panel was rehearsed before its first step";
    ASSERT_EQ(lastEdges.size(), 1u);
    // Lateness is the time shown minus the time planned: an edge due at 100 ms and shown at 105 ms
    // gives 5'000'000.
    EXPECT_EQ(lastEdges[0], feedback->presentedNs(static_cast<uint64_t>(emitter.lastStep())) - emitter.finalEdgeNs());

    const ChangeAim aim = emitter.aim();
    EXPECT_EQ(aim.refreshNs, kRefreshNs);
    // 50'000'001 would pass, being three periods of 16'666'667; an instant between refreshes
    // leaves a remainder.
    EXPECT_EQ(aim.refreshAtNs % kRefreshNs, 0) << "aimed at the display's own refreshes";
    EXPECT_GE(aim.leadNs, kLatchNs) << "never asked for later than the display needs";
}

TEST_F(PresentationAimTest, GuessedTimesAreNeitherAimedByNorTold)
{
    aimWith(false);
    // Five reports and three steps must have passed first; otherwise a zero aim could merely mean
    // that nothing had been reported yet.
    ASSERT_TRUE(processEventsUntil([&] { return feedback->answered() >= 5 && emitter.stepIndex() >= 3; },
                                   kFrameGuardMs));
    const ChangeAim aim = emitter.aim();
    EXPECT_EQ(aim.leadNs, 0);
    EXPECT_EQ(aim.refreshNs, 0);
    EXPECT_EQ(aim.requestAtNs(123'456'789), 123'456'789) << "each step asked for at its instant";
    EXPECT_TRUE(lastEdges.empty());
}

}  // namespace
}  // namespace velunor::test
