// Every look of a control is told apart from the others, and every picture that exists in two
// languages differs between them.
#include "PixelScan.h"
#include "platform/BitmapResources.h"
#include "support/TestBitmaps.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

using test::bitmapsWhere;
using test::frameRect;

class StripFrames : public testing::TestWithParam<BitmapFacts> {};

TEST_P(StripFrames, EveryFrameDiffersFromEveryOther)
{
    const BitmapFacts strip = GetParam();
    const QImage image = loadBitmapResource(strip.bitmap);
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.width() % strip.frames, 0);
    for (int a = 0; a < strip.frames; ++a)
        for (int b = a + 1; b < strip.frames; ++b)
            EXPECT_NE(image.copy(frameRect(image, strip.frames, a)), image.copy(frameRect(image, strip.frames, b)))
                << "frames " << a << " and " << b;
}

// The four states of a button or combo face, the checked box's eight and the tabs' twelve.
INSTANTIATE_TEST_SUITE_P(Strips, StripFrames,
                         testing::ValuesIn(bitmapsWhere([](const BitmapFacts& facts) { return facts.frames > 1; })));

class LanguagePair : public testing::TestWithParam<BitmapFacts> {};

TEST_P(LanguagePair, EnglishAndChineseDiffer)
{
    const BitmapFacts picture = GetParam();
    const QImage a = loadBitmapResource(picture.bitmap);
    const QImage b = loadBitmapResource(*picture.twin);
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(a.size(), b.size());
    EXPECT_NE(a, b);
}

// Each pair once.
INSTANTIATE_TEST_SUITE_P(Pictures, LanguagePair, testing::ValuesIn(bitmapsWhere([](const BitmapFacts& facts) {
                             return facts.twin && facts.bitmap < *facts.twin;
                         })));

// The status label's frames: computer and network time in English, then in Chinese.
TEST(StatusLabel, LanguagesDifferAndStatesDiffer)
{
    const QImage label = loadBitmapResource(Bitmap::StatusLabel);
    ASSERT_FALSE(label.isNull());
    const auto frame = [&](int index) { return label.copy(frameRect(label, 4, index)); };
    EXPECT_EQ(frame(0).size(), QSize(114, 26));
    EXPECT_NE(frame(0), frame(2));
    EXPECT_NE(frame(1), frame(3));
    EXPECT_NE(frame(0), frame(1));
}

}  // namespace
}  // namespace velunor
