/*
 * Chooses top-left corners for an owner and its panel without resizing either. sideBySide tries
 * the cheapest change first: the owner stays put if the panel fits right or left of it, and moves
 * sideways only if that makes room. Everything else goes to overlapping, which stacks the two or
 * weighs four placements against each other.
 */
#include "core/skin/SideBySide.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace velunor {
namespace {

int area(const QRegion& region)
{
    // The rectangles of a QRegion do not overlap, so no pixel is counted twice.
    int sum = 0;
    for (const QRect& rect : region)
        sum += rect.width() * rect.height();
    return sum;
}

// Neither side by side: below, where the screen is tall enough, the owner stepping up and onto
// the screen as needed; else the two at opposite sides of the screen, overlapping.
SideBySidePlaces overlapping(const QRect& owner, QSize panel, const QRect& screen, const QRegion& commands, int top)
{
    const int screenEnd = screen.left() + screen.width();
    const int screenBottom = screen.top() + screen.height();
    if (owner.height() + panel.height() <= screen.height()) {
        // std::clamp needs an upper bound no lower than its lower one. The max ensures that for an
        // owner wider than the screen, and the height test above ensures it for the top.
        const int ownerLeft = std::clamp(owner.left(), screen.left(), std::max(screen.left(), screenEnd - owner.width()));
        const int ownerTop = std::clamp(owner.top(), screen.top(), screenBottom - owner.height() - panel.height());
        const int panelLeft = std::clamp(ownerLeft, screen.left(), std::max(screen.left(), screenEnd - panel.width()));
        return {{ownerLeft, ownerTop}, {panelLeft, ownerTop + owner.height()}};
    }
    const int ownerAtRight = std::max(screen.left(), screenEnd - owner.width());
    const int panelAtRight = std::max(screen.left(), screenEnd - panel.width());
    const int lowest = std::max(screen.top(), screenBottom - panel.height());
    // From the owner's left first: its title strip's buttons are at its right.
    const std::array candidates{
        SideBySidePlaces{{ownerAtRight, owner.top()}, {screen.left(), top}},
        SideBySidePlaces{{ownerAtRight, owner.top()}, {screen.left(), lowest}},
        SideBySidePlaces{{screen.left(), owner.top()}, {panelAtRight, top}},
        SideBySidePlaces{{screen.left(), owner.top()}, {panelAtRight, lowest}},
    };
    // Tuples compare element by element, so covered commands decide and the covered owner area
    // only breaks a tie. If that is equal too, min_element keeps the earliest candidate, which
    // makes their order matter.
    const auto cost = [&](const SideBySidePlaces& places) {
        const QRect panelRect(places.panel, panel);
        return std::tuple(area(commands.translated(places.owner) & panelRect),
                          area(QRegion(QRect(places.owner, owner.size())) & panelRect));
    };
    return *std::min_element(candidates.begin(), candidates.end(),
                             [&](const auto& a, const auto& b) { return cost(a) < cost(b); });
}

}  // namespace

SideBySidePlaces sideBySide(const QRect& owner, QSize panel, const QRect& screen, const QRegion& commands)
{
    const int screenEnd = screen.left() + screen.width();
    // The outer max wins for a panel taller than the screen, which then starts at the screen's
    // top.
    const int top = std::max(screen.top(), std::min(owner.top(), screen.top() + screen.height() - panel.height()));
    const int roomRight = screenEnd - (owner.left() + owner.width());
    const int roomLeft = owner.left() - screen.left();
    if (roomRight >= panel.width())
        return {owner.topLeft(), {owner.left() + owner.width(), top}};
    if (roomLeft >= panel.width())
        return {owner.topLeft(), {owner.left() - panel.width(), top}};
    if (owner.width() + panel.width() <= screen.width()) {
        // The owner moves away from the side with more room until the panel fits there.
        if (roomRight >= roomLeft) {
            // On a screen 1000 wide from 0, an owner 300 wide at 200 has 500 free at its right. A
            // panel of 600 moves it to 1000 - 600 - 300 = 100 and itself starts at 400.
            const int ownerLeft = screenEnd - panel.width() - owner.width();
            return {{ownerLeft, owner.top()}, {ownerLeft + owner.width(), top}};
        }
        const int ownerLeft = screen.left() + panel.width();
        return {{ownerLeft, owner.top()}, {screen.left(), top}};
    }
    return overlapping(owner, panel, screen, commands, top);
}

}  // namespace velunor
