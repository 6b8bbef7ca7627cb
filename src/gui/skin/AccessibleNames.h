#pragma once
// Names for assistive technology from the captions: the words a control's picture carries, or the
// name a wordless control goes by, in the window's language.
#include "core/skin/Captions.h"

#include <initializer_list>

class QWidget;

namespace velunor {

struct CaptionedControl {
    QWidget* control;
    Caption caption;
};

void nameByCaptions(std::initializer_list<CaptionedControl> controls, Language language);

}  // namespace velunor
