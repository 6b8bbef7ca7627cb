#include "core/signal/SignalEmitter.h"

#include "support/FrameReading.h"
#include "core/signal/EmissionPlan.h"
#include "core/signal/PresentationDelay.h"
#include "support/EventLoop.h"
#include "support/FakePlatform.h"
#include "support/RefreshingDisplay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velunor::test {
namespace {

constexpr int64_t kMs = 1'000'000;
constexpr int kHangGuardMs = 10'000;

// One ordered record of what the emitter signalled and the panel saw.
class Timeline final : public ISignalDisplay {
public:
    // Records the emitter's signals where they are emitted.
    void watch(SignalEmitter* emitter)
    {
        emitter_ = emitter;
        QObject::connect(emitter, &SignalEmitter::started, emitter, [this] { record("started"); }, Qt::DirectConnection);
        QObject::connect(emitter, &SignalEmitter::finalEdgePlanned, emitter,
                         [this](int64_t finalEdgeNs) { plannedEdgeNs_ = finalEdgeNs; }, Qt::DirectConnection);
        QObject::connect(emitter, &SignalEmitter::finished, emitter, [this](FrameEnd end) {
            end_ = end;
            record("ended");
        }, Qt::DirectConnection);
    }
    // The next showStep at this step waits until release().
    void holdAtStep(int step) { holdAt_ = step; }
    void release()
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

    void showStep(const ShownStep& shown) override
    {
        record("show " + std::to_string(shown.step) + "=" + std::to_string(shown.entry));
        {
            std::lock_guard lock(mutex_);
            steps_[shown.step] = shown;
        }
        if (shown.step == holdAt_) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return released_; });
        }
    }
    void frameEnded() override { record("invalidate " + std::to_string(emitter_->stepIndex())); }
    // The step as the panel was told it; a default one when it was not.
    ShownStep shown(int step) const
    {
        std::lock_guard lock(mutex_);
        const auto found = steps_.find(step);
        return found == steps_.end() ? ShownStep{} : found->second;
    }

    std::vector<std::string> events() const { return recorder_.events(); }
    // How the last frame ended, and when its last edge was planned (0: not told).
    FrameEnd end() const { return end_.load(); }
    int64_t plannedEdgeNs() const { return plannedEdgeNs_.load(); }
    size_t count(const std::string& event) const { return recorder_.count(event); }
    bool waitFor(const std::string& event, int count = 1) const
    {
        return recorder_.waitFor(event, kHangGuardMs, static_cast<size_t>(count));
    }

private:
    void record(std::string event) { recorder_.record(std::move(event)); }

    const SignalEmitter* emitter_ = nullptr;
    std::atomic<FrameEnd> end_{FrameEnd::NotStarted};
    std::atomic<int64_t> plannedEdgeNs_{0};
    int holdAt_ = -1;
    bool released_ = false;
    std::map<int, ShownStep> steps_;
    mutable std::mutex mutex_;  // the hold at a step, and the steps told
    std::condition_variable changed_;
    SignalRecorder recorder_;
};

// Counts the step timer's runs and remembers its grid, around the manual service.
class SteppedTimers final : public ITimerService {
public:
    TimerId startPeriodic(int64_t firstDeadlineNs, int64_t periodNs, Callback callback) override
    {
        firstDeadlineNs_ = firstDeadlineNs;
        periodNs_ = periodNs;
        return manual_.startPeriodic(firstDeadlineNs, periodNs, [this, callback] {
            ++fired_;
            callback();
        });
    }
    TimerId startOneShot(int64_t deadlineNs, Callback callback) override
    {
        return manual_.startOneShot(deadlineNs, std::move(callback));
    }
    void kill(TimerId id) override { manual_.kill(id); }

    void fireDue(int64_t nowNs) { manual_.fireDue(nowNs); }
    size_t activeCount() const { return manual_.activeCount(); }
    int fired() const { return fired_; }
    int64_t firstDeadlineNs() const { return firstDeadlineNs_; }
    int64_t periodNs() const { return periodNs_; }

private:
    ManualTimerService manual_;
    std::atomic<int> fired_{0};
    std::atomic<int64_t> firstDeadlineNs_{0};
    std::atomic<int64_t> periodNs_{0};
};

// Runs a periodic timer's first callback when its first deadline comes in real time, a little
// late as a wake-up on a busy machine is, and no other. The emitter's clock stands still, so the
// distance to the deadline is taken from that clock at the moment the timer starts.
class FirstDeadlineTimer final : public ITimerService {
public:
    FirstDeadlineTimer(const IClock& clock, std::chrono::milliseconds lateness) : clock_(clock), lateness_(lateness) {}
    ~FirstDeadlineTimer() override
    {
        kill(0);
        if (thread_.joinable())
            thread_.join();
    }

    TimerId startPeriodic(int64_t firstDeadlineNs, int64_t, Callback callback) override
    {
        const auto due = std::chrono::steady_clock::now() +
                         std::chrono::nanoseconds(firstDeadlineNs - clock_.monotonicNs()) + lateness_;
        thread_ = std::thread([this, due, callback = std::move(callback)] {
            std::unique_lock lock(mutex_);
            if (!killed_.wait_until(lock, due, [this] { return dead_; })) {
                ++fired_;
                callback();  // under the lock: once kill() has returned, no callback runs
            }
        });
        return 1;
    }
    TimerId startOneShot(int64_t, Callback) override { return 2; }
    void kill(TimerId) override
    {
        std::lock_guard lock(mutex_);
        dead_ = true;
        killed_.notify_all();
    }
    int fired() const
    {
        std::lock_guard lock(mutex_);
        return fired_;
    }

private:
    const IClock& clock_;
    const std::chrono::milliseconds lateness_;
    mutable std::mutex mutex_;
    std::condition_variable killed_;
    bool dead_ = false;
    int fired_ = 0;
    std::thread thread_;
};

bool waitUntil(const std::function<bool()>& done)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangGuardMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

EmissionRequest timeFrame(int zoneRow = 56)
{
    EmissionRequest request;
    request.zoneRow = zoneRow;
    return request;
}

// An uncorrected hand frame with the daylight-saving flag set.
EmissionRequest handFrame(HandPositions hands, int zoneRow = 56)
{
    EmissionRequest request;
    request.handFrame = true;
    request.hands = hands;
    request.dst = true;
    request.zoneRow = zoneRow;
    return request;
}

class SignalEmitterTest : public ::testing::Test {
protected:
    // The PC runs in UTC with its clock at 2026-12-14 16:30:37.000.
    FixedClock clock{FixedClock::utc(2026, 12, 14, 16, 30, 37, 0)};
    FixedZone zone{0, "UTC"};
    SteppedTimers timers;
    Timeline timeline;
    std::unique_ptr<SignalEmitter> emitter;

    void SetUp() override { create(timers); }

    void create(ITimerService& service)
    {
        emitter = std::make_unique<SignalEmitter>(timeline, clock, zone, service);
        timeline.watch(emitter.get());
    }

    bool startTimeFrame(int zoneRow = 56) { return emitter->startEmission(timeFrame(zoneRow)); }

    void waitForTimer() { ASSERT_TRUE(waitUntil([&] { return timers.activeCount() == 1; })); }

    // Lets the step timer's next deadline pass and waits until the emission thread took the step.
    void step(int expectedIndex)
    {
        const int before = timers.fired();
        timers.fireDue(timers.firstDeadlineNs() + before * timers.periodNs());
        ASSERT_EQ(timers.fired(), before + 1);
        ASSERT_TRUE(waitUntil([&] { return emitter->stepIndex() == expectedIndex; })) << expectedIndex;
    }

    DisplaySequence sequence() const
    {
        DisplaySequence sequence{};
        for (size_t i = 0; i < sequence.size(); ++i)
            sequence[i] = static_cast<uint8_t>(emitter->entry(static_cast<int>(i)));
        return sequence;
    }
};

TEST_F(SignalEmitterTest, FirstDeadlineFollowsTheMillisecondOfT0)
{
    for (int millisecond : {999, 0}) {
        clock.setUtc(FixedClock::utc(2026, 12, 14, 16, 30, 37, millisecond));
        SteppedTimers stepped;
        SignalEmitter e(timeline, clock, zone, stepped);
        timeline.watch(&e);
        ASSERT_TRUE(e.startEmission(timeFrame()));
        ASSERT_TRUE(waitUntil([&] { return stepped.activeCount() == 1; }));
        const int64_t startNs = clock.monotonicNs();
        const int64_t expected = millisecond == 999 ? 1001 * kMs : 2000 * kMs;
        EXPECT_EQ(stepped.firstDeadlineNs() - startNs, expected);
        EXPECT_EQ(stepped.periodNs(), 100 * kMs);

        stepped.fireDue(startNs + expected - 1);
        EXPECT_EQ(stepped.fired(), 0);
        stepped.fireDue(startNs + expected);
        EXPECT_EQ(stepped.fired(), 1);
        ASSERT_TRUE(waitUntil([&] { return e.stepIndex() == 1; }));
        // The step shows the start mark, whose whole second is S + 2 s.
        EXPECT_EQ(e.entry(1), 1);
    }
}

struct FrameRun {
    bool handFrame;
    int lastStep;
};

class SignalEmitterFrameTest : public SignalEmitterTest, public ::testing::WithParamInterface<FrameRun> {};

TEST_P(SignalEmitterFrameTest, ShowsEveryChangeOnceAndEndsAfterTheLastStep)
{
    const FrameRun run = GetParam();
    EmissionRequest request = handFrame({10, 8, 37});
    request.handFrame = run.handFrame;
    ASSERT_TRUE(emitter->startEmission(request));
    EXPECT_EQ(timeline.events(), std::vector<std::string>{"started"});
    waitForTimer();

    for (int index = 1; index <= run.lastStep; ++index)
        step(index);
    EXPECT_TRUE(emitter->isEmitting());
    EXPECT_EQ(timeline.count("ended"), 0u);

    // The frame carries T0 plus the frame's duration plus 2 s.
    const CivilDateTime encoded = emitter->encodedTime();
    EXPECT_EQ(encoded.second, run.lastStep == 61 ? 45 : 47);
    const DisplaySequence shown = sequence();
    EXPECT_EQ(frameField(shown, 7, 1), run.lastStep == 61 ? 0u : 1u);
    EXPECT_EQ(frameField(shown, 12, 6), encoded.second);

    // One paint per change of the shown entry, none for equal neighbours.
    std::vector<std::string> expected{"started"};
    for (int index = 1; index <= run.lastStep; ++index)
        if (shown[index] != shown[index - 1])
            expected.push_back("show " + std::to_string(index) + "=" + std::to_string(shown[index]));
    EXPECT_EQ(shown[run.lastStep], 0);  // the last step is the light-to-dark edge
    EXPECT_EQ(shown[run.lastStep - 1], 1);

    step(0);
    ASSERT_TRUE(timeline.waitFor("ended"));
    expected.push_back("invalidate 0");
    expected.push_back("ended");
    EXPECT_EQ(timeline.events(), expected);
    EXPECT_EQ(timeline.end(), FrameEnd::Completed);
    EXPECT_EQ(timeline.plannedEdgeNs(), emitter->finalEdgeNs());
    EXPECT_EQ(timers.activeCount(), 0u);
    EXPECT_TRUE(waitUntil([&] { return !emitter->isEmitting(); }));
}

INSTANTIATE_TEST_SUITE_P(Frames, SignalEmitterFrameTest,
                         ::testing::Values(FrameRun{false, 61}, FrameRun{true, 81}));

TEST_F(SignalEmitterTest, EncodedTimeRollsIntoTheNextYear)
{
    clock.setUtc(FixedClock::utc(2026, 12, 31, 23, 59, 55, 400));
    ASSERT_TRUE(startTimeFrame());
    waitForTimer();
    step(1);
    const DisplaySequence s = sequence();
    EXPECT_EQ(frameField(s, 12, 6), 3u);
    EXPECT_EQ(frameField(s, 18, 6), 0u);
    EXPECT_EQ(frameField(s, 24, 5), 0u);
    EXPECT_EQ(frameField(s, 29, 5), 1u);
    EXPECT_EQ(frameField(s, 34, 4), 1u);
    EXPECT_EQ(frameField(s, 38, 7), 27u);
}

// Both kinds of frame carry the chosen zone's time built on the PC's standard local time; only
// network time marks a frame corrected. The PC here is in another zone than the chosen one.
TEST_F(SignalEmitterTest, FramesCarryTheChosenZonesTimeWithOrWithoutNetworkTime)
{
    // The PC: UTC-5 standard, in daylight-saving time now (UTC-4); the chosen zone: row 56, UTC+8.
    FixedZone eastern(-300, "Eastern Standard Time");
    clock.setUtc(FixedClock::utc(2026, 7, 1, 10, 0, 0, 0));
    clock.setLocalOffsetMinutes(-240);
    const HundredNanoseconds zoneOffset = std::chrono::hours{13};
    struct Case {
        bool handFrame;
        std::optional<HundredNanoseconds> networkOffset;
        int expectedHour, expectedSecond, expectedFlag;
    };
    const Case cases[] = {
        // 10:00 UTC - 5 h + 13 h, 2 s network, 8 s ahead (10 s for the longer hand frame)
        {false, std::chrono::seconds{2}, 18, 10, 0},
        {true, std::chrono::seconds{2}, 18, 12, 0},
        // No network time: the same zone, the PC clock alone, marked uncorrected.
        {false, std::nullopt, 18, 8, 1},
        {true, std::nullopt, 18, 10, 1},
    };
    for (const Case& c : cases) {
        SteppedTimers stepped;
        SignalEmitter e(timeline, clock, eastern, stepped);
        timeline.watch(&e);
        EmissionRequest request = c.handFrame ? handFrame({10, 8, 37}) : timeFrame();
        request.networkOffset = c.networkOffset;
        request.zoneOffset = zoneOffset;
        ASSERT_TRUE(e.startEmission(request));
        ASSERT_TRUE(waitUntil([&] { return stepped.activeCount() == 1; }));
        stepped.fireDue(stepped.firstDeadlineNs());
        ASSERT_TRUE(waitUntil([&] { return e.stepIndex() == 1; }));
        EXPECT_EQ(e.encodedTime().hour, c.expectedHour) << c.handFrame;
        EXPECT_EQ(e.encodedTime().second, c.expectedSecond) << c.handFrame;
        EXPECT_EQ(e.correctedLocalTime().hour, c.expectedHour) << c.handFrame;
        DisplaySequence shown{};
        for (size_t i = 0; i < shown.size(); ++i)
            shown[i] = static_cast<uint8_t>(e.entry(static_cast<int>(i)));
        EXPECT_EQ(frameField(shown, 9, 1), static_cast<unsigned>(c.expectedFlag)) << c.handFrame;
        EXPECT_EQ(frameField(shown, 24, 5), static_cast<unsigned>(c.expectedHour)) << c.handFrame;
        EXPECT_EQ(frameField(shown, 47, 7), 56u) << c.handFrame;
    }
}

TEST_F(SignalEmitterTest, NoStepWithinTwoSecondsEndsTheEmission)
{
    NeverFiringTimerService never;
    emitter.reset();
    create(never);
    ASSERT_TRUE(startTimeFrame());
    ASSERT_TRUE(timeline.waitFor("ended"));
    EXPECT_EQ(timeline.events(), (std::vector<std::string>{"started", "ended"}));
    EXPECT_EQ(timeline.end(), FrameEnd::Stalled);
    EXPECT_EQ(emitter->stepIndex(), 0);
    EXPECT_TRUE(waitUntil([&] { return !emitter->isEmitting(); }));
}

// Started exactly on a whole second, the first step is due 2 s later; the stall time-out counts
// from that deadline, so a first step that comes on time (or a little late) is shown and the
// emission goes on. Just before a whole second the step is due 1.001 s ahead.
TEST_F(SignalEmitterTest, AFirstStepDueUpToTwoSecondsAheadIsAwaited)
{
    for (const int millisecond : {0, 999}) {
        clock.setUtc(FixedClock::utc(2026, 12, 14, 16, 30, 37, millisecond));
        FirstDeadlineTimer firstStepOnly(clock, std::chrono::milliseconds(100));
        Timeline seen;
        auto e = std::make_unique<SignalEmitter>(seen, clock, zone, firstStepOnly);
        seen.watch(e.get());
        ASSERT_TRUE(e->startEmission(timeFrame()));
        ASSERT_TRUE(waitUntil([&] { return seen.count("show 1=1") + seen.count("ended") > 0; })) << millisecond;
        EXPECT_EQ(firstStepOnly.fired(), 1) << millisecond;
        // The step was shown while the emission ran: it had not ended before the step was due.
        EXPECT_EQ(seen.events(), (std::vector<std::string>{"started", "show 1=1"})) << millisecond;
        EXPECT_TRUE(e->isEmitting()) << millisecond;
        e.reset();
        EXPECT_EQ(seen.events(), (std::vector<std::string>{"started", "show 1=1", "ended"})) << millisecond;
    }
}

TEST_F(SignalEmitterTest, TimeOutMidFrameKeepsTheStepWhereItStopped)
{
    ASSERT_TRUE(startTimeFrame());
    waitForTimer();
    for (int index = 1; index <= 5; ++index)
        step(index);
    ASSERT_TRUE(timeline.waitFor("ended"));
    EXPECT_EQ(emitter->stepIndex(), 5);
    EXPECT_EQ(timeline.count("ended"), 1u);
    EXPECT_EQ(timeline.end(), FrameEnd::Stalled);
    EXPECT_EQ(timeline.count("invalidate 0"), 0u);
    EXPECT_EQ(timers.activeCount(), 0u);
}

TEST_F(SignalEmitterTest, StartDuringAnEmissionIsRefused)
{
    ASSERT_TRUE(startTimeFrame());
    waitForTimer();
    step(1);
    EXPECT_FALSE(emitter->startEmission(handFrame({1, 2, 3}, 3)));
    EXPECT_EQ(timeline.count("started"), 1u);
    EXPECT_EQ(timers.activeCount(), 1u);
    // The running time frame goes on untouched: 62 positions, zone 56.
    for (int index = 2; index <= 61; ++index)
        step(index);
    EXPECT_EQ(frameField(sequence(), 47, 7), 56u);
    step(0);
    ASSERT_TRUE(timeline.waitFor("ended"));
    EXPECT_EQ(timeline.count("ended"), 1u);
}

// Held up past a whole step, the frame could only go on a step late, and the watch would set
// itself late by its last edge: it ends where it stood instead. One deadline passing while a step
// is painted is no delay: the frame goes on, on its grid.
class HeldUpStepTest : public SignalEmitterTest, public testing::WithParamInterface<int> {};

TEST_P(HeldUpStepTest, AFrameHeldUpPastAWholeStepEnds)
{
    const int deadlinesWhileHeld = GetParam();
    ASSERT_TRUE(startTimeFrame());
    waitForTimer();
    timeline.holdAtStep(1);
    step(1);
    ASSERT_TRUE(timeline.waitFor("show 1=1"));
    // Time goes on to the last of those deadlines, and the timer calls each.
    const int64_t heldUntilNs = timers.firstDeadlineNs() + deadlinesWhileHeld * timers.periodNs();
    const std::chrono::nanoseconds untilHeld{heldUntilNs - clock.monotonicNs()};
    clock.advance(std::chrono::duration_cast<HundredNanoseconds>(untilHeld));
    for (int deadline = 1; deadline <= deadlinesWhileHeld; ++deadline)
        timers.fireDue(timers.firstDeadlineNs() + deadline * timers.periodNs());
    timeline.release();
    if (deadlinesWhileHeld > 1) {
        ASSERT_TRUE(timeline.waitFor("ended"));
        EXPECT_EQ(emitter->stepIndex(), 1);
        EXPECT_EQ(timeline.events(), (std::vector<std::string>{"started", "show 1=1", "ended"}));
        EXPECT_EQ(timeline.end(), FrameEnd::FellBehind);
        EXPECT_EQ(timers.activeCount(), 0u);
    } else {
        ASSERT_TRUE(waitUntil([&] { return emitter->stepIndex() == 2; }));
        step(3);
        EXPECT_EQ(timeline.count("ended"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(DeadlinesWhileHeld, HeldUpStepTest, testing::Values(1, 2, 3));

TEST_F(SignalEmitterTest, DestroyingStopsAndJoinsARunningEmission)
{
    ASSERT_TRUE(startTimeFrame());
    waitForTimer();
    step(1);
    emitter.reset();
    EXPECT_EQ(timeline.events(), (std::vector<std::string>{"started", "show 1=1", "ended"}));
    EXPECT_EQ(timeline.end(), FrameEnd::Cancelled);
    EXPECT_EQ(timers.activeCount(), 0u);
}

// The window thread hears of the end through its event loop and may start the next frame at once.
TEST_F(SignalEmitterTest, AStartFromTheQueuedEndBeginsTheNextEmission)
{
    NeverFiringTimerService never;
    emitter.reset();
    create(never);
    std::optional<bool> restarted;
    QObject windowThread;
    QObject::connect(emitter.get(), &SignalEmitter::finished, &windowThread, [&] {
        if (!restarted)
            restarted = startTimeFrame(7);
    });
    ASSERT_TRUE(startTimeFrame());
    ASSERT_TRUE(processEventsUntil([&] { return timeline.count("ended") == 2; }));
    EXPECT_EQ(restarted, true);
    EXPECT_EQ(timeline.events(), (std::vector<std::string>{"started", "ended", "started", "ended"}));
}

// Keeps every timer the emitter starts, so that an aimed frame's deadlines can be read and fired.
class AimedTimers final : public ITimerService {
public:
    TimerId startPeriodic(int64_t firstDeadlineNs, int64_t periodNs, Callback callback) override
    {
        record(firstDeadlineNs, periodNs);
        return manual_.startPeriodic(firstDeadlineNs, periodNs, std::move(callback));
    }
    TimerId startOneShot(int64_t deadlineNs, Callback callback) override
    {
        record(deadlineNs, 0);
        return manual_.startOneShot(deadlineNs, std::move(callback));
    }
    void kill(TimerId id) override { manual_.kill(id); }

    void fireDue(int64_t nowNs) { manual_.fireDue(nowNs); }
    size_t started() const
    {
        std::lock_guard lock(mutex_);
        return deadlines_.size();
    }
    // The deadline and period (0: one-shot) of the n-th timer started.
    std::pair<int64_t, int64_t> timer(size_t n) const
    {
        std::lock_guard lock(mutex_);
        return deadlines_.at(n);
    }

private:
    void record(int64_t deadlineNs, int64_t periodNs)
    {
        std::lock_guard lock(mutex_);
        deadlines_.emplace_back(deadlineNs, periodNs);
    }

    ManualTimerService manual_;
    mutable std::mutex mutex_;
    std::vector<std::pair<int64_t, int64_t>> deadlines_;
};

TEST_F(SignalEmitterTest, AnAimedFrameAsksForEachStepByTheFreshestAim)
{
    AimedTimers aimed;
    emitter.reset();
    create(aimed);
    emitter->setAimedAhead(true);
    emitter->setAim({20 * kMs, 0, 0});
    const int64_t startNs = clock.monotonicNs();
    ASSERT_TRUE(startTimeFrame());
    // T0 on a whole second: the first step is due 2 s later, the last edge 6 s after that.
    const int64_t firstStepNs = startNs + 2000 * kMs;
    ASSERT_TRUE(waitUntil([&] { return aimed.started() == 1; }));
    EXPECT_EQ(aimed.timer(0), std::make_pair(firstStepNs - 250 * kMs, int64_t{0})) << "time to learn the aim";
    EXPECT_EQ(emitter->finalEdgeNs(), firstStepNs + 60 * 100 * kMs);

    // Learnt meanwhile: a display refreshing every 8 ms, 3 ms after the first step's instant,
    // so the steps' nearest refreshes alternate between 3 ms after and 1 ms before them.
    emitter->setAim({12 * kMs, 8 * kMs, firstStepNs + 3 * kMs});
    aimed.fireDue(firstStepNs - 250 * kMs);
    for (int step = 1; step <= 61; ++step) {
        const int64_t instantNs = firstStepNs + (step - 1) * 100 * kMs;
        const int64_t leadNs = step < 60 ? 12 * kMs : 9 * kMs;
        const int64_t deadlineNs = instantNs + (step % 2 == 1 ? 3 : -1) * kMs - leadNs;
        ASSERT_TRUE(waitUntil([&] { return aimed.started() == static_cast<size_t>(step) + 1; })) << step;
        EXPECT_EQ(aimed.timer(step), std::make_pair(deadlineNs, int64_t{0})) << step;
        if (step == 59)
            emitter->setAim({9 * kMs, 8 * kMs, firstStepNs + 3 * kMs});  // fresher, just before the last edge
        aimed.fireDue(deadlineNs);
        if (step <= 60) {
            ASSERT_TRUE(waitUntil([&] { return emitter->stepIndex() == step; })) << step;
        }
    }
    ASSERT_TRUE(timeline.waitFor("ended"));
    const ShownStep lastEdge = timeline.shown(61);
    EXPECT_EQ(lastEdge.requestedNs, startNs) << "the emitter's clock stands still";
    EXPECT_EQ(lastEdge.dueNs, emitter->finalEdgeNs());
    EXPECT_TRUE(lastEdge.finalEdge);
    EXPECT_EQ(lastEdge.entry, 0) << "the light-to-dark edge";
    EXPECT_FALSE(timeline.shown(60).finalEdge);
}

// Up to 1 ms from request to commit, varying from change to change.
int64_t jitterNs(int change) { return (change * 7919 % 1000) * 1000; }

TEST(PresentationDelay, ChangesShowOnTheRefreshNearestTheirInstants)
{
    struct Case {
        const char* display;
        int64_t refreshNs;
        int64_t latchNs;
        int64_t phaseNs;  // of the display's refreshes against the steps' instants
    };
    const Case cases[] = {
        {"60 Hz, quick compositor", 16'666'667, 2 * kMs, 0},
        {"60 Hz, slow compositor", 16'666'667, 9 * kMs, 7 * kMs},
        {"60 Hz, a frame queued", 16'666'667, 21 * kMs, 12 * kMs},
        {"50 Hz", 20 * kMs, 4 * kMs, 10 * kMs},
        {"75 Hz", 13'333'333, 5 * kMs, 3 * kMs},
        {"144 Hz", 6'944'444, 3 * kMs, 1 * kMs},
        {"144 Hz, a frame queued", 6'944'444, 10 * kMs, 5 * kMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        const int64_t firstStepNs = 10'000 * kMs;
        const RefreshingDisplay display{c.refreshNs, c.latchNs, firstStepNs + c.phaseNs};
        PresentationDelay delay;
        int change = 0;
        const auto show = [&](int64_t requestedNs) {
            const int64_t presentedNs = display.presentedNs(requestedNs + jitterNs(change++));
            delay.addSample(requestedNs, presentedNs, c.refreshNs);
            return presentedNs;
        };
        // The rehearsals before the first step.
        for (int rehearsal = 0; rehearsal < 15; ++rehearsal)
            show(firstStepNs - 1000 * kMs + rehearsal * 61 * kMs);
        // A frame's steps, each aimed by what the ones before taught.
        for (int step = 0; step < 61; ++step) {
            const int64_t instantNs = firstStepNs + step * 100 * kMs;
            const int64_t presentedNs = show(delay.aim().requestAtNs(instantNs));
            EXPECT_LE(std::abs(presentedNs - instantNs), c.refreshNs / 2 + 1) << "step " << step;
        }
    }
}

TEST(PresentationDelay, AHeldUpRepaintDoesNotMoveTheAim)
{
    const int64_t refreshNs = 16'666'667;
    const RefreshingDisplay display{refreshNs, 4 * kMs, 0};
    PresentationDelay delay;
    for (int rehearsal = 0; rehearsal < 10; ++rehearsal) {
        const int64_t requestedNs = 1000 * kMs + rehearsal * 61 * kMs;
        delay.addSample(requestedNs, display.presentedNs(requestedNs), refreshNs);
    }
    const ChangeAim before = delay.aim();
    // Two refreshes late, and a stall.
    delay.addSample(2000 * kMs, display.presentedNs(2000 * kMs) + 2 * refreshNs, refreshNs);
    delay.addSample(2100 * kMs, 2100 * kMs + 150 * kMs, refreshNs);
    EXPECT_EQ(delay.aim().leadNs, before.leadNs);
    EXPECT_EQ(delay.aim().shownAtNs(5000 * kMs), before.shownAtNs(5000 * kMs));
}

TEST(PresentationDelay, WithoutARefreshPeriodTheLeadIsTheMedianOfTheLatestPlausibleDelays)
{
    PresentationDelay delay;
    EXPECT_FALSE(delay.known());
    EXPECT_EQ(delay.aim().requestAtNs(1000 * kMs), 1000 * kMs);
    delay.addSample(1000 * kMs, 1011 * kMs, 0);
    delay.addSample(2000 * kMs, 2010 * kMs, 0);
    delay.addSample(3000 * kMs, 3040 * kMs, 0);  // one slow repaint moves nothing
    EXPECT_EQ(delay.aim().requestAtNs(5000 * kMs), 4989 * kMs);
    // Stalls and answers from before the request are not the compositor's pace.
    delay.addSample(4000 * kMs, 4200 * kMs, 0);
    delay.addSample(5000 * kMs, 4999 * kMs, 0);
    EXPECT_EQ(delay.aim().leadNs, 11 * kMs);
    // Only the latest are kept: the pace can change.
    for (int i = 0; i < static_cast<int>(PresentationDelay::kKept); ++i)
        delay.addSample(i * 100 * kMs, i * 100 * kMs + 5 * kMs, 0);
    EXPECT_EQ(delay.aim().leadNs, 5 * kMs);
}

}  // namespace
}  // namespace velunor::test
