// The clock's picture for a time: hand angles and what lands where on a plain dial.
#include "core/clockface/ClockFace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace velunor;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kDial{20, 30, 40};
constexpr Rgb kHourColour{208, 208, 208};
constexpr Rgb kMinuteColour{228, 228, 228};
constexpr Rgb kSecondColour{51, 166, 209};

struct AnglesCase {
    int hour, minute, second, milliseconds;
    double hourAngle, minuteAngle, secondAngle;
};

class ClockHandAnglesTest : public testing::TestWithParam<AnglesCase> {};

TEST_P(ClockHandAnglesTest, FollowTheTime)
{
    const AnglesCase& c = GetParam();
    const HandAngles angles = clockHandAngles(c.hour, c.minute, c.second, c.milliseconds);
    EXPECT_FLOAT_EQ(angles.hour, float(c.hourAngle));
    EXPECT_FLOAT_EQ(angles.minute, float(c.minuteAngle));
    EXPECT_FLOAT_EQ(angles.second, float(c.secondAngle));
}

INSTANTIATE_TEST_SUITE_P(
    Times, ClockHandAnglesTest,
    testing::Values(AnglesCase{0, 0, 0, 0, 0, 0, 0},
                    AnglesCase{12, 0, 0, 0, 0, 0, 0},
                    AnglesCase{3, 0, 0, 0, kPi / 2, 0, 0},         // hour hand at 90 degrees
                    AnglesCase{15, 0, 0, 0, kPi / 2, 0, 0},
                    AnglesCase{0, 30, 0, 0, kPi / 12, kPi, 0},     // hour hand at 15 degrees
                    AnglesCase{0, 0, 30, 500, kPi / 720 * 30.5 / 30, kPi * 30.5 / 1800, kPi * 30.5 / 30},
                    AnglesCase{9, 45, 15, 0, 2 * kPi * (9 + 45.25 / 60) / 12, 2 * kPi * 45.25 / 60, kPi / 2}));

RgbImage plainDial()
{
    return RgbImage(228, 228, kDial);
}

RgbImage compose(const ClockStyle& style, int hour, int minute, int second)
{
    RgbImage buffer;
    ClockFace(style).compose(plainDial(), clockHandAngles(hour, minute, second, 0), buffer);
    return buffer;
}

TEST(ClockFaceTest, TwelveOClockHasAllHandsUp)
{
    const RgbImage face = compose(kMainClockStyle, 0, 0, 0);
    // Above the minute hand's tip only the second hand, two pixels wide, centred on x = 114.
    EXPECT_EQ(face.pixel(112, 34), kDial);
    EXPECT_EQ(face.pixel(113, 34), kSecondColour);
    EXPECT_EQ(face.pixel(114, 34), kSecondColour);
    EXPECT_EQ(face.pixel(115, 34), kDial);
    // The minute hand, three pixels wide, half covers the pixels beside the second hand.
    EXPECT_EQ(face.pixel(112, 50), (Rgb{124, 129, 134}));
    // Nothing at the right.
    EXPECT_EQ(face.pixel(154, 113), kDial);
}

TEST(ClockFaceTest, ThreeOClockPutsTheHourHandLevelToTheRight)
{
    const RgbImage face = compose(kMainClockStyle, 3, 0, 0);
    for (int y = 112; y < 116; ++y)
        EXPECT_EQ(face.pixel(154, y), kHourColour) << y;
    EXPECT_EQ(face.pixel(154, 111), kDial);
    EXPECT_EQ(face.pixel(154, 116), kDial);
    EXPECT_EQ(face.pixel(104, 113), kHourColour);  // its tail
    EXPECT_EQ(face.pixel(90, 113), kDial);
    EXPECT_EQ(face.pixel(113, 34), kSecondColour);
}

TEST(ClockFaceTest, HalfPastTwelveTurnsTheHourHandFifteenDegrees)
{
    const RgbImage face = compose(kMainClockStyle, 0, 30, 0);
    // 40 pixels out at 15 degrees: (114 + 40 sin 15, 114 - 40 cos 15) = (124.4, 75.4).
    EXPECT_EQ(face.pixel(124, 75), kHourColour);
    EXPECT_EQ(face.pixel(113, 164), kMinuteColour);  // minute hand straight down
    EXPECT_EQ(face.pixel(113, 34), kSecondColour);
}

TEST(ClockFaceTest, HiddenHandsLoseTheirDiscsAndLeaveOnlyThePin)
{
    ClockStyle style = kMainClockStyle;
    style.hour.shown = style.minute.shown = style.second.shown = false;
    const RgbImage face = compose(style, 3, 0, 0);
    int changed = 0;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x)
            changed += face.pixel(x, y) != kDial;
    }
    EXPECT_EQ(changed, 12);
}

TEST(ClockFaceTest, PinLiesOverTheHubs)
{
    const RgbImage face = compose(kMainClockStyle, 0, 0, 0);
    EXPECT_GT(face.pixel(113, 113).red, 200);  // the blue second hub has red 51
    EXPECT_EQ(face.pixel(115, 116), kSecondColour);  // second hub, radius 4, over the minute tail
    EXPECT_EQ(face.pixel(118, 116), kMinuteColour);  // minute hub, radius 6
}

// On a dial drawn for a device pixel ratio the hands are that much larger, drawn at the dial's own
// resolution: at three o'clock the hour hand reaches 56 logical pixels right of the centre and is
// 4 logical pixels thick, counted in device pixels of each scale.
TEST(ClockFaceTest, HandsGrowWithTheScaleOfTheDial)
{
    ClockStyle style = kMainClockStyle;
    style.minute.shown = style.second.shown = false;
    for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
        const int side = int(std::lround(228 * scale));
        RgbImage buffer;
        ClockFace(style, scale).compose(RgbImage(side, side, kDial), clockHandAngles(3, 0, 0, 0), buffer);
        const double centre = 114 * scale;
        const int row = int(centre);
        int tip = row;
        while (tip + 1 < side && buffer.pixel(tip + 1, row) != kDial)
            ++tip;
        EXPECT_NEAR(tip + 1, centre + 56 * scale, 1.0) << "scale " << scale;
        const int column = int(centre + 40 * scale);
        int thickness = 0;
        for (int y = 0; y < side; ++y)
            thickness += buffer.pixel(column, y) != kDial ? 1 : 0;
        // Whole pixels plus at most one partly covered on each side.
        EXPECT_NEAR(thickness, 4 * scale, 2.0) << "scale " << scale;
    }
}

TEST(ClockFaceTest, RecomposingClearsTheOldHandsAndKeepsTheDiscs)
{
    RgbImage buffer;
    ClockFace face(kMainClockStyle);
    face.compose(plainDial(), clockHandAngles(3, 0, 0, 0), buffer);
    face.compose(plainDial(), clockHandAngles(0, 0, 0, 0), buffer);
    EXPECT_EQ(buffer, compose(kMainClockStyle, 0, 0, 0));
    EXPECT_EQ(buffer.pixel(154, 113), kDial);
}

}  // namespace

// Second after second, the dial is copied back only where the last hands were: the picture is the
// one composed afresh, and every pixel that changed lies in its row's span handed back.
TEST(ClockFaceTest, RecomposingMatchesAFreshPictureAndSpansWhatChanged)
{
    // A patterned dial, so that a pixel copied back from the wrong place shows.
    RgbImage dial(228, 228);
    for (int y = 0; y < dial.height(); ++y)
        for (int x = 0; x < dial.width(); ++x)
            dial.setPixel(x, y, Rgb{uint8_t(x), uint8_t(y), uint8_t(x ^ y)});
    ClockFace face(kMainClockStyle);
    RgbImage buffer = dial;
    const int times[][3] = {{10, 8, 10}, {10, 8, 11}, {10, 8, 30}, {3, 45, 15}, {3, 45, 16}, {7, 20, 3}, {0, 0, 0}};
    for (const auto& [hour, minute, second] : times) {
        SCOPED_TRACE(testing::Message() << hour << ":" << minute << ":" << second);
        const RgbImage before = buffer;
        const HandAngles angles = clockHandAngles(hour, minute, second, 0);
        const RowSpans changed = face.recompose(dial, angles, buffer);
        RgbImage fresh;
        ClockFace(kMainClockStyle).compose(dial, angles, fresh);
        EXPECT_EQ(buffer, fresh);
        int outside = 0;
        for (int y = 0; y < buffer.height(); ++y) {
            const RowSpans::Span span = changed.row(y);
            for (int x = 0; x < buffer.width(); ++x)
                outside += before.pixel(x, y) != buffer.pixel(x, y) && (x < span.left || x > span.right) ? 1 : 0;
        }
        EXPECT_EQ(outside, 0);
        EXPECT_FALSE(changed.isEmpty());
    }
}
