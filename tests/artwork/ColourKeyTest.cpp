// Skinned controls leave out the pixels of their key colour: every frame of a strip is keyed
// around its shape, and never inside it.
#include "PixelScan.h"
#include "platform/BitmapResources.h"
#include "support/TestBitmaps.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

using test::countColour;
using test::frameRect;
using test::isColour;
using test::kArtScales;

// Keys are compared by exact red, green and blue with alpha ignored, so a shade one step away does
// not count as the key.
const QColor kRed(255, 0, 0);
// Differs from kRed in green alone, which is enough to keep the two keys apart in an exact
// comparison.
const QColor kComboKey(255, 69, 0);
const QColor kBlack(0, 0, 0);

// One test parameter: a picture and the colour its control leaves out.
struct KeyedStrip {
    Bitmap bitmap;
    QColor key;
    // Taken from the bitmap table, so the frame layout is not repeated here. The bitmap must have
    // an entry there, because the result of factsOf is dereferenced directly.
    int frames() const { return test::factsOf(bitmap)->frames; }
};

// GoogleTest finds this overload through the namespace of KeyedStrip and uses it to print the
// parameter, so a failure names the bitmap rather than dumping the bytes of the struct.
void PrintTo(const KeyedStrip& strip, std::ostream* out) { PrintTo(strip.bitmap, out); }

class KeyedStrips : public testing::TestWithParam<KeyedStrip> {};

// Both hold for the drawing of every scale: each frame is keyed around its own shape.
TEST_P(KeyedStrips, EveryFrameIsKeyedAtItsCorners)
{
    const KeyedStrip strip = GetParam();
    for (const qreal scale : kArtScales) {
        const QImage image = loadBitmapResource(strip.bitmap, scale);
        // Stops before frame sizes and pixels are taken from an empty image.
        ASSERT_FALSE(image.isNull());
        for (int index = 0; index < strip.frames(); ++index) {
            // QRect::right() and bottom() are the last pixels inside the rectangle. In a strip 40
            // wide with 4 frames, frame 1 covers columns 10 to 19, so the corners read below
            // belong to this frame and not to its neighbour.
            const QRect frame = frameRect(image, strip.frames(), index);
            const std::string where = "frame " + std::to_string(index) + " at " + std::to_string(scale);
            EXPECT_TRUE(isColour(image, frame.left(), frame.top(), strip.key)) << where;
            EXPECT_TRUE(isColour(image, frame.right(), frame.top(), strip.key)) << where;
            EXPECT_TRUE(isColour(image, frame.left(), frame.bottom(), strip.key)) << where;
            EXPECT_TRUE(isColour(image, frame.right(), frame.bottom(), strip.key)) << where;
        }
    }
}

// A key-coloured pixel inside the face would be left out when the control is drawn and show as a
// hole.
TEST_P(KeyedStrips, NoFrameShowsTheKeyInsideItsFace)
{
    const KeyedStrip strip = GetParam();
    for (const qreal scale : kArtScales) {
        const QImage image = loadBitmapResource(strip.bitmap, scale);
        ASSERT_FALSE(image.isNull());
        for (int index = 0; index < strip.frames(); ++index) {
            // For a frame 20 wide and 16 high at the left edge, the area below starts at (5, 4)
            // and measures 10 by 8, which keeps it clear of the keyed corners.
            const QRect frame = frameRect(image, strip.frames(), index);
            // The middle half of the frame in both directions lies inside every face.
            const QRect inner(frame.left() + frame.width() / 4, frame.top() + frame.height() / 4, frame.width() / 2,
                              frame.height() / 2);
            EXPECT_EQ(countColour(image, inner, strip.key), 0) << "frame " << index << " at " << scale;
        }
    }
}

// Pictures with a Chinese and an English drawing are listed in both, since each is a separate
// bitmap with pixels of its own. A new red-keyed strip is covered once it is added here.
INSTANTIATE_TEST_SUITE_P(
    RedKey, KeyedStrips,
    testing::Values(KeyedStrip{Bitmap::HelpButton, kRed}, KeyedStrip{Bitmap::SettingButton, kRed},
                    KeyedStrip{Bitmap::MinimizeButton, kRed}, KeyedStrip{Bitmap::CloseButton, kRed},
                    KeyedStrip{Bitmap::CalibrateChinese, kRed}, KeyedStrip{Bitmap::CalibrateEnglish, kRed},
                    KeyedStrip{Bitmap::UpdateChinese, kRed}, KeyedStrip{Bitmap::UpdateEnglish, kRed},
                    KeyedStrip{Bitmap::OkEnglish, kRed}, KeyedStrip{Bitmap::OkChinese, kRed},
                    KeyedStrip{Bitmap::CancelEnglish, kRed}, KeyedStrip{Bitmap::CancelChinese, kRed},
                    KeyedStrip{Bitmap::SettingsOkChinese, kRed}, KeyedStrip{Bitmap::SettingsOkEnglish, kRed},
                    KeyedStrip{Bitmap::RestoreChinese, kRed}, KeyedStrip{Bitmap::RestoreEnglish, kRed},
                    KeyedStrip{Bitmap::SettingsCancelChinese, kRed},
                    KeyedStrip{Bitmap::SettingsCancelEnglish, kRed},
                    KeyedStrip{Bitmap::AdjustHandsEnglish, kRed}, KeyedStrip{Bitmap::AdjustHandsChinese, kRed},
                    KeyedStrip{Bitmap::CheckBox, kRed}, KeyedStrip{Bitmap::LanguageCombo, kRed},
                    KeyedStrip{Bitmap::WelcomeLanguageCombo, kRed}, KeyedStrip{Bitmap::WelcomeZoneCombo, kRed},
                    KeyedStrip{Bitmap::TabsChinese, kRed}, KeyedStrip{Bitmap::TabsEnglish, kRed}));

// A separate instantiation, because this strip's key is not red; its prefix also tells the groups
// apart in the test names.
INSTANTIATE_TEST_SUITE_P(ZoneComboKey, KeyedStrips, testing::Values(KeyedStrip{Bitmap::ZoneCombo, kComboKey}));

// With black as the key, the middle of these faces may hold no pure black, not even in lettering;
// a near-black such as (1, 1, 1) passes.
INSTANTIATE_TEST_SUITE_P(
    BlackKey, KeyedStrips,
    testing::Values(KeyedStrip{Bitmap::AddChinese, kBlack}, KeyedStrip{Bitmap::AddEnglish, kBlack},
                    KeyedStrip{Bitmap::EditChinese, kBlack}, KeyedStrip{Bitmap::EditEnglish, kBlack},
                    KeyedStrip{Bitmap::DeleteChinese, kBlack}, KeyedStrip{Bitmap::DeleteEnglish, kBlack}));

// Pictures copied whole, without a key, must not rely on one.
TEST(ColourKeys, TheZoneComboFaceUsesItsOwnKeyNotRed)
{
    const QImage image = loadBitmapResource(Bitmap::ZoneCombo);
    ASSERT_FALSE(image.isNull());
    // Counts over the whole strip, edges included, unlike the middle-half check above. The
    // surround in (255, 69, 0) does not count as red, so the expected number is 0.
    EXPECT_EQ(countColour(image, image.rect(), kRed), 0);
}

}  // namespace
}  // namespace velunor
