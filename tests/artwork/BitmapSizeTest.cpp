// Every skin bitmap is compiled into the program and loads by id at its size.
#include "platform/BitmapResources.h"

#include <gtest/gtest.h>

namespace {

struct Expected {
    int id;
    int width;
    int height;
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

INSTANTIATE_TEST_SUITE_P(
    MainWindow, BitmapSize,
    testing::Values(Expected{129, 650, 630}, Expected{143, 650, 630}, Expected{213, 456, 26},
                    Expected{162, 160, 20}, Expected{151, 700, 22}, Expected{167, 96, 21},
                    Expected{130, 96, 21}, Expected{136, 96, 21}, Expected{137, 96, 21},
                    Expected{152, 604, 50}, Expected{153, 604, 50}, Expected{160, 356, 39},
                    Expected{161, 356, 39}, Expected{147, 245, 13}, Expected{148, 245, 13},
                    Expected{149, 245, 13}, Expected{145, 248, 360}, Expected{146, 248, 360},
                    Expected{214, 228, 228}));

INSTANTIATE_TEST_SUITE_P(
    PromptAndHands, BitmapSize,
    testing::Values(Expected{212, 440, 277}, Expected{211, 440, 277}, Expected{177, 316, 33},
                    Expected{175, 316, 33}, Expected{174, 316, 33}, Expected{173, 316, 33},
                    Expected{222, 440, 194}, Expected{221, 440, 194}, Expected{216, 600, 52},
                    Expected{224, 600, 52}, Expected{234, 182, 182}));

// The settings dialog's OK, Cancel and Restore strips have the dialogs' 79 x 33 frames.
INSTANTIATE_TEST_SUITE_P(
    SettingsDialog, BitmapSize,
    testing::Values(Expected{179, 440, 277}, Expected{180, 440, 277}, Expected{181, 316, 33},
                    Expected{182, 316, 33}, Expected{183, 316, 33}, Expected{184, 316, 33},
                    Expected{185, 316, 33}, Expected{186, 316, 33}, Expected{187, 1236, 30},
                    Expected{188, 1236, 30}));

INSTANTIATE_TEST_SUITE_P(
    SettingsPages, BitmapSize,
    testing::Values(Expected{197, 440, 194}, Expected{198, 440, 194}, Expected{142, 128, 17},
                    Expected{205, 836, 32}, Expected{196, 440, 194}, Expected{199, 256, 18},
                    Expected{200, 256, 18}, Expected{193, 256, 18}, Expected{194, 256, 18},
                    Expected{201, 256, 18}, Expected{202, 256, 18}, Expected{203, 167, 145},
                    Expected{204, 167, 26}, Expected{192, 440, 194}, Expected{195, 440, 194},
                    Expected{206, 824, 32}));

INSTANTIATE_TEST_SUITE_P(
    WelcomeAndHelp, BitmapSize,
    testing::Values(Expected{169, 440, 277}, Expected{170, 440, 277}, Expected{171, 848, 34},
                    Expected{172, 848, 34}, Expected{210, 593, 630}, Expected{209, 593, 630}));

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
