/*
 * Picks button captions: language 0 is English, any other Chinese, where style is ignored.
 */
#include "ui/controls/MessageBoxCaptions.h"

namespace velunor {

MessageBoxCaptions CaptionsFor(int style, int language)
{
    if (language != 0)
        return {"确定", "取消"};
    if (style == MB_YESNO)
        return {"Yes", "No"};
    return {"OK", "Cancel"};
}

}  // namespace velunor
