// The clock control on a real (offscreen) window: buffers, parking, and what reaches the screen.
#include "gui/skin/AnalogClock.h"
#include "support/PaintedRegion.h"
#include "support/TestBitmaps.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace velunor;

namespace {

// Checks the clock control inside a 300 by 300 window, from the style it is given to the pixels
// that show. The fixture gives the control a loader that draws plain dials and counts its calls,
// so a test sees both what was built and what was asked for. Buffers come from the first paint or
// from resume(), and a new style drops them. A parked control shows twelve; resume() or
// clearParked() has to come before drawTime() for another time to show.
const QColor kDial(20, 30, 40);
const QColor kBehind(250, 0, 0);
// Has to match the hour hand in both styles, since a test knows a hand only by its exact colour.
const QColor kHourColour(208, 208, 208);
const QColor kSecondColour(51, 166, 209);

// Plain dials of the two sizes until the artwork is there.
class PlainDials {
public:
    // The call is counted before the bitmap is looked at, so a refused request counts too.
    // Anything but the two dials gets a null image, which plays the part of missing artwork.
    QImage load(Bitmap bitmap)
    {
        ++loads;
        if (bitmap != Bitmap::MainClockDial && bitmap != Bitmap::HandAdjustDial)
            return {};
        const int side = bitmap == Bitmap::MainClockDial ? 228 : 182;
        // The format has no alpha, so a see-through pixel can only come from how the control
        // treats its colour.
        QImage dial(side, side, QImage::Format_RGB888);
        dial.fill(kDial);
        if (bluePixel)
            dial.setPixelColor(5, 5, QColor(0, 0, 255));
        return dial;
    }

    int loads = 0;
    bool bluePixel = false;
};

class AnalogClockTest : public testing::Test {
protected:
    AnalogClockTest()
    {
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, kBehind);
        window.setPalette(palette);
        window.resize(300, 300);
        clock = new AnalogClock(&window, [this](Bitmap bitmap) { return dials.load(bitmap); });
        // Neither dial is 50 wide, so a control that took its dial's size can be told from one
        // that did not.
        clock->setGeometry(10, 20, 50, 50);
    }

    // grab() renders the window and its children at once, so a test sees what was drawn without
    // present() or the event loop. The position counts from the clock's corner: (154, 113) is read
    // at (164, 133) of the window.
    QColor onScreen(int x, int y)
    {
        return window.grab().toImage().pixelColor(clock->x() + x, clock->y() + y);
    }

    static CivilDateTime Time(int hour, int minute, int second)
    {
        CivilDateTime time;
        time.year = 2024;
        time.month = 5;
        time.day = 6;
        time.hour = uint16_t(hour);
        time.minute = uint16_t(minute);
        time.second = uint16_t(second);
        return time;
    }

    // Declared before the window and so destroyed after it: the clock, deleted with the window,
    // holds a loader that refers to this member.
    PlainDials dials;
    QWidget window;
    AnalogClock* clock;  // owned by the window
};

TEST_F(AnalogClockTest, StartsParkedAndWithoutBuffers)
{
    EXPECT_TRUE(clock->isParked());
    EXPECT_FALSE(clock->isInitialised());
}

TEST_F(AnalogClockTest, DrawTimeBeforeTheFirstPaintDoesNothing)
{
    clock->setClockStyle(&kMainClockStyle);
    const CivilDateTime three = Time(3, 0, 0);
    clock->drawTime(&three);
    EXPECT_FALSE(clock->isInitialised());
    EXPECT_EQ(dials.loads, 0);

    window.show();
    window.grab();
    // The first paint built the buffers and drew 12:00:00.
    EXPECT_TRUE(clock->isInitialised());
    // An hour hand at three would cover this spot, 40 right of the centre (114, 114), so the time
    // given before the paint was not kept.
    EXPECT_EQ(onScreen(154, 113), kDial);
    EXPECT_EQ(onScreen(113, 34), kSecondColour);
}

TEST_F(AnalogClockTest, FirstPaintSizesTheControlToTheDialAndKeepsItsPlace)
{
    clock->setClockStyle(&kMainClockStyle);
    window.show();
    window.grab();
    EXPECT_TRUE(clock->isInitialised());
    EXPECT_EQ(clock->geometry(), QRect(10, 20, 228, 228));
}

TEST_F(AnalogClockTest, ParkedClockShowsTwelveWhateverTimeItIsGiven)
{
    clock->setClockStyle(&kMainClockStyle);
    window.show();
    ASSERT_TRUE(clock->resume());
    const CivilDateTime three = Time(3, 0, 0);
    clock->drawTime(&three);
    EXPECT_EQ(onScreen(154, 113), kHourColour);

    clock->park();
    EXPECT_TRUE(clock->isParked());
    // park() itself puts the hands back to twelve, with no drawTime() in between.
    EXPECT_EQ(onScreen(154, 113), kDial);
    clock->drawTime(&three);
    EXPECT_EQ(onScreen(154, 113), kDial);
    EXPECT_EQ(onScreen(113, 34), kSecondColour);

    clock->resume();
    clock->drawTime(&three);
    EXPECT_EQ(onScreen(154, 113), kHourColour);
}

TEST_F(AnalogClockTest, NullTimeShowsTwelve)
{
    clock->setClockStyle(&kMainClockStyle);
    window.show();
    clock->resume();
    const CivilDateTime three = Time(15, 0, 0);
    clock->drawTime(&three);
    clock->drawTime(nullptr);
    clock->present();
    EXPECT_EQ(onScreen(154, 113), kDial);
    EXPECT_EQ(onScreen(113, 34), kSecondColour);
}

TEST_F(AnalogClockTest, ResumeBuildsTheBuffersButDrawsNoTime)
{
    clock->setClockStyle(&kHandAdjustClockStyle);
    EXPECT_TRUE(clock->resume());
    EXPECT_TRUE(clock->isInitialised());
    EXPECT_FALSE(clock->isParked());
    EXPECT_EQ(clock->size(), QSize(182, 182));
    window.show();
    // Second hand of the page's clock: 68 long, centre (91, 91).
    EXPECT_EQ(onScreen(90, 30), kSecondColour);
}

TEST_F(AnalogClockTest, HandAdjustmentPageShowsItsTimeAfterClearingParked)
{
    clock->setClockStyle(&kHandAdjustClockStyle);
    window.show();
    window.grab();
    ASSERT_TRUE(clock->isInitialised());
    ASSERT_TRUE(clock->isParked());
    // The paint built the buffers but left the control parked, so lifting that state is enough for
    // drawTime() to work.
    clock->clearParked();
    const CivilDateTime three = Time(3, 0, 0);
    clock->drawTime(&three);
    clock->present();
    EXPECT_EQ(onScreen(131, 90), kHourColour);  // 40 right of the centre (91, 91)
}

TEST_F(AnalogClockTest, NewStyleIsBuiltOnTheNextResume)
{
    clock->setClockStyle(&kMainClockStyle);
    clock->resume();
    ASSERT_EQ(clock->size(), QSize(228, 228));
    clock->setClockStyle(&kHandAdjustClockStyle);
    EXPECT_FALSE(clock->isInitialised());
    clock->resume();
    EXPECT_TRUE(clock->isInitialised());
    EXPECT_EQ(clock->size(), QSize(182, 182));
    // One load for each style: setting a style loads nothing, and each resume() here builds once.
    EXPECT_EQ(dials.loads, 2);
}

TEST_F(AnalogClockTest, NullStyleKeepsTheRecordButRebuilds)
{
    clock->setClockStyle(&kHandAdjustClockStyle);
    clock->resume();
    clock->setClockStyle(nullptr);
    EXPECT_FALSE(clock->isInitialised());
    clock->resume();
    EXPECT_EQ(clock->size(), QSize(182, 182));
}

struct MissingDialCase {
    const char* name;
    std::optional<Bitmap> dial;
    bool triesToLoad;
};

class AnalogClockMissingDialTest : public AnalogClockTest,
                                    public testing::WithParamInterface<MissingDialCase> {};

TEST_P(AnalogClockMissingDialTest, NeverInitialisesAndLeavesTheWindowBehindVisible)
{
    // A changed copy, so that the shared style stays as it is for the other tests.
    ClockStyle style = kMainClockStyle;
    style.dial = GetParam().dial;
    clock->setClockStyle(&style);
    window.show();
    EXPECT_EQ(onScreen(20, 20), kBehind);
    // True although nothing was built, so the result says nothing about the dial; isInitialised()
    // does.
    EXPECT_TRUE(clock->resume());
    EXPECT_FALSE(clock->isInitialised());
    const CivilDateTime three = Time(3, 0, 0);
    clock->drawTime(&three);
    clock->present();
    EXPECT_EQ(onScreen(20, 20), kBehind);
    EXPECT_EQ(clock->size(), QSize(50, 50));
    // Asks whether a load was tried, not how often: a style without a dial must not reach the
    // loader at all.
    EXPECT_EQ(dials.loads > 0, GetParam().triesToLoad);
}

INSTANTIATE_TEST_SUITE_P(Dials, AnalogClockMissingDialTest,
                         testing::Values(MissingDialCase{"NoDial", std::nullopt, false},
                                         MissingDialCase{"UnknownDial", kUnknownBitmap, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new second repaints the box around where the hands were and where they are, not the whole
// dial; every pixel that changed lies in what was repainted.
TEST_F(AnalogClockTest, PresentRepaintsOnlyWhereTheHandsChanged)
{
    clock->setClockStyle(&kMainClockStyle);
    clock->resume();
    window.show();
    // Hands together, apart, and the second hand across the minute hand.
    const CivilDateTime seconds[][2] = {{Time(10, 8, 10), Time(10, 8, 11)},
                                        {Time(10, 8, 30), Time(10, 8, 31)},
                                        {Time(3, 45, 15), Time(3, 45, 16)},
                                        {Time(7, 20, 3), Time(7, 20, 4)}};
    for (const auto& [first, next] : seconds) {
        SCOPED_TRACE(testing::Message() << first.hour << ":" << first.minute << ":" << first.second);
        clock->drawTime(&first);
        clock->present();
        // Paints still due for the first time are delivered now, so that they are not recorded as
        // part of the second.
        QCoreApplication::processEvents();
        const QImage before = clock->grab().toImage();

        QRegion repainted;
        {
            // Lives only in this block, because the grab() after it paints the whole control and
            // must not count as a repaint.
            test::PaintedRegion painted(*clock);
            clock->drawTime(&next);
            clock->present();
            QCoreApplication::processEvents();
            repainted = painted.region;
        }
        const QImage after = clock->grab().toImage();

        ASSERT_EQ(before.size(), after.size());
        int changedPixels = 0, unpainted = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y)) {
                    ++changedPixels;
                    unpainted += repainted.contains(QPoint(x, y)) ? 0 : 1;
                }
        // Without a change the check below would pass with nothing tested.
        EXPECT_GT(changedPixels, 0);
        EXPECT_EQ(unpainted, 0) << "changed pixels left unpainted";
        int paintedArea = 0;
        // The rectangles of a QRegion do not overlap, so their areas simply add up. The limit is
        // half of 228 x 228, that is 25992 pixels.
        for (const QRect& rect : repainted)
            paintedArea += rect.width() * rect.height();
        EXPECT_LT(paintedArea, clock->width() * clock->height() / 2) << "repainted most of the dial";
    }
}

TEST_F(AnalogClockTest, PureBlueDialPixelsAreSeeThrough)
{
    // Has to be set before resume(), which loads the dial.
    dials.bluePixel = true;
    clock->setClockStyle(&kMainClockStyle);
    clock->resume();
    window.show();
    EXPECT_EQ(onScreen(5, 5), kBehind);
    EXPECT_EQ(onScreen(6, 5), kDial);
}

}  // namespace
