// The clock control on a real (offscreen) window: buffers, parking, and what reaches the screen.
#include "ui/main/CAnalogClock.h"

#include <QImage>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace velunor;

namespace {

// Drives the clock control through style, parking and drawing calls and reads the outcome from a
// grab of its parent window. Dials are asked for by number through a loader in the fixture, which
// makes plain ones and counts the requests. A style only takes effect when a paint or Resume()
// builds the buffers, which also gives the control the size of its dial. Hands are recognised by
// colour at fixed spots: on the main dial (154, 113) is covered by the hour hand at three and
// (113, 34) by the second hand at twelve.
const QColor kDial(20, 30, 40);
const QColor kBehind(250, 0, 0);
const QColor kHourColour(208, 208, 208);
const QColor kSecondColour(51, 166, 209);
// Must be neither 0, which stands for no dial and is not loaded, nor one of the two dial numbers.
constexpr int kUnknownDialId = 999;

// Plain dials of the two sizes until the artwork is there.
class PlainDials {
public:
    // Returns a null image for an unknown number, yet counts that request as well, so a failed
    // load can be told from one never tried.
    QImage Load(int id)
    {
        ++loads;
        if (id != kMainDialBitmapId && id != kHandAdjustDialBitmapId)
            return {};
        QImage dial(id == kMainDialBitmapId ? 228 : 182, id == kMainDialBitmapId ? 228 : 182,
                    QImage::Format_RGB888);
        dial.fill(kDial);
        // One pixel of pure blue near the corner, far from the hands, for the see-through test.
        if (bluePixel)
            dial.setPixelColor(5, 5, QColor(0, 0, 255));
        return dial;
    }

    int loads = 0;
    bool bluePixel = false;
};

class CAnalogClockTest : public testing::Test {
protected:
    CAnalogClockTest()
    {
        // The window fills itself with a colour no dial or hand has, so a spot the clock leaves
        // unpainted shows up as that colour.
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, kBehind);
        window.setPalette(palette);
        window.resize(300, 300);
        // The loader keeps a pointer to the fixture, so the dials must outlive the clock. They do:
        // members are destroyed in reverse order, and the window takes the clock with it first.
        clock = new CAnalogClock(&window, [this](int id) { return dials.Load(id); });
        clock->setGeometry(10, 20, 50, 50);
    }

    QColor OnScreen(int x, int y)
    {
        return window.grab().toImage().pixelColor(clock->x() + x, clock->y() + y);
    }

    static SYSTEMTIME Time(int hour, int minute, int second)
    {
        SYSTEMTIME time;
        time.wYear = 2024;
        time.wMonth = 5;
        time.wDay = 6;
        time.wHour = uint16_t(hour);
        time.wMinute = uint16_t(minute);
        time.wSecond = uint16_t(second);
        return time;
    }

    PlainDials dials;
    QWidget window;
    CAnalogClock* clock;  // owned by the window
};

TEST_F(CAnalogClockTest, StartsParkedAndWithoutBuffers)
{
    EXPECT_TRUE(clock->IsParked());
    EXPECT_FALSE(clock->IsInitialised());
}

TEST_F(CAnalogClockTest, DrawTimeBeforeTheFirstPaintDoesNothing)
{
    clock->SetStyle(&kMainClockStyle);
    const SYSTEMTIME three = Time(3, 0, 0);
    clock->DrawTime(&three);
    EXPECT_FALSE(clock->IsInitialised());
    EXPECT_EQ(dials.loads, 0);

    window.show();
    window.grab();
    // The first paint built the buffers and drew 12:00:00.
    EXPECT_TRUE(clock->IsInitialised());
    // Still twelve, although three was asked for: a time drawn before there are buffers is
    // dropped, not saved for the first paint.
    EXPECT_EQ(OnScreen(154, 113), kDial);
    EXPECT_EQ(OnScreen(113, 34), kSecondColour);
}

TEST_F(CAnalogClockTest, FirstPaintSizesTheControlToTheDialAndKeepsItsPlace)
{
    clock->SetStyle(&kMainClockStyle);
    window.show();
    window.grab();
    EXPECT_TRUE(clock->IsInitialised());
    EXPECT_EQ(clock->geometry(), QRect(10, 20, 228, 228));
}

TEST_F(CAnalogClockTest, ParkedClockShowsTwelveWhateverTimeItIsGiven)
{
    clock->SetStyle(&kMainClockStyle);
    window.show();
    ASSERT_TRUE(clock->Resume());
    const SYSTEMTIME three = Time(3, 0, 0);
    clock->DrawTime(&three);
    EXPECT_EQ(OnScreen(154, 113), kHourColour);

    clock->Park();
    EXPECT_TRUE(clock->IsParked());
    EXPECT_EQ(OnScreen(154, 113), kDial);
    clock->DrawTime(&three);
    EXPECT_EQ(OnScreen(154, 113), kDial);
    EXPECT_EQ(OnScreen(113, 34), kSecondColour);

    // Parking also stopped DrawTime() from moving the hands, so this has to come before the time
    // is drawn again.
    clock->Resume();
    clock->DrawTime(&three);
    EXPECT_EQ(OnScreen(154, 113), kHourColour);
}

TEST_F(CAnalogClockTest, NullTimeShowsTwelve)
{
    clock->SetStyle(&kMainClockStyle);
    window.show();
    clock->Resume();
    // Hour 15 puts the hour hand where 3 does, so the null time has a hand to clear from (154,
    // 113).
    const SYSTEMTIME three = Time(15, 0, 0);
    clock->DrawTime(&three);
    clock->DrawTime(nullptr);
    clock->Present();
    EXPECT_EQ(OnScreen(154, 113), kDial);
    EXPECT_EQ(OnScreen(113, 34), kSecondColour);
}

TEST_F(CAnalogClockTest, ResumeBuildsTheBuffersButDrawsNoTime)
{
    clock->SetStyle(&kHandAdjustClockStyle);
    // The window is not shown yet: building the buffers needs no paint.
    EXPECT_TRUE(clock->Resume());
    EXPECT_TRUE(clock->IsInitialised());
    EXPECT_FALSE(clock->IsParked());
    EXPECT_EQ(clock->size(), QSize(182, 182));
    window.show();
    // Second hand of the page's clock: 68 long, centre (91, 91).
    EXPECT_EQ(OnScreen(90, 30), kSecondColour);
}

TEST_F(CAnalogClockTest, HandAdjustmentPageShowsItsTimeAfterClearingParked)
{
    clock->SetStyle(&kHandAdjustClockStyle);
    window.show();
    window.grab();
    ASSERT_TRUE(clock->IsInitialised());
    ASSERT_TRUE(clock->IsParked());
    // Takes the control out of parking without a Resume(), as the first paint has already built
    // the buffers.
    clock->ClearParked();
    const SYSTEMTIME three = Time(3, 0, 0);
    clock->DrawTime(&three);
    clock->Present();
    EXPECT_EQ(OnScreen(131, 90), kHourColour);  // 40 right of the centre (91, 91)
}

TEST_F(CAnalogClockTest, NewStyleIsBuiltOnTheNextResume)
{
    clock->SetStyle(&kMainClockStyle);
    clock->Resume();
    ASSERT_EQ(clock->size(), QSize(228, 228));
    clock->SetStyle(&kHandAdjustClockStyle);
    // The old buffers go as soon as the style changes, but the size stays at 228 until the next
    // build.
    EXPECT_FALSE(clock->IsInitialised());
    clock->Resume();
    EXPECT_TRUE(clock->IsInitialised());
    EXPECT_EQ(clock->size(), QSize(182, 182));
    EXPECT_EQ(dials.loads, 2);
}

TEST_F(CAnalogClockTest, NullStyleKeepsTheRecordButRebuilds)
{
    clock->SetStyle(&kHandAdjustClockStyle);
    clock->Resume();
    // Null brings no new style but still drops the buffers; the next build uses the one set
    // before, hence 182 again.
    clock->SetStyle(nullptr);
    EXPECT_FALSE(clock->IsInitialised());
    clock->Resume();
    EXPECT_EQ(clock->size(), QSize(182, 182));
}

struct MissingDialCase {
    const char* name;
    int dialId;
    bool triesToLoad;
};

class CAnalogClockMissingDialTest : public CAnalogClockTest,
                                    public testing::WithParamInterface<MissingDialCase> {};

TEST_P(CAnalogClockMissingDialTest, NeverInitialisesAndLeavesTheWindowBehindVisible)
{
    tClockStyle style = kMainClockStyle;
    style.nFaceBitmapId = GetParam().dialId;
    clock->SetStyle(&style);
    window.show();
    EXPECT_EQ(OnScreen(20, 20), kBehind);
    // Success here does not mean that there is a dial to draw, as the next check shows.
    EXPECT_TRUE(clock->Resume());
    EXPECT_FALSE(clock->IsInitialised());
    const SYSTEMTIME three = Time(3, 0, 0);
    clock->DrawTime(&three);
    clock->Present();
    EXPECT_EQ(OnScreen(20, 20), kBehind);
    // With no dial to take a size from, the control keeps the one the fixture gave it.
    EXPECT_EQ(clock->size(), QSize(50, 50));
    EXPECT_EQ(dials.loads > 0, GetParam().triesToLoad);
}

INSTANTIATE_TEST_SUITE_P(Dials, CAnalogClockMissingDialTest,
                         testing::Values(MissingDialCase{"NoDial", 0, false},
                                         MissingDialCase{"UnknownDial", kUnknownDialId, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CAnalogClockTest, PureBlueDialPixelsAreSeeThrough)
{
    dials.bluePixel = true;
    clock->SetStyle(&kMainClockStyle);
    clock->Resume();
    window.show();
    EXPECT_EQ(OnScreen(5, 5), kBehind);
    // The neighbour keeps the dial's colour, so only the blue pixel itself is left out.
    EXPECT_EQ(OnScreen(6, 5), kDial);
}

}  // namespace
