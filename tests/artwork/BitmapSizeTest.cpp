// Every skin bitmap is compiled into the program and loads by id at its size, and so does its
// drawing for each higher device pixel ratio.
#include "PixelScan.h"
#include "platform/BitmapResources.h"

#include <gtest/gtest.h>

namespace {

struct Expected {
    int id;
    int width;
    int height;
    int frames = 1;  // side by side, equal
};

class BitmapSize : public testing::TestWithParam<Expected> {};

TEST_P(BitmapSize, LoadsAtItsSize)
{
    const Expected expected = GetParam();
    const QImage image = velunor::loadBitmapResource(expected.id);
    ASSERT_FALSE(image.isNull()) << "bitmap " << expected.id << " is missing";
    EXPECT_EQ(image.width(), expected.width) << "bitmap " << expected.id;
    EXPECT_EQ(image.height(), expected.height) << "bitmap " << expected.id;
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
}

// Each frame of a drawing is a whole number of device pixels, the logical frame times the scale,
// rounded; the controls cut the strips by that width.
TEST_P(BitmapSize, EveryScaleKeepsTheLayoutInWholeDevicePixels)
{
    const Expected expected = GetParam();
    const int frameWidth = expected.width / expected.frames;
    for (const qreal scale : velunor::test::kArtScales) {
        const QImage image = velunor::loadBitmapResource(expected.id, scale);
        ASSERT_FALSE(image.isNull()) << "bitmap " << expected.id << " at " << scale;
        EXPECT_EQ(image.devicePixelRatio(), scale) << "bitmap " << expected.id;
        const std::string where = "bitmap " + std::to_string(expected.id) + " at " + std::to_string(scale);
        EXPECT_EQ(image.width(), expected.frames * qRound(frameWidth * scale)) << where;
        EXPECT_EQ(image.height(), qRound(expected.height * scale)) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, BitmapSize,
    testing::Values(Expected{129, 650, 630}, Expected{143, 650, 630}, Expected{213, 456, 26, 4},
                    Expected{162, 160, 20}, Expected{151, 700, 22}, Expected{167, 96, 21, 4},
                    Expected{130, 96, 21, 4}, Expected{136, 96, 21, 4}, Expected{137, 96, 21, 4},
                    Expected{152, 604, 50, 4}, Expected{153, 604, 50, 4}, Expected{160, 356, 39, 4},
                    Expected{161, 356, 39, 4}, Expected{147, 245, 13}, Expected{148, 245, 13},
                    Expected{149, 245, 13}, Expected{145, 248, 360}, Expected{146, 248, 360},
                    Expected{214, 228, 228}));

INSTANTIATE_TEST_SUITE_P(
    PromptAndHands, BitmapSize,
    testing::Values(Expected{212, 440, 277}, Expected{211, 440, 277}, Expected{177, 316, 33, 4},
                    Expected{175, 316, 33, 4}, Expected{174, 316, 33, 4}, Expected{173, 316, 33, 4},
                    Expected{222, 440, 194}, Expected{221, 440, 194}, Expected{216, 600, 52, 4},
                    Expected{224, 600, 52, 4}, Expected{234, 182, 182}));

// The settings dialog's OK, Cancel and Restore strips have the dialogs' 79 x 33 frames.
INSTANTIATE_TEST_SUITE_P(
    SettingsDialog, BitmapSize,
    testing::Values(Expected{179, 440, 277}, Expected{180, 440, 277}, Expected{181, 316, 33, 4},
                    Expected{182, 316, 33, 4}, Expected{183, 316, 33, 4}, Expected{184, 316, 33, 4},
                    Expected{185, 316, 33, 4}, Expected{186, 316, 33, 4}, Expected{187, 1236, 30, 12},
                    Expected{188, 1236, 30, 12}));

INSTANTIATE_TEST_SUITE_P(
    SettingsPages, BitmapSize,
    testing::Values(Expected{197, 440, 194}, Expected{198, 440, 194}, Expected{142, 128, 17, 8},
                    Expected{205, 836, 32, 4}, Expected{196, 440, 194}, Expected{199, 256, 18, 4},
                    Expected{200, 256, 18, 4}, Expected{193, 256, 18, 4}, Expected{194, 256, 18, 4},
                    Expected{201, 256, 18, 4}, Expected{202, 256, 18, 4}, Expected{203, 167, 145},
                    Expected{204, 167, 26}, Expected{192, 440, 194}, Expected{195, 440, 194},
                    Expected{206, 824, 32, 4}));

INSTANTIATE_TEST_SUITE_P(
    WelcomeAndHelp, BitmapSize,
    testing::Values(Expected{169, 440, 277}, Expected{170, 440, 277}, Expected{171, 848, 34, 4},
                    Expected{172, 848, 34, 4}, Expected{210, 593, 630}, Expected{209, 593, 630}));

TEST(BitmapResources, UnknownIdLoadsNothing)
{
    EXPECT_TRUE(velunor::loadBitmapResource(999).isNull());
    EXPECT_TRUE(velunor::loadBitmapResource(0).isNull());
}

TEST(BitmapResources, ApplicationIconIsASquareWithTransparency)
{
    const QImage icon(QStringLiteral(":/bitmaps/%1.png").arg(velunor::kAppIconId));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), icon.height());
    EXPECT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)), 255);
}

}  // namespace
