#pragma once
// The main window's background, shared with the pictures that sit on it and must blend into it.
#include "Language.h"

#include <QColor>
#include <QImage>
#include <QRect>

namespace skingen {

// Places in the 650 x 630 main window where other bitmaps are shown.
inline constexpr QRect kMainStatusLabel(326, 46, 114, 26);
inline constexpr QRect kMainSignalArea(32, 154, 248, 360);
inline constexpr QRect kMainClock(360, 350, 228, 228);
inline constexpr QRect kMainCalibrateButton(322, 264, 151, 50);
inline constexpr QRect kMainUpdateButton(537, 37, 89, 39);
inline constexpr QRect kMainProgressBar(353, 95, 245, 13);
inline constexpr QRect kMainTitleButtons(537, 5, 100, 21);

QImage MainWindowBackground(Language language);

// The colour of the background at `point`, the same in both languages where controls sit.
QColor MainBackgroundColourAt(QPoint point);

}  // namespace skingen
