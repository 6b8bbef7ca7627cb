#pragma once
// Where a panel docked beside its owner window goes, and where the owner goes with it, so that
// the panel covers none of the owner: right of the owner where the screen has room, else left
// of it; where neither side has room but the two fit the screen's width together, the owner
// steps aside (towards the roomier side's opposite) just far enough. On a screen too narrow for
// both side by side, the panel goes below the owner where the screen is tall enough for both;
// else it overlaps the owner from one side of the screen, where it covers the least of the
// owner's commands (none, wherever that can be), and then the least of the owner.
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

namespace velunor {

struct SideBySidePlaces {
    QPoint owner;  // the owner's frame's top-left
    QPoint panel;
};

// owner: the owner's frame; screen: the available area of the screen the owner is on; commands:
// where the owner's buttons are, from its frame's top-left. The panel takes the owner's top,
// moved onto the screen where it would stick out below.
SideBySidePlaces sideBySide(const QRect& owner, QSize panel, const QRect& screen, const QRegion& commands);

}  // namespace velunor
