/*
 * Drives one signal area inside a plain dialog, with a fixed clock, hand-fired timers and a parent
 * that records messages, so no step depends on real time. Tests load two solid-colour panels,
 * start an emission, wait until its timer is active, then advance it step by step and read the
 * centre pixel to see which panel shows. The remaining tests cover failed loads, deletion during
 * an emission and the native paint path.
 */
#include "signal/CSignalArea.h"

#include "platform/BitmapResources.h"
#include "platform/Messages.h"
#include "support/EventLoop.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace velunor::test {
namespace {

// Upper limit in milliseconds for a wait; it is there to turn a hang into a failure, not to pace
// the tests.
constexpr int kHangGuardMs = 10'000;
const QColor kDarkColour(20, 22, 26);
const QColor kLightColour(245, 245, 245);

// Plain stand-ins of the panel size until the artwork is there.
QImage Panel(const QColor& colour, QSize size = {248, 360})
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

// Counts paint events as they reach the watched widget. A grab also sends one, so read the count
// before calling CentreOf and reset it afterwards.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints while being counted.
        return false;
    }
};

bool ProcessUntil(const std::function<bool()>& done) { return ProcessEventsUntil(done, kHangGuardMs); }

QColor CentreOf(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The dialog is declared after the clock, zone, timers and parent, so it is destroyed before them,
// and its child area can still use them while shutting down.
class CSignalAreaTest : public ::testing::Test {
protected:
    FixedClock clock{FixedClock::Utc(2026, 12, 14, 16, 30, 37, 0)};
    FixedZone zone{0, "UTC"};
    ManualTimerService timers;
    RecordingMessageTarget parent;
    QWidget dialog;
    CSignalArea* area = nullptr;

    void SetUp() override
    {
        dialog.resize(650, 630);
        area = new CSignalArea(&dialog, &parent, clock, zone, timers, CSignalArea::PanelPath::WindowThread);
        // This size differs from the 248 by 360 panels, so a test can tell whether loading resized
        // the area.
        area->setGeometry(32, 154, 100, 50);
    }

    // Fires the step timer once and lets the window thread handle what the step asked for.
    void Step(int expectedIndex)
    {
        // The largest possible time makes a pending timer due whatever its deadline.
        timers.FireDue(std::numeric_limits<int64_t>::max());
        // A failed assertion here leaves only Step, not the calling test.
        ASSERT_TRUE(ProcessUntil([&] { return area->Emitter().StepIndex() == expectedIndex; }));
        QCoreApplication::processEvents();
    }
};

TEST_F(CSignalAreaTest, MissingBitmapsFailCleanlyAndLeaveTheSize)
{
    EXPECT_FALSE(area->LoadPanels(99990, 99991));
    EXPECT_FALSE(area->LoadPanelImages(Panel(kDarkColour), QImage()));
    EXPECT_FALSE(area->LoadPanelImages(QImage(), Panel(kLightColour)));
    EXPECT_EQ(area->size(), QSize(100, 50));

    // Nothing is painted: what was under the area stays.
    QImage canvas(area->size(), QImage::Format_RGB32);
    canvas.fill(Qt::magenta);
    // Empty render flags leave out the window background, so only the area's own painting could
    // replace the magenta.
    area->render(&canvas, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(canvas.pixelColor(50, 25), QColor(Qt::magenta));
}

TEST_F(CSignalAreaTest, ThePanelBitmapsLoadWhenTheArtworkIsThere)
{
    // The expected result follows the artwork: loading must succeed exactly when both bitmaps
    // exist.
    const bool present = !LoadBitmapResource(kDarkPanelId).isNull() && !LoadBitmapResource(kLightPanelId).isNull();
    EXPECT_EQ(area->LoadPanels(kDarkPanelId, kLightPanelId), present);
    if (present) {
        EXPECT_EQ(area->size(), LoadBitmapResource(kLightPanelId).size());
    }
}

TEST_F(CSignalAreaTest, LoadingSizesTheAreaToTheLightPanelAndShowsItDark)
{
    // The panels differ in size on purpose: ending at 248 by 360 proves that the light one
    // decides.
    ASSERT_TRUE(area->LoadPanelImages(Panel(kDarkColour, {200, 300}), Panel(kLightColour)));
    EXPECT_EQ(area->size(), QSize(248, 360));
    EXPECT_EQ(area->pos(), QPoint(32, 154));
    EXPECT_EQ(CentreOf(*area), kDarkColour);
}

TEST_F(CSignalAreaTest, EachChangeIsPaintedAtOnceAndEqualNeighboursAreNot)
{
    ASSERT_TRUE(area->LoadPanelImages(Panel(kDarkColour), Panel(kLightColour)));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    PaintCounter counter;
    area->installEventFilter(&counter);
    QCoreApplication::processEvents();

    ASSERT_EQ(area->StartEmission(nullptr, nullptr, 0, 0, 0, 56, SYSTEMTIME{}, 0), 1);
    EXPECT_EQ(parent.Numbers(), std::vector<uint32_t>{WM_SIGNAL_STARTED});
    // Firing before the timer is active would advance nothing, and Step would then wait in vain.
    ASSERT_TRUE(ProcessUntil([&] { return timers.ActiveCount() == 1; }));

    counter.paints = 0;
    // The repaint is queued by the emission thread just after it moves the step: wait for it.
    Step(1);  // position 0: start mark, light
    ProcessUntil([&] { return counter.paints >= 1; });
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(CentreOf(*area), kLightColour);
    counter.paints = 0;
    Step(2);  // position 1: light again
    EXPECT_EQ(counter.paints, 0);
    Step(3);  // position 2: dark; a late paint of step 2 would show up here as a second one
    ProcessUntil([&] { return counter.paints >= 1; });
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(CentreOf(*area), kDarkColour);

    // Steps 4 to 61 follow the three above; one more firing returns the index to 0 and ends the
    // emission.
    for (int step = 4; step <= 61; ++step)
        Step(step);
    Step(0);
    ASSERT_TRUE(parent.WaitFor(WM_SIGNAL_ENDED, kHangGuardMs));
    EXPECT_EQ(parent.Numbers(), (std::vector<uint32_t>{WM_SIGNAL_STARTED, WM_SIGNAL_ENDED}));
    EXPECT_EQ(CentreOf(*area), kDarkColour);
}

TEST_F(CSignalAreaTest, DestroyingTheAreaEndsARunningEmission)
{
    ASSERT_TRUE(area->LoadPanelImages(Panel(kDarkColour), Panel(kLightColour)));
    ASSERT_EQ(area->StartEmission(nullptr, nullptr, 0, 0, 0, 56, SYSTEMTIME{}, 1), 1);
    ASSERT_TRUE(ProcessUntil([&] { return timers.ActiveCount() == 1; }));
    Step(1);
    // The checks below do not wait, so the destructor itself must report the end and release the
    // timer before returning. Deleting the child also detaches it from the dialog, which will not
    // delete it again.
    delete area;
    EXPECT_EQ(parent.Numbers(), (std::vector<uint32_t>{WM_SIGNAL_STARTED, WM_SIGNAL_ENDED}));
    EXPECT_EQ(timers.ActiveCount(), 0u);
}

TEST_F(CSignalAreaTest, TheNativePathIsTakenOnlyOnX11AndStillGrabs)
{
    CSignalArea native(&dialog, &parent, clock, zone, timers, CSignalArea::PanelPath::NativeX11);
    ASSERT_TRUE(native.LoadPanelImages(Panel(kDarkColour), Panel(kLightColour)));
    // Qt names its X11 platform plugin xcb; under any other plugin the area must fall back to
    // ordinary painting.
    const bool onX11 = QGuiApplication::platformName() == QLatin1String("xcb");
    EXPECT_EQ(native.PaintsNatively(), onX11);
    EXPECT_EQ(CentreOf(native), kDarkColour);
}

TEST_F(CSignalAreaTest, AreaAndPanelsAsRendered)
{
    // For looking at: the area inside a plain dialog, dark and light.
    ASSERT_TRUE(area->LoadPanelImages(Panel(kDarkColour), Panel(kLightColour)));
    const QString dir = QDir::temp().filePath(QStringLiteral("velunor-signalarea"));
    // Saving does not create folders, so the directory has to exist first.
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog.grab().save(dir + QStringLiteral("/dialog-dark.png")));
    ASSERT_EQ(area->StartEmission(nullptr, nullptr, 0, 0, 0, 56, SYSTEMTIME{}, 0), 1);
    ASSERT_TRUE(ProcessUntil([&] { return timers.ActiveCount() == 1; }));
    Step(1);
    EXPECT_TRUE(dialog.grab().save(dir + QStringLiteral("/dialog-light.png")));
    EXPECT_EQ(CentreOf(*area), kLightColour);
}

}  // namespace
}  // namespace velunor::test
