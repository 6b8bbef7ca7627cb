#pragma once
// The skin's colours for an open drop-down list and its item tip: the dark well of the lists,
// light text, the chosen row in the accent.
#include "core/skin/SkinPalette.h"

#include <QColor>

namespace velunor::dropDownColours {

inline const QColor kRow = palette::kWell;
inline const QColor kRowText = palette::kText;
inline const QColor kHighlight(38, 138, 180);
inline const QColor kHighlightText(248, 250, 252);
inline const QColor kBorder = palette::kWellBorder;

}  // namespace velunor::dropDownColours
