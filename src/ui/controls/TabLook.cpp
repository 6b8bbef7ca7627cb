/*
 * Chooses a tab's look, selection outranking hover, and maps it to a skin frame, three per tab, or
 * -1 out of range.
 */
#include "ui/controls/TabLook.h"

namespace velunor {

TabLook TabLookFor(bool selected, bool hovered)
{
    if (selected)
        return TabLook::Selected;
    return hovered ? TabLook::Hover : TabLook::Normal;
}

int TabFrameIndex(int tab, TabLook look)
{
    if (tab < 0 || tab >= kSkinnedTabCount)
        return -1;
    return tab * 3 + int(look);
}

}  // namespace velunor
