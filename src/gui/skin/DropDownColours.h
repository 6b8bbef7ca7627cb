#pragma once
// The skin's colours for an open drop-down list and its item tip: the dark well of the lists,
// light text, the chosen row in the accent.
#include <QColor>

namespace velunor::dropDownColours {

inline const QColor kRow(24, 25, 29);
inline const QColor kRowText(236, 236, 236);
inline const QColor kHighlight(38, 138, 180);
inline const QColor kHighlightText(248, 250, 252);
inline const QColor kBorder(70, 74, 81);

}  // namespace velunor::dropDownColours
