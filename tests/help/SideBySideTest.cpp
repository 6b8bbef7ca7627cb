#include "core/skin/SideBySide.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

// The main window (650 x 630) centred on screens of common sizes, and the help panel (593 x 630).
TEST(SideBySide, ThePanelCoversNoPartOfTheOwnerWhereTheScreenHoldsBoth)
{
    const QSize owner(650, 630);
    const QSize panel(593, 630);
    const auto centredOn = [&](const QRect& screen) {
        return QRect(screen.left() + (screen.width() - owner.width()) / 2,
                     screen.top() + (screen.height() - owner.height()) / 2, owner.width(), owner.height());
    };
    struct Case {
        const char* name;
        QRect owner;
        QRect screen;
        QPoint expectedOwner;
        QPoint expectedPanel;
    };
    const QRect wide(0, 0, 1920, 1080);
    const QRect medium(0, 0, 1600, 900);
    const QRect narrow(0, 0, 1024, 768);
    const QRect secondMedium(1920, 0, 1600, 900);
    const Case cases[] = {
        {"room on the right: the owner stays", centredOn(wide), wide, {635, 225}, {1285, 225}},
        {"room on the left only", {1200, 100, 650, 630}, wide, {1200, 100}, {607, 100}},
        {"1600 wide, centred: the owner steps left", centredOn(medium), medium, {357, 135}, {1007, 135}},
        {"1600 wide, near the right: the owner steps right", {560, 135, 650, 630}, medium, {593, 135}, {0, 135}},
        {"on a second screen it stays on that one", centredOn(secondMedium), secondMedium, {2277, 135}, {2927, 135}},
        {"too narrow for both: the panel from the left", centredOn(narrow), narrow, {374, 69}, {0, 69}},
        {"low on the screen: the panel moves up onto it", {100, 500, 650, 630}, wide, {100, 500}, {750, 450}},
    };
    for (const Case& c : cases) {
        const SideBySidePlaces places = sideBySide(c.owner, panel, c.screen);
        EXPECT_EQ(places.owner, c.expectedOwner) << c.name;
        EXPECT_EQ(places.panel, c.expectedPanel) << c.name;
        const QRect ownerAfter(places.owner, owner);
        const QRect panelAfter(places.panel, panel);
        if (owner.width() + panel.width() <= c.screen.width()) {
            EXPECT_FALSE(ownerAfter.intersects(panelAfter)) << c.name;
            EXPECT_TRUE(c.screen.contains(QRect(panelAfter.left(), panelAfter.top(), panel.width(), 1))) << c.name;
        }
    }
}

}  // namespace
}  // namespace velunor
