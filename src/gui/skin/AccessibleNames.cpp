/*
 * Gives each listed control the accessible name its caption has in the language; no pointer may be
 * null.
 */
#include "gui/skin/AccessibleNames.h"

#include <QWidget>

namespace velunor {

void nameByCaptions(std::initializer_list<CaptionedControl> controls, Language language)
{
    for (const CaptionedControl& named : controls)
        named.control->setAccessibleName(captionText(named.caption, language));
}

}  // namespace velunor
