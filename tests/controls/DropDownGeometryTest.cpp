/*
 * Checks the rectangle of a drop-down list against its face, the width its entries ask for and the
 * screen, with the list's height fixed at 300.
 */
#include "core/skin/DropDownGeometry.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

TEST(DropDownGeometry, TheListIsAsWideAsItsLongestEntryWithinTheScreen)
{
    const QRect screen(0, 0, 1280, 1024);
    const QRect second(1280, 0, 1920, 1080);
    struct Case {
        const char* name;
        QRect face;
        int listWidth;
        QRect screen;
        QRect expected;
    };
    // The top is the face's top plus its height, 200 + 24 = 224. Near the right edge 1000 + 420
    // would pass 1280, so the left side moves back to 1280 - 420 = 860.
    const Case cases[] = {
        {"short entries: as wide as the face", {100, 200, 250, 24}, 180, screen, {100, 224, 250, 300}},
        {"a long entry widens it to the right", {100, 200, 250, 24}, 420, screen, {100, 224, 420, 300}},
        {"near the right edge it moves left", {1000, 200, 250, 24}, 420, screen, {860, 224, 420, 300}},
        {"wider than the screen: the screen's width", {100, 200, 250, 24}, 1500, screen, {0, 224, 1280, 300}},
        {"on a second screen it keeps to that one", {1400, 50, 250, 24}, 2000, second, {1280, 74, 1920, 300}},
        {"a face half off the left edge: the list starts at it", {-40, 200, 250, 24}, 420, screen, {0, 224, 420, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dropDownListGeometry(c.face, c.listWidth, 300, c.screen), c.expected) << c.name;
}

}  // namespace
}  // namespace velunor
