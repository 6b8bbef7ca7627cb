#include "core/skin/MessageBoxCaptions.h"

namespace velunor {

MessageBoxCaptions captionsFor(int style, Language language)
{
    if (language == Language::Chinese)
        return {"确定", "取消"};
    if (style == MB_YESNO)
        return {"Yes", "No"};
    return {"OK", "Cancel"};
}

}  // namespace velunor
