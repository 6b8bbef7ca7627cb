// Skinned controls leave out the pixels of their key colour: every frame of a strip is keyed
// around its shape, and never inside it.
#include "PixelScan.h"
#include "platform/BitmapResources.h"

#include <gtest/gtest.h>

namespace {

using velunor::test::countColour;
using velunor::test::frameRect;
using velunor::test::isColour;
using velunor::test::kArtScales;

const QColor kRed(255, 0, 0);
const QColor kComboKey(255, 69, 0);
const QColor kBlack(0, 0, 0);

struct KeyedStrip {
    int id;
    int frames;
    QColor key;
};

void PrintTo(const KeyedStrip& strip, std::ostream* out) { *out << "bitmap " << strip.id; }

class KeyedStrips : public testing::TestWithParam<KeyedStrip> {};

// Both hold for the drawing of every scale: each frame is keyed around its own shape.
TEST_P(KeyedStrips, EveryFrameIsKeyedAtItsCorners)
{
    const KeyedStrip strip = GetParam();
    for (const qreal scale : kArtScales) {
        const QImage image = velunor::loadBitmapResource(strip.id, scale);
        ASSERT_FALSE(image.isNull());
        for (int index = 0; index < strip.frames; ++index) {
            const QRect frame = frameRect(image, strip.frames, index);
            const std::string where = "frame " + std::to_string(index) + " at " + std::to_string(scale);
            EXPECT_TRUE(isColour(image, frame.left(), frame.top(), strip.key)) << where;
            EXPECT_TRUE(isColour(image, frame.right(), frame.top(), strip.key)) << where;
            EXPECT_TRUE(isColour(image, frame.left(), frame.bottom(), strip.key)) << where;
            EXPECT_TRUE(isColour(image, frame.right(), frame.bottom(), strip.key)) << where;
        }
    }
}

TEST_P(KeyedStrips, NoFrameShowsTheKeyInsideItsFace)
{
    const KeyedStrip strip = GetParam();
    for (const qreal scale : kArtScales) {
        const QImage image = velunor::loadBitmapResource(strip.id, scale);
        ASSERT_FALSE(image.isNull());
        for (int index = 0; index < strip.frames; ++index) {
            const QRect frame = frameRect(image, strip.frames, index);
            // The middle half of the frame in both directions lies inside every face.
            const QRect inner(frame.left() + frame.width() / 4, frame.top() + frame.height() / 4, frame.width() / 2,
                              frame.height() / 2);
            EXPECT_EQ(countColour(image, inner, strip.key), 0) << "frame " << index << " at " << scale;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    RedKey, KeyedStrips,
    testing::Values(KeyedStrip{167, 4, kRed}, KeyedStrip{130, 4, kRed}, KeyedStrip{136, 4, kRed},
                    KeyedStrip{137, 4, kRed}, KeyedStrip{152, 4, kRed}, KeyedStrip{153, 4, kRed},
                    KeyedStrip{160, 4, kRed}, KeyedStrip{161, 4, kRed}, KeyedStrip{177, 4, kRed},
                    KeyedStrip{175, 4, kRed}, KeyedStrip{174, 4, kRed}, KeyedStrip{173, 4, kRed},
                    KeyedStrip{181, 4, kRed}, KeyedStrip{182, 4, kRed}, KeyedStrip{183, 4, kRed},
                    KeyedStrip{184, 4, kRed}, KeyedStrip{185, 4, kRed}, KeyedStrip{186, 4, kRed},
                    KeyedStrip{216, 4, kRed}, KeyedStrip{224, 4, kRed}, KeyedStrip{142, 8, kRed},
                    KeyedStrip{206, 4, kRed}, KeyedStrip{171, 4, kRed}, KeyedStrip{172, 4, kRed},
                    KeyedStrip{187, 12, kRed}, KeyedStrip{188, 12, kRed}));

INSTANTIATE_TEST_SUITE_P(ZoneComboKey, KeyedStrips, testing::Values(KeyedStrip{205, 4, kComboKey}));

INSTANTIATE_TEST_SUITE_P(
    BlackKey, KeyedStrips,
    testing::Values(KeyedStrip{199, 4, kBlack}, KeyedStrip{200, 4, kBlack}, KeyedStrip{193, 4, kBlack},
                    KeyedStrip{194, 4, kBlack}, KeyedStrip{201, 4, kBlack}, KeyedStrip{202, 4, kBlack}));

// Pictures copied whole, without a key, must not rely on one.
TEST(ColourKeys, TheZoneComboFaceUsesItsOwnKeyNotRed)
{
    const QImage image = velunor::loadBitmapResource(205);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(countColour(image, image.rect(), kRed), 0);
}

}  // namespace
