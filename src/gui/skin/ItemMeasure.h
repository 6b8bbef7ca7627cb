#pragma once
// The size the owner-drawn lists answer when asked to measure an item, and when a list item's
// text needs the tip that shows it whole.

namespace velunor {

constexpr int kMeasuredItemWidth = 500;
constexpr int kMeasuredItemHeight = 16;

// Room kept free inside an item before its text counts as not fitting.
constexpr int kItemTipSlack = 6;

constexpr bool itemTextNeedsTip(int textWidth, int itemWidth)
{
    return textWidth > itemWidth - kItemTipSlack;
}

}  // namespace velunor
