/*
 * Checks how attachedLayout joins a main picture, an optional panel at its right and a shadow
 * offset into one surface. Rows of a table are turned into a ShadowStyle and passed in, and the
 * returned rectangles, shadow origin and surface size are compared with written-out values.
 */
#include "core/skin/AttachedLayout.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

struct LayoutCase {
    const char* name;
    QSize main;
    std::optional<QSize> panel;
    int xOffset, yOffset;
    QRect panelRect;
    QPoint shadowOrigin;
    QSize surface;
};

TEST(AttachedLayout, PanelAtTheRightTopsLevelShadowBelowAndRight)
{
    // The surface is the united shape plus the positive part of the offset: 650 + 593 + 8 = 1251
    // wide, 630 + 8 = 638 high.
    const LayoutCase cases[] = {
        {"window alone", {650, 630}, std::nullopt, 8, 8, {}, {8, 8}, {658, 638}},
        {"shorter panel", {650, 630}, QSize{593, 600}, 8, 8, {650, 0, 593, 600}, {8, 8}, {1251, 638}},
        {"taller panel", {300, 200}, QSize{100, 260}, 5, 5, {300, 0, 100, 260}, {5, 5}, {405, 265}},
        {"shadow up and left counts as none", {300, 200}, QSize{100, 100}, -6, -3, {300, 0, 100, 100}, {0, 0}, {400, 200}},
        {"shadow right only", {300, 200}, std::nullopt, 4, 0, {}, {4, 0}, {304, 200}},
    };
    for (const LayoutCase& c : cases) {
        ShadowStyle shadow;
        shadow.xOffset = static_cast<int8_t>(c.xOffset);
        shadow.yOffset = static_cast<int8_t>(c.yOffset);
        const AttachedLayout layout = attachedLayout(c.main, c.panel, shadow);
        EXPECT_EQ(layout.main, QRect(QPoint(0, 0), c.main)) << c.name;
        EXPECT_EQ(layout.panel, c.panelRect) << c.name;
        // Without a panel c.panelRect is null, and uniting with it leaves the main rectangle.
        EXPECT_EQ(layout.shape, layout.main.united(c.panelRect)) << c.name;
        EXPECT_EQ(layout.shadowOrigin, c.shadowOrigin) << c.name;
        EXPECT_EQ(layout.surface, c.surface) << c.name;
    }
}

}  // namespace
}  // namespace velunor
