#pragma once
// Which frame of the twelve-frame tab strip a tab shows: for tab 0 to 3 in turn, its normal,
// hover and selected look.

namespace velunor {

enum class TabLook { Normal = 0, Hover = 1, selected = 2 };

constexpr int kSkinnedTabCount = 4;  // tabs from the fifth on are not painted
constexpr int kTabStripFrames = kSkinnedTabCount * 3;

// The selected look wins over hover.
TabLook tabLookFor(bool selected, bool hovered);
// -1 for a tab that has no frame.
int tabFrameIndex(int tab, TabLook look);

}  // namespace velunor
