// The truncating blend of a shape's colour over a pixel.
#include "core/clockface/PixelBlend.h"

#include <gtest/gtest.h>

using namespace velunor;

namespace {

// The weight alpha belongs to colour: 0 leaves under as it was and 1 replaces it.
struct BlendCase {
    Rgb under;
    Rgb colour;
    double alpha;
    Rgb expected;
};

class PixelBlendTest : public testing::TestWithParam<BlendCase> {};

TEST_P(PixelBlendTest, MixesEachChannelAndTruncates)
{
    const BlendCase& c = GetParam();
    const Rgb result = blendPixel(c.under, c.colour, c.alpha);
    // Channels are compared one by one, so a failure names the one that is off.
    EXPECT_EQ(result.red, c.expected.red);
    EXPECT_EQ(result.green, c.expected.green);
    EXPECT_EQ(result.blue, c.expected.blue);
}

// The first two cases both land on 127.5, once rising and once falling, and must both drop to 127.
// The weights 1 and 0 must give back the exact input, with no channel one too low.
INSTANTIATE_TEST_SUITE_P(
    Cases, PixelBlendTest,
    testing::Values(BlendCase{{0, 0, 0}, {255, 255, 255}, 0.5, {127, 127, 127}},   // not 128
                    BlendCase{{255, 255, 255}, {0, 0, 0}, 0.5, {127, 127, 127}},
                    BlendCase{{10, 20, 30}, {51, 166, 209}, 1, {51, 166, 209}},
                    BlendCase{{10, 20, 30}, {51, 166, 209}, 0, {10, 20, 30}},
                    // 40 * 0.75 + 200 * 0.25 = 80; 100 * 0.75 + 0 = 75; 0 + 255 * 0.25 = 63.75
                    BlendCase{{40, 100, 0}, {200, 0, 255}, 0.25, {80, 75, 63}}));

}  // namespace
