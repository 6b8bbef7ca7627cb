// The program's time without a window: updates at start, on request, every interval and after
// the clock was set; the prompt of a failed update; what is shown and which commands are
// possible; and what a calibration's frame carries. On a QCoreApplication, against a small SNTP
// server on loopback or with no network at all.
#include "core/session/TimeSession.h"
#include "support/EventLoop.h"
#include "support/FakePlatform.h"
#include "support/SntpResponder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

using namespace velunor;
using namespace velunor::test;

namespace {

struct TimeSessionTest : testing::Test {
    QTemporaryDir folder;
    std::unique_ptr<SettingsStore> store;
    FakeClockSetNotice clockSet;
    SntpResponder server{defaultClock(), "127.0.0.1"};
    bool connected = true;
    std::unique_ptr<TimeSession> session;

    std::vector<std::string> events;  // what the session told, in order
    std::optional<DisplayedTime> shown;
    int updates = 0;
    int prompts = 0;

    void writeProfile(const std::string& lines)
    {
        std::ofstream(folder.filePath("Setting.ini").toStdString()) << "[Velunor]\n" << lines;
        store = std::make_unique<SettingsStore>(folder.filePath("Setting.ini").toStdString());
        store->load();
    }

    TimeSession& open(std::chrono::milliseconds updateInterval = std::chrono::hours(1))
    {
        if (!store)
            writeProfile("bWelcomeScreen=0\nnSelTimeZoneIndex=56\nbDST=0\nbDefualtServers=0\nstrServers=127.0.0.1\n");
        TimeServices services;
        services.clockSet = &clockSet;
        services.isConnected = [this] { return connected; };
        services.ntpPort = server.port();
        services.updateInterval = updateInterval;
        session = std::make_unique<TimeSession>(*store, std::move(services));
        QObject::connect(session.get(), &TimeSession::shownChanged, [this](const DisplayedTime& s) { shown = s; });
        QObject::connect(session.get(), &TimeSession::updateStarted, [this] {
            ++updates;
            events.push_back("started");
        });
        QObject::connect(session.get(), &TimeSession::promptNeeded, [this] {
            ++prompts;
            events.push_back("prompt");
        });
        QObject::connect(session.get(), &TimeSession::updateFinished, [this] { events.push_back("finished"); });
        QObject::connect(session.get(), &TimeSession::settingsApplied,
                         [this](const AppSettings& s) { events.push_back("applied zone " + std::to_string(s.zoneRow)); });
        session->applySettings();
        session->start();
        return *session;
    }

    // No route out, and one server that needs one (a documentation address): it is never asked,
    // and the update fails at once.
    void goOffline()
    {
        connected = false;
        writeProfile("bWelcomeScreen=0\nnSelTimeZoneIndex=56\nbDST=0\nbDefualtServers=0\nstrServers=192.0.2.1\n");
    }

    bool waitForPrompt(int count = 1) { return processEventsUntil([&] { return prompts >= count; }); }
    bool waitForUpdateEnd()
    {
        return processEventsUntil([&] { return !session->isUpdating(); }, 30'000);
    }
    // Until the clock shows a time.
    bool waitForTime()
    {
        return processEventsUntil([&] { return shown && shown->time.has_value(); });
    }
    void TearDown() override { session.reset(); }
};

TEST_F(TimeSessionTest, AMeasuredUpdateShowsNetworkTimeAndFramesCarryItsOffset)
{
    ASSERT_TRUE(server.isServing());
    server.setShift(std::chrono::seconds{3});
    TimeSession& time = open();
    EXPECT_FALSE(time.commands().update) << "no command while the first update runs";
    ASSERT_TRUE(waitForUpdateEnd());
    EXPECT_EQ(prompts, 0);
    ASSERT_TRUE(waitForTime());
    EXPECT_TRUE(shown->networkTime);
    ASSERT_TRUE(shown->date && shown->sources);
    EXPECT_EQ(shown->sources->answered, std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(time.commands(), (PossibleCommands{.calibrate = true, .uncorrected = true, .update = true}));

    const EmissionRequest calibration = time.calibrationRequest();
    ASSERT_TRUE(calibration.networkOffset.has_value());
    EXPECT_NEAR(std::chrono::duration<double>(*calibration.networkOffset).count(), 3.0, 0.05);
    EXPECT_EQ(calibration.zoneRow, 56);
    EXPECT_FALSE(calibration.handFrame);
    EXPECT_FALSE(time.uncorrectedRequest().networkOffset.has_value());
    EXPECT_EQ(time.uncorrectedRequest().zoneOffset, calibration.zoneOffset);
    const EmissionRequest hands = time.handFrameRequest({10, 8, 37});
    EXPECT_TRUE(hands.handFrame);
    EXPECT_EQ(hands.hands.minute, 8);
    EXPECT_EQ(hands.networkOffset, calibration.networkOffset);

    // A running frame holds every command back until it ends.
    time.setFrameRunning(true);
    EXPECT_EQ(time.commands(), PossibleCommands{});
    time.setFrameRunning(false);
    EXPECT_TRUE(time.commands().calibrate);
}

// Without network the first update asks; OK runs the clock on the PC's own time, Cancel leaves it
// standing, and Calibrate needs a running clock.
TEST_F(TimeSessionTest, AFailedUpdateAsksAndItsAnswerDecidesWhetherTheClockRuns)
{
    for (const bool useComputerTime : {true, false}) {
        SCOPED_TRACE(useComputerTime ? "OK" : "Cancel");
        goOffline();
        events.clear();
        prompts = 0;
        shown.reset();
        TimeSession& time = open();
        ASSERT_TRUE(waitForPrompt());
        EXPECT_TRUE(time.isUpdating()) << "the update waits for the answer";
        EXPECT_EQ(time.commands(), PossibleCommands{});
        time.answerPrompt(useComputerTime);
        ASSERT_TRUE(waitForUpdateEnd());
        if (useComputerTime)
            ASSERT_TRUE(waitForTime());
        else
            processEventsFor(300);
        ASSERT_TRUE(shown);
        EXPECT_FALSE(shown->networkTime);
        EXPECT_EQ(shown->time.has_value(), useComputerTime);
        EXPECT_EQ(shown->date.has_value(), useComputerTime);
        EXPECT_EQ(shown->clockStopped, !useComputerTime) << "the label says there is no time";
        EXPECT_EQ(time.commands(),
                  (PossibleCommands{.calibrate = useComputerTime, .uncorrected = true, .update = true}));
        EXPECT_FALSE(time.calibrationRequest().networkOffset.has_value()) << "the frame is marked uncorrected";
        std::erase_if(events, [](const std::string& event) { return event.starts_with("applied"); });
        EXPECT_EQ(events, (std::vector<std::string>{"started", "prompt", "finished"}));
        session.reset();
    }
}

// A clock set while an update runs (here: waits for its prompt) takes a second update once the
// first has ended, since the first one's samples were taken against the old clock.
TEST_F(TimeSessionTest, TheSystemClockBeingSetRunsAnUpdateAfterTheRunningOne)
{
    goOffline();
    TimeSession& time = open();
    ASSERT_TRUE(waitForPrompt());
    ASSERT_TRUE(clockSet.fire());
    processEventsFor(100);
    EXPECT_EQ(updates, 1) << "not while one runs";
    time.answerPrompt(false);
    ASSERT_TRUE(waitForPrompt(2)) << "the clock-set update ran and failed too";
    EXPECT_EQ(updates, 2);
    time.answerPrompt(false);
    ASSERT_TRUE(waitForUpdateEnd());

    // Set while no update runs: one at once.
    ASSERT_TRUE(clockSet.fire());
    ASSERT_TRUE(waitForPrompt(3));
    EXPECT_EQ(updates, 3);
}

TEST_F(TimeSessionTest, UpdatesComeByThemselvesEveryInterval)
{
    ASSERT_TRUE(server.isServing());
    open(std::chrono::milliseconds(300));
    ASSERT_TRUE(processEventsUntil([&] { return updates >= 3; }, 20'000));
    EXPECT_EQ(prompts, 0);
}

// Settings accepted while an update runs wait for its end: it runs on its own copy of the list.
TEST_F(TimeSessionTest, SettingsTakenDuringAnUpdateApplyWhenItEnds)
{
    goOffline();
    TimeSession& time = open();
    ASSERT_TRUE(waitForPrompt());
    AppSettings changed = store->values();
    changed.zoneRow = 30;
    store->replace(changed);
    events.clear();
    time.applySettings();
    EXPECT_EQ(time.settings().zoneRow, 56);
    EXPECT_EQ(time.calibrationRequest().zoneRow, 56);
    time.answerPrompt(true);
    ASSERT_TRUE(waitForUpdateEnd());
    EXPECT_EQ(events, (std::vector<std::string>{"finished", "applied zone 30"}));
    EXPECT_EQ(time.calibrationRequest().zoneRow, 30);
}

TEST_F(TimeSessionTest, NothingIsToldOnceShutDown)
{
    goOffline();
    TimeSession& time = open();
    ASSERT_TRUE(waitForPrompt());
    time.shutdown();
    EXPECT_FALSE(time.isUpdating());
    const size_t told = events.size();
    EXPECT_FALSE(clockSet.fire()) << "the clock-set notice was stopped";
    time.updateNow();
    EXPECT_FALSE(time.startUpdate());
    processEventsFor(200);
    EXPECT_EQ(events.size(), told);
}

}  // namespace
