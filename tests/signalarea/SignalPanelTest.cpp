/*
 * Drives a signal panel through whole and broken-off frames with a fixed clock and hand-fired
 * timers, and checks its size, its colour and how often it repaints. Another thread moves the
 * steps, so step() fires the timer, waits for the step number to arrive, then runs the window
 * thread's queued events. Before stepping, a test loads the panel images, starts an emission and
 * waits until one timer is active. Colours are read at the panel's centre, and paints are counted
 * by an event filter.
 */
#include "gui/main/SignalPanel.h"

#include "platform/BitmapResources.h"
#include "support/EventLoop.h"
#include "support/FakePlatform.h"
#include "support/TestBitmaps.h"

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

constexpr int kHangGuardMs = 10'000;
const QColor kDarkColour(20, 22, 26);
const QColor kLightColour(245, 245, 245);

// Plain stand-ins of the panel size until the artwork is there.
QImage panel(const QColor& colour, QSize size = {248, 360})
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

// Counts paint events on their way to the widget it is installed on, and lets them through by
// returning false.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

bool processUntil(const std::function<bool()>& done) { return processEventsUntil(done, kHangGuardMs); }

// Grabbing renders the widget anew and so sends it a paint event: an installed PaintCounter goes
// up with it and has to be zeroed before the next count.
QColor centreOf(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The dialog owns the area as its child. The clock, timers and recorder are declared before the
// dialog and so outlive the area, which may still end an emission while it is destroyed.
class SignalPanelTest : public ::testing::Test {
protected:
    FixedClock clock{FixedClock::utc(2026, 12, 14, 16, 30, 37, 0)};
    FixedZone zone{0, "UTC"};
    ManualTimerService timers;
    SignalRecorder parent;
    QWidget dialog;
    SignalPanel* area = nullptr;

    void SetUp() override
    {
        dialog.resize(650, 630);
        area = new SignalPanel(&dialog, clock, zone, timers, SignalPanel::PanelPath::WindowThread);
        area->setGeometry(32, 154, 100, 50);
        SignalEmitter* emitter = &area->emitter();
        // A direct connection records in the emitting thread at that very moment; a queued one
        // would lose an end emitted while the area is being deleted.
        QObject::connect(emitter, &SignalEmitter::started, emitter, [this] { parent.record("started"); },
                         Qt::DirectConnection);
        QObject::connect(emitter, &SignalEmitter::finished, emitter, [this] { parent.record("ended"); },
                         Qt::DirectConnection);
    }
    using Events = std::vector<std::string>;

    // Fires the step timer once and lets the window thread handle what the step asked for.
    void step(int expectedIndex)
    {
        // The greatest possible time makes a waiting timer due whatever its deadline, so no real
        // seconds are spent.
        timers.fireDue(std::numeric_limits<int64_t>::max());
        ASSERT_TRUE(processUntil([&] { return area->emitter().stepIndex() == expectedIndex; }));
        QCoreApplication::processEvents();
    }
};

TEST_F(SignalPanelTest, MissingBitmapsFailCleanlyAndLeaveTheSize)
{
    EXPECT_FALSE(area->loadPanels(kUnknownBitmap, kUnknownBitmap));
    EXPECT_FALSE(area->loadPanelImages(panel(kDarkColour), QImage()));
    EXPECT_FALSE(area->loadPanelImages(QImage(), panel(kLightColour)));
    EXPECT_EQ(area->size(), QSize(100, 50));

    // Nothing is painted: what was under the area stays.
    QImage canvas(area->size(), QImage::Format_RGB32);
    canvas.fill(Qt::magenta);
    // Empty flags leave out the background and children that render() draws by default, so a
    // change to the magenta could only come from the area's own painting.
    area->render(&canvas, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(canvas.pixelColor(50, 25), QColor(Qt::magenta));
}

TEST_F(SignalPanelTest, ThePanelBitmapsLoadWhenTheArtworkIsThere)
{
    // Holds with and without the artwork: loading must succeed exactly when both bitmaps are
    // there.
    const bool present = !loadBitmapResource(Bitmap::SignalPanelDark).isNull() && !loadBitmapResource(Bitmap::SignalPanelLight).isNull();
    EXPECT_EQ(area->loadPanels(Bitmap::SignalPanelDark, Bitmap::SignalPanelLight), present);
    if (present) {
        EXPECT_EQ(area->size(), loadBitmapResource(Bitmap::SignalPanelLight).size());
    }
}

TEST_F(SignalPanelTest, LoadingSizesTheAreaToTheLightPanelAndShowsItDark)
{
    // The two images differ in size so that the result shows which one counts: 248 by 360 is the
    // light one's.
    ASSERT_TRUE(area->loadPanelImages(panel(kDarkColour, {200, 300}), panel(kLightColour)));
    EXPECT_EQ(area->size(), QSize(248, 360));
    EXPECT_EQ(area->pos(), QPoint(32, 154));
    EXPECT_EQ(centreOf(*area), kDarkColour);
}

TEST_F(SignalPanelTest, NewPanelsLoadedWhileShownArePaintedAtOnce)
{
    ASSERT_TRUE(area->loadPanelImages(panel(kDarkColour), panel(kLightColour)));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Paints due from the first showing are let through before counting starts, or they would pass
    // for the repaint of the new panel.
    QCoreApplication::processEvents();
    PaintCounter counter;
    area->installEventFilter(&counter);
    ASSERT_TRUE(area->loadPanelImages(panel(Qt::magenta), panel(kLightColour)));
    EXPECT_TRUE(processUntil([&] { return counter.paints > 0; })) << "the old dark panel stays on the screen";
}

TEST_F(SignalPanelTest, EachChangeIsPaintedAtOnceAndEqualNeighboursAreNot)
{
    ASSERT_TRUE(area->loadPanelImages(panel(kDarkColour), panel(kLightColour)));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    PaintCounter counter;
    area->installEventFilter(&counter);
    QCoreApplication::processEvents();

    EmissionRequest timeFrame;
    timeFrame.zoneRow = 56;
    ASSERT_TRUE(area->startEmission(timeFrame));
    EXPECT_EQ(parent.events(), Events{"started"});
    // The emission thread may set its timer after startEmission() has returned; firing before that
    // would move nothing.
    ASSERT_TRUE(processUntil([&] { return timers.activeCount() == 1; }));

    counter.paints = 0;
    // The repaint is queued by the emission thread just after it moves the step: wait for it.
    step(1);  // position 0: start mark, light
    processUntil([&] { return counter.paints >= 1; });
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(centreOf(*area), kLightColour);
    counter.paints = 0;
    step(2);  // position 1: light again
    EXPECT_EQ(counter.paints, 0);
    step(3);  // position 2: dark; a late paint of step 2 would show up here as a second one
    processUntil([&] { return counter.paints >= 1; });
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(centreOf(*area), kDarkColour);

    // Steps 4 to 61 use up the frame, one firing each; the next firing brings the number back to 0
    // as the frame ends.
    for (int index = 4; index <= 61; ++index)
        step(index);
    step(0);
    ASSERT_TRUE(parent.waitFor("ended", kHangGuardMs));
    EXPECT_EQ(parent.events(), (Events{"started", "ended"}));
    EXPECT_EQ(centreOf(*area), kDarkColour);
}

TEST_F(SignalPanelTest, DestroyingTheAreaEndsARunningEmission)
{
    ASSERT_TRUE(area->loadPanelImages(panel(kDarkColour), panel(kLightColour)));
    EmissionRequest handFrame;
    handFrame.handFrame = true;
    ASSERT_TRUE(area->startEmission(handFrame));
    ASSERT_TRUE(processUntil([&] { return timers.activeCount() == 1; }));
    step(1);
    // Deletion must end the emission before it returns, since no events are processed before the
    // checks. The area also leaves the dialog's children, so the dialog does not delete it again.
    delete area;
    EXPECT_EQ(parent.events(), (Events{"started", "ended"}));
    EXPECT_EQ(timers.activeCount(), 0u);
}

TEST_F(SignalPanelTest, TheNativePathIsTakenOnlyOnX11AndStillGrabs)
{
    SignalPanel native(&dialog, clock, zone, timers, SignalPanel::PanelPath::NativeX11);
    ASSERT_TRUE(native.loadPanelImages(panel(kDarkColour), panel(kLightColour)));
    // xcb is Qt's name for its X11 platform; on others paintsNatively() must be false although the
    // native path was asked for.
    const bool onX11 = QGuiApplication::platformName() == QLatin1String("xcb");
    EXPECT_EQ(native.paintsNatively(), onX11);
    EXPECT_EQ(centreOf(native), kDarkColour);
}

TEST_F(SignalPanelTest, AreaAndPanelsAsRendered)
{
    // for looking at: the area inside a plain dialog, dark and light.
    ASSERT_TRUE(area->loadPanelImages(panel(kDarkColour), panel(kLightColour)));
    const QString dir = QDir::temp().filePath(QStringLiteral("velunor-signalarea"));
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog.grab().save(dir + QStringLiteral("/dialog-dark.png")));
    ASSERT_TRUE(area->startEmission(EmissionRequest{}));
    ASSERT_TRUE(processUntil([&] { return timers.activeCount() == 1; }));
    step(1);
    EXPECT_TRUE(dialog.grab().save(dir + QStringLiteral("/dialog-light.png")));
    EXPECT_EQ(centreOf(*area), kLightColour);
}

}  // namespace
}  // namespace velunor::test
