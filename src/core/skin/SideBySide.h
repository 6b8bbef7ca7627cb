#pragma once
// Where a panel docked beside its owner window goes, and where the owner goes with it, so that
// the panel covers none of the owner: right of the owner where the screen has room, else left
// of it; where neither side has room but the two fit the screen's width together, the owner
// steps aside (towards the roomier side's opposite) just far enough. Only a screen narrower than
// both together lets the panel overlap the owner, then from the owner's left, away from the
// title strip's buttons at its right.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace velunor {

struct SideBySidePlaces {
    QPoint owner;  // the owner's frame's top-left
    QPoint panel;
};

// owner: the owner's frame; screen: the available area of the screen the owner is on. The panel
// takes the owner's top, moved onto the screen where it would stick out below.
SideBySidePlaces sideBySide(const QRect& owner, QSize panel, const QRect& screen);

}  // namespace velunor
