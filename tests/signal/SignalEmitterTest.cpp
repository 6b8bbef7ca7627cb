#include "signal/SignalEmitter.h"

#include "FrameTestHelpers.h"
#include "platform/Messages.h"
#include "signal/EmissionPlan.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <chrono>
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

// One ordered record of what the parent window and the panel saw.
class Timeline final : public ISignalDisplay, public IMessageTarget {
public:
    void Watch(const SignalEmitter* emitter) { emitter_ = emitter; }
    // Runs inside the handler of this message, as the main window's handler would.
    void OnMessage(uint32_t msg, std::function<void()> action) { actions_[msg] = std::move(action); }
    // The next ShowStep at this step waits until Release().
    void HoldAtStep(int step) { holdAt_ = step; }
    void Release()
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

    void ShowStep() override
    {
        const int step = emitter_->StepIndex();
        Record("show " + std::to_string(step) + "=" + std::to_string(emitter_->ShownEntry()));
        if (step == holdAt_) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return released_; });
        }
    }
    void Invalidate() override { Record("invalidate " + std::to_string(emitter_->StepIndex())); }

    intptr_t SendMessage(uint32_t msg, uintptr_t, intptr_t) override
    {
        Record(msg == WM_SIGNAL_STARTED ? "started" : msg == WM_SIGNAL_ENDED ? "ended" : std::to_string(msg));
        if (auto it = actions_.find(msg); it != actions_.end())
            it->second();
        return 0;
    }
    bool PostMessage(uint32_t, uintptr_t, intptr_t) override
    {
        ADD_FAILURE() << "the emitter posts nothing";
        return false;
    }

    std::vector<std::string> Events() const
    {
        std::lock_guard lock(mutex_);
        return events_;
    }
    size_t Count(const std::string& event) const
    {
        const auto events = Events();
        return static_cast<size_t>(std::count(events.begin(), events.end(), event));
    }
    bool WaitFor(const std::string& event, int count = 1) const
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(kHangGuardMs), [&] {
            return std::count(events_.begin(), events_.end(), event) >= count;
        });
    }

private:
    void Record(std::string event)
    {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        changed_.notify_all();
    }

    const SignalEmitter* emitter_ = nullptr;
    std::map<uint32_t, std::function<void()>> actions_;
    int holdAt_ = -1;
    bool released_ = false;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> events_;
};

// Counts the step timer's runs and remembers its grid, around the manual service.
class SteppedTimers final : public ITimerService {
public:
    TimerId StartPeriodic(int64_t firstDeadlineNs, int64_t periodNs, Callback callback) override
    {
        firstDeadlineNs_ = firstDeadlineNs;
        periodNs_ = periodNs;
        return manual_.StartPeriodic(firstDeadlineNs, periodNs, [this, callback] {
            ++fired_;
            callback();
        });
    }
    TimerId StartOneShot(int64_t deadlineNs, Callback callback) override
    {
        return manual_.StartOneShot(deadlineNs, std::move(callback));
    }
    void Kill(TimerId id) override { manual_.Kill(id); }

    void FireDue(int64_t nowNs) { manual_.FireDue(nowNs); }
    size_t ActiveCount() const { return manual_.ActiveCount(); }
    int Fired() const { return fired_; }
    int64_t FirstDeadlineNs() const { return firstDeadlineNs_; }
    int64_t PeriodNs() const { return periodNs_; }

private:
    ManualTimerService manual_;
    std::atomic<int> fired_{0};
    std::atomic<int64_t> firstDeadlineNs_{0};
    std::atomic<int64_t> periodNs_{0};
};

bool WaitUntil(const std::function<bool()>& done)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangGuardMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

SYSTEMTIME Hands(int hour, int minute, int second) { return MakeSystemTime(0, 0, 0, hour, minute, second); }

class SignalEmitterTest : public ::testing::Test {
protected:
    // The PC runs in UTC with its clock at 2026-12-14 16:30:37.000.
    FixedClock clock{FixedClock::Utc(2026, 12, 14, 16, 30, 37, 0)};
    FixedZone zone{0, "UTC"};
    SteppedTimers timers;
    Timeline timeline;
    std::unique_ptr<SignalEmitter> emitter;

    void SetUp() override { Create(timers); }

    void Create(ITimerService& service)
    {
        emitter = std::make_unique<SignalEmitter>(timeline, &timeline, clock, zone, service);
        timeline.Watch(emitter.get());
    }

    int StartTimeFrame(int zoneIndex = 56)
    {
        return emitter->StartEmission(nullptr, nullptr, 0, 0, 0, zoneIndex, SYSTEMTIME{}, 0);
    }

    void WaitForTimer() { ASSERT_TRUE(WaitUntil([&] { return timers.ActiveCount() == 1; })); }

    // Lets the step timer's next deadline pass and waits until the emission thread took the step.
    void Step(int expectedIndex)
    {
        const int before = timers.Fired();
        timers.FireDue(timers.FirstDeadlineNs() + before * timers.PeriodNs());
        ASSERT_EQ(timers.Fired(), before + 1);
        ASSERT_TRUE(WaitUntil([&] { return emitter->StepIndex() == expectedIndex; })) << expectedIndex;
    }

    DisplaySequence Sequence() const
    {
        DisplaySequence sequence{};
        for (size_t i = 0; i < sequence.size(); ++i)
            sequence[i] = static_cast<uint8_t>(emitter->Entry(static_cast<int>(i)));
        return sequence;
    }
};

TEST_F(SignalEmitterTest, FirstDeadlineFollowsTheMillisecondOfT0)
{
    for (int millisecond : {999, 0}) {
        clock.SetUtc(FixedClock::Utc(2026, 12, 14, 16, 30, 37, millisecond));
        SteppedTimers stepped;
        SignalEmitter e(timeline, nullptr, clock, zone, stepped);
        timeline.Watch(&e);
        ASSERT_EQ(e.StartEmission(nullptr, nullptr, 0, 0, 0, 56, SYSTEMTIME{}, 0), 1);
        ASSERT_TRUE(WaitUntil([&] { return stepped.ActiveCount() == 1; }));
        const int64_t startNs = clock.MonotonicNs();
        const int64_t expected = millisecond == 999 ? 1001 * kMs : 2000 * kMs;
        EXPECT_EQ(stepped.FirstDeadlineNs() - startNs, expected);
        EXPECT_EQ(stepped.PeriodNs(), 100 * kMs);

        stepped.FireDue(startNs + expected - 1);
        EXPECT_EQ(stepped.Fired(), 0);
        stepped.FireDue(startNs + expected);
        EXPECT_EQ(stepped.Fired(), 1);
        ASSERT_TRUE(WaitUntil([&] { return e.StepIndex() == 1; }));
        // The step shows the start mark, whose whole second is S + 2 s.
        EXPECT_EQ(e.ShownEntry(), 1);
    }
}

struct FrameRun {
    int handFrameRequest;
    int lastStep;
};

class SignalEmitterFrameTest : public SignalEmitterTest, public ::testing::WithParamInterface<FrameRun> {};

TEST_P(SignalEmitterFrameTest, ShowsEveryChangeOnceAndEndsAfterTheLastStep)
{
    const FrameRun run = GetParam();
    ASSERT_EQ(emitter->StartEmission(nullptr, nullptr, 1, 1, 0, 56, Hands(10, 8, 37), run.handFrameRequest), 1);
    EXPECT_EQ(timeline.Events(), std::vector<std::string>{"started"});
    WaitForTimer();

    for (int step = 1; step <= run.lastStep; ++step)
        Step(step);
    EXPECT_TRUE(emitter->IsEmitting());
    EXPECT_EQ(timeline.Count("ended"), 0u);

    // The frame carries T0 plus the frame's duration plus 2 s.
    const SYSTEMTIME encoded = emitter->EncodedTime();
    EXPECT_EQ(encoded.wSecond, run.lastStep == 61 ? 45 : 47);
    const DisplaySequence sequence = Sequence();
    EXPECT_EQ(FrameField(sequence, 7, 1), run.lastStep == 61 ? 0u : 1u);
    EXPECT_EQ(FrameField(sequence, 12, 6), encoded.wSecond);

    // One paint per change of the shown entry, none for equal neighbours.
    std::vector<std::string> expected{"started"};
    for (int step = 1; step <= run.lastStep; ++step)
        if (sequence[step] != sequence[step - 1])
            expected.push_back("show " + std::to_string(step) + "=" + std::to_string(sequence[step]));
    EXPECT_EQ(sequence[run.lastStep], 0);  // the last step is the light-to-dark edge
    EXPECT_EQ(sequence[run.lastStep - 1], 1);

    Step(0);
    ASSERT_TRUE(timeline.WaitFor("ended"));
    expected.push_back("invalidate 0");
    expected.push_back("ended");
    EXPECT_EQ(timeline.Events(), expected);
    EXPECT_EQ(timers.ActiveCount(), 0u);
    EXPECT_TRUE(WaitUntil([&] { return !emitter->IsEmitting(); }));
}

INSTANTIATE_TEST_SUITE_P(Frames, SignalEmitterFrameTest,
                         ::testing::Values(FrameRun{0, 61}, FrameRun{1, 81}, FrameRun{5, 81}));

TEST_F(SignalEmitterTest, EncodedTimeRollsIntoTheNextYear)
{
    clock.SetUtc(FixedClock::Utc(2026, 12, 31, 23, 59, 55, 400));
    ASSERT_EQ(StartTimeFrame(), 1);
    WaitForTimer();
    Step(1);
    const DisplaySequence s = Sequence();
    EXPECT_EQ(FrameField(s, 12, 6), 3u);
    EXPECT_EQ(FrameField(s, 18, 6), 0u);
    EXPECT_EQ(FrameField(s, 24, 5), 0u);
    EXPECT_EQ(FrameField(s, 29, 5), 1u);
    EXPECT_EQ(FrameField(s, 34, 4), 1u);
    EXPECT_EQ(FrameField(s, 38, 7), 27u);
}

TEST_F(SignalEmitterTest, OffsetsCorrectTheStandardLocalTimeAndOneNullOffsetDropsBoth)
{
    // The PC: UTC+1 standard, in daylight-saving time now; the chosen zone: UTC+3.
    FixedZone europe(-60, "W. Europe Standard Time");
    clock.SetUtc(FixedClock::Utc(2026, 7, 1, 10, 0, 0, 0));
    clock.SetLocalOffsetMinutes(120);
    const int64_t network = 2 * kTicksPerSecond;
    const int64_t zoneOffset = 2 * 3600 * kTicksPerSecond;
    struct Case {
        const int64_t* network;
        const int64_t* zone;
        int expectedHour, expectedSecond;
    };
    const Case cases[] = {
        {&network, &zoneOffset, 13, 10},  // 10:00 UTC + 1 h + 2 h, 2 s network, 8 s ahead
        {&network, nullptr, 12, 8},       // the PC's local time, daylight saving included
        {nullptr, nullptr, 12, 8},
    };
    for (const Case& c : cases) {
        SignalEmitter e(timeline, nullptr, clock, europe, timers);
        timeline.Watch(&e);
        ASSERT_EQ(e.StartEmission(c.network, c.zone, 0, 0, 0, 0, SYSTEMTIME{}, 0), 1);
        ASSERT_TRUE(WaitUntil([&] { return e.EncodedTime().wYear == 2026; }));
        EXPECT_EQ(e.EncodedTime().wHour, c.expectedHour);
        EXPECT_EQ(e.EncodedTime().wSecond, c.expectedSecond);
        SYSTEMTIME now;
        EXPECT_EQ(e.GetCorrectedLocalTime(&now), 1);
        EXPECT_EQ(now.wHour, c.expectedHour);
        EXPECT_EQ(e.GetCorrectedLocalTime(nullptr), 0);
    }
}

TEST_F(SignalEmitterTest, NoStepWithinTwoSecondsEndsTheEmission)
{
    NeverFiringTimerService never;
    emitter.reset();
    Create(never);
    ASSERT_EQ(StartTimeFrame(), 1);
    ASSERT_TRUE(timeline.WaitFor("ended"));
    EXPECT_EQ(timeline.Events(), (std::vector<std::string>{"started", "ended"}));
    EXPECT_EQ(emitter->StepIndex(), 0);
    EXPECT_TRUE(WaitUntil([&] { return !emitter->IsEmitting(); }));
}

TEST_F(SignalEmitterTest, TimeOutMidFrameKeepsTheStepWhereItStopped)
{
    ASSERT_EQ(StartTimeFrame(), 1);
    WaitForTimer();
    for (int step = 1; step <= 5; ++step)
        Step(step);
    ASSERT_TRUE(timeline.WaitFor("ended"));
    EXPECT_EQ(emitter->StepIndex(), 5);
    EXPECT_EQ(timeline.Count("ended"), 1u);
    EXPECT_EQ(timeline.Count("invalidate 0"), 0u);
    EXPECT_EQ(timers.ActiveCount(), 0u);
}

TEST_F(SignalEmitterTest, StartDuringAnEmissionIsRefused)
{
    ASSERT_EQ(StartTimeFrame(), 1);
    WaitForTimer();
    Step(1);
    EXPECT_EQ(emitter->StartEmission(nullptr, nullptr, 1, 1, 0, 3, Hands(1, 2, 3), 1), 0);
    EXPECT_EQ(timeline.Count("started"), 1u);
    EXPECT_EQ(timers.ActiveCount(), 1u);
    // The running time frame goes on untouched: 62 positions, zone 56.
    for (int step = 2; step <= 61; ++step)
        Step(step);
    EXPECT_EQ(FrameField(Sequence(), 47, 7), 56u);
    Step(0);
    ASSERT_TRUE(timeline.WaitFor("ended"));
    EXPECT_EQ(timeline.Count("ended"), 1u);
}

TEST_F(SignalEmitterTest, MissedDeadlinesCountAsOneStep)
{
    ASSERT_EQ(StartTimeFrame(), 1);
    WaitForTimer();
    timeline.HoldAtStep(1);
    Step(1);
    ASSERT_TRUE(timeline.WaitFor("show 1=1"));
    // The emission thread is held inside the paint of step 1 while two deadlines pass.
    timers.FireDue(timers.FirstDeadlineNs() + timers.PeriodNs());
    timers.FireDue(timers.FirstDeadlineNs() + 2 * timers.PeriodNs());
    timeline.Release();
    ASSERT_TRUE(WaitUntil([&] { return emitter->StepIndex() == 2; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(emitter->StepIndex(), 2);
    // The rest of the frame runs one period behind its schedule: step 3 at the fourth deadline.
    Step(3);
}

TEST_F(SignalEmitterTest, DestroyingStopsAndJoinsARunningEmission)
{
    ASSERT_EQ(StartTimeFrame(), 1);
    WaitForTimer();
    Step(1);
    emitter.reset();
    EXPECT_EQ(timeline.Events(), (std::vector<std::string>{"started", "show 1=1", "ended"}));
    EXPECT_EQ(timers.ActiveCount(), 0u);
}

TEST_F(SignalEmitterTest, AStartFromTheEndedHandlerBeginsTheNextEmission)
{
    int restarted = -1;
    timeline.OnMessage(WM_SIGNAL_ENDED, [&] {
        if (restarted < 0)
            restarted = StartTimeFrame(7);
    });
    NeverFiringTimerService never;
    emitter.reset();
    Create(never);
    ASSERT_EQ(StartTimeFrame(), 1);
    ASSERT_TRUE(timeline.WaitFor("ended", 2));
    EXPECT_EQ(restarted, 1);
    EXPECT_EQ(timeline.Events(), (std::vector<std::string>{"started", "ended", "started", "ended"}));
}

}  // namespace
}  // namespace velunor::test
