// Every look of a control is told apart from the others, and every picture that exists in two
// languages differs between them.
#include "PixelScan.h"
#include "platform/BitmapResources.h"

#include <gtest/gtest.h>

namespace {

using velunor::test::frameRect;

struct Strip {
    int id;
    int frames;
};

void PrintTo(const Strip& strip, std::ostream* out) { *out << "bitmap " << strip.id; }

class StripFrames : public testing::TestWithParam<Strip> {};

TEST_P(StripFrames, EveryFrameDiffersFromEveryOther)
{
    const Strip strip = GetParam();
    const QImage image = velunor::loadBitmapResource(strip.id);
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.width() % strip.frames, 0);
    for (int a = 0; a < strip.frames; ++a)
        for (int b = a + 1; b < strip.frames; ++b)
            EXPECT_NE(image.copy(frameRect(image, strip.frames, a)), image.copy(frameRect(image, strip.frames, b)))
                << "frames " << a << " and " << b;
}

INSTANTIATE_TEST_SUITE_P(
    FourStates, StripFrames,
    testing::Values(Strip{167, 4}, Strip{130, 4}, Strip{136, 4}, Strip{137, 4}, Strip{152, 4}, Strip{153, 4},
                    Strip{160, 4}, Strip{161, 4}, Strip{173, 4}, Strip{174, 4}, Strip{175, 4}, Strip{177, 4},
                    Strip{181, 4}, Strip{182, 4}, Strip{183, 4}, Strip{184, 4}, Strip{185, 4}, Strip{186, 4},
                    Strip{193, 4}, Strip{194, 4}, Strip{199, 4}, Strip{200, 4}, Strip{201, 4}, Strip{202, 4},
                    Strip{205, 4}, Strip{206, 4}, Strip{171, 4}, Strip{172, 4}, Strip{216, 4}, Strip{224, 4},
                    Strip{213, 4}));

INSTANTIATE_TEST_SUITE_P(CheckedAndTabs, StripFrames,
                         testing::Values(Strip{142, 8}, Strip{187, 12}, Strip{188, 12}));

class LanguagePair : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LanguagePair, EnglishAndChineseDiffer)
{
    const auto [english, chinese] = GetParam();
    const QImage a = velunor::loadBitmapResource(english);
    const QImage b = velunor::loadBitmapResource(chinese);
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(a.size(), b.size());
    EXPECT_NE(a, b);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, LanguagePair,
    testing::Values(std::pair{129, 143}, std::pair{153, 152}, std::pair{161, 160}, std::pair{212, 211},
                    std::pair{177, 175}, std::pair{174, 173}, std::pair{222, 221}, std::pair{216, 224},
                    std::pair{180, 179}, std::pair{182, 181}, std::pair{184, 183}, std::pair{186, 185},
                    std::pair{188, 187}, std::pair{198, 197}, std::pair{200, 199}, std::pair{194, 193},
                    std::pair{202, 201}, std::pair{195, 192}, std::pair{170, 169}, std::pair{210, 209}));

// The status label's frames: computer and network time in English, then in Chinese.
TEST(StatusLabel, LanguagesDifferAndStatesDiffer)
{
    const QImage label = velunor::loadBitmapResource(213);
    ASSERT_FALSE(label.isNull());
    const auto frame = [&](int index) { return label.copy(frameRect(label, 4, index)); };
    EXPECT_EQ(frame(0).size(), QSize(114, 26));
    EXPECT_NE(frame(0), frame(2));
    EXPECT_NE(frame(1), frame(3));
    EXPECT_NE(frame(0), frame(1));
}

}  // namespace
