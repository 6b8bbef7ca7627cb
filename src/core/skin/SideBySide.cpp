#include "core/skin/SideBySide.h"

#include <algorithm>

namespace velunor {

SideBySidePlaces sideBySide(const QRect& owner, QSize panel, const QRect& screen)
{
    const int screenEnd = screen.left() + screen.width();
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
            const int ownerLeft = screenEnd - panel.width() - owner.width();
            return {{ownerLeft, owner.top()}, {ownerLeft + owner.width(), top}};
        }
        const int ownerLeft = screen.left() + panel.width();
        return {{ownerLeft, owner.top()}, {screen.left(), top}};
    }
    // Too narrow for both: the owner keeps its right part, with its title buttons, in view.
    const int ownerLeft = std::max(screen.left(), screenEnd - owner.width());
    return {{ownerLeft, owner.top()}, {screen.left(), top}};
}

}  // namespace velunor
