/*
 * Picks the caption pair by language first and by style second, so Chinese uses one pair for every
 * style.
 */
#include "core/skin/MessageBoxCaptions.h"

namespace velunor {

MessageBoxCaptions captionsFor(MessageButtons buttons, Language language)
{
    if (language == Language::Chinese)
        return {"确定", "取消"};
    if (buttons == MessageButtons::YesNo)
        return {"Yes", "No"};
    return {"OK", "Cancel"};
}

}  // namespace velunor
