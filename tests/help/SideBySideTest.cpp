/*
 * Checks where sideBySide() puts a help panel next to its owner window, on screens that hold both
 * and on narrower ones. Each case passes in the owner's rectangle, the panel's size, the screen
 * and the owner's button region, and gets back two top-left corners. The tests rebuild full
 * rectangles from those corners with kOwner and kPanel, then check overlap and screen bounds. The
 * wide cases fix exact coordinates, the narrow ones only properties that must hold from several
 * starting places.
 */
#include "core/skin/SideBySide.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

// The main window (650 x 630) with its buttons, and the help panel (593 x 630).
const QSize kOwner(650, 630);
const QSize kPanel(593, 630);
// Button areas in the owner's own coordinates: translate them by the owner's final place before
// comparing them with anything on the screen.
const QRegion kCommands = QRegion(537, 5, 101, 21) + QRect(537, 37, 89, 39) + QRect(322, 264, 151, 50);

QRect centredOn(const QRect& screen)
{
    return QRect(screen.left() + (screen.width() - kOwner.width()) / 2,
                 screen.top() + (screen.height() - kOwner.height()) / 2, kOwner.width(), kOwner.height());
}

TEST(SideBySide, ThePanelCoversNoPartOfTheOwnerWhereTheScreenHoldsBoth)
{
    struct Case {
        const char* name;
        QRect owner;
        QRect screen;
        QPoint expectedOwner;
        QPoint expectedPanel;
    };
    const QRect wide(0, 0, 1920, 1080);
    const QRect medium(0, 0, 1600, 900);
    const QRect secondMedium(1920, 0, 1600, 900);
    // Side by side needs 650 + 593 = 1243 pixels. Centred on 1600 the owner starts at 475 with too
    // little room on either side (1125 + 593 = 1718, 475 - 593 < 0), so it goes to 1600 - 1243 =
    // 357 and the panel to 357 + 650 = 1007. From 560 a step of 33 to the right is the shorter
    // one.
    const Case cases[] = {
        {"room on the right: the owner stays", centredOn(wide), wide, {635, 225}, {1285, 225}},
        {"room on the left only", {1200, 100, 650, 630}, wide, {1200, 100}, {607, 100}},
        {"1600 wide, centred: the owner steps left", centredOn(medium), medium, {357, 135}, {1007, 135}},
        {"1600 wide, near the right: the owner steps right", {560, 135, 650, 630}, medium, {593, 135}, {0, 135}},
        {"on a second screen it stays on that one", centredOn(secondMedium), secondMedium, {2277, 135}, {2927, 135}},
        {"low on the screen: the panel moves up onto it", {100, 500, 650, 630}, wide, {100, 500}, {750, 450}},
    };
    for (const Case& c : cases) {
        const SideBySidePlaces places = sideBySide(c.owner, kPanel, c.screen, kCommands);
        EXPECT_EQ(places.owner, c.expectedOwner) << c.name;
        EXPECT_EQ(places.panel, c.expectedPanel) << c.name;
        EXPECT_FALSE(QRect(places.owner, kOwner).intersects(QRect(places.panel, kPanel))) << c.name;
        EXPECT_TRUE(c.screen.contains(QRect(places.panel, QSize(kPanel.width(), 1)))) << c.name;
    }
}

// Screens narrower than both side by side (1243 px): below the owner where the screen is tall
// enough, else overlapping where no button of the owner is covered, whenever that can be.
TEST(SideBySide, OnANarrowScreenThePanelKeepsOffTheOwnersButtons)
{
    struct Case {
        const char* name;
        QRect screen;
        bool overlaps;
        bool coversCommands;
    };
    const Case cases[] = {
        {"1024 x 768", {0, 0, 1024, 768}, true, false},
        {"1152 x 864", {0, 0, 1152, 864}, true, false},
        {"1024 x 768 beside a wider screen", {1920, 0, 1024, 768}, true, false},
        {"1080 x 1920, upright", {0, 0, 1080, 1920}, false, false},
        {"1200 x 1920, upright, below a taskbar", {0, 40, 1200, 1880}, false, false},
        {"960 x 1280", {0, 0, 960, 1280}, false, false},
        {"1280 x 720 minus a side panel", {64, 0, 1216, 720}, true, false},
        {"800 x 600: something is covered, the least", {0, 0, 800, 600}, true, true},
    };
    for (const Case& c : cases) {
        // Starts centred, in the top-left corner, and one pixel short of the right edge, because
        // right() is left + width - 1. The expected flags must hold from each start.
        for (const QRect& owner : {centredOn(c.screen), QRect(c.screen.topLeft(), kOwner),
                                   QRect(c.screen.right() - kOwner.width(), c.screen.top() + 20, kOwner.width(),
                                         kOwner.height())}) {
            const SideBySidePlaces places = sideBySide(owner, kPanel, c.screen, kCommands);
            const QRect ownerAfter(places.owner, kOwner);
            const QRect panelAfter(places.panel, kPanel);
            EXPECT_EQ(ownerAfter.intersects(panelAfter), c.overlaps) << c.name;
            EXPECT_EQ(kCommands.translated(places.owner).intersects(panelAfter), c.coversCommands) << c.name;
            // Only the panel's top row has to be on the screen: 600 pixels of height cannot hold a
            // panel of 630.
            EXPECT_TRUE(c.screen.contains(QRect(panelAfter.topLeft(), QSize(kPanel.width(), 1)))) << c.name;
            EXPECT_GE(ownerAfter.left(), c.screen.left()) << c.name << ": the owner stays on the screen";
            EXPECT_LE(ownerAfter.right(), c.screen.right()) << c.name << ": the owner stays on the screen";
        }
    }
    // 800 x 600: the panel from the left covers the calibrate button only, and the title strip's
    // buttons stay free.
    const SideBySidePlaces small = sideBySide(centredOn({0, 0, 800, 600}), kPanel, {0, 0, 800, 600}, kCommands);
    // The same rectangle as the first one in kCommands, so the two must change together.
    EXPECT_FALSE(QRegion(537, 5, 101, 21).translated(small.owner).intersects(QRect(small.panel, kPanel)));
}

}  // namespace
}  // namespace velunor
