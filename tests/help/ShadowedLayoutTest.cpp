/*
 * Checks shadowedLayout, which places a picture at the origin and its shadow at the offset, by
 * comparing its result for a table of sizes and offsets with written-out values.
 */
#include "core/skin/ShadowedLayout.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

struct LayoutCase {
    const char* name;
    QSize main;
    int xOffset, yOffset;
    QPoint shadowOrigin;
    QSize surface;
};

TEST(ShadowedLayout, PictureAtTheTopLeftShadowBelowAndRight)
{
    // Only positive offsets enlarge the surface: 650 + 8 by 630 + 8 gives 658 x 638, while -6, -3
    // adds nothing.
    const LayoutCase cases[] = {
        {"main window", {650, 630}, 8, 8, {8, 8}, {658, 638}},
        {"shadow up and left counts as none", {300, 200}, -6, -3, {0, 0}, {300, 200}},
        {"shadow right only", {300, 200}, 4, 0, {4, 0}, {304, 200}},
    };
    for (const LayoutCase& c : cases) {
        ShadowStyle shadow;
        shadow.xOffset = static_cast<int8_t>(c.xOffset);
        shadow.yOffset = static_cast<int8_t>(c.yOffset);
        const ShadowedLayout layout = shadowedLayout(c.main, shadow);
        EXPECT_EQ(layout.main, QRect(QPoint(0, 0), c.main)) << c.name;
        EXPECT_EQ(layout.shadowOrigin, c.shadowOrigin) << c.name;
        EXPECT_EQ(layout.surface, c.surface) << c.name;
    }
}

}  // namespace
}  // namespace velunor
