/*
 * Turns a tab's state into a look and then a strip frame: tab 2 under the mouse gives 2 * 3 + 1 =
 * 7.
 */
#include "core/skin/TabLook.h"

namespace velunor {

TabLook tabLookFor(bool selected, bool hovered)
{
    if (selected)
        return TabLook::selected;
    return hovered ? TabLook::Hover : TabLook::Normal;
}

int tabFrameIndex(int tab, TabLook look)
{
    if (tab < 0 || tab >= kSkinnedTabCount)
        return -1;
    return tab * 3 + int(look);
}

}  // namespace velunor
