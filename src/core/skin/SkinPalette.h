#pragma once
// The one palette every skin is drawn from, so that all windows read as one product: the skin
// generator paints the bitmaps with it, the program the few surfaces it draws at run time.
#include <QColor>

namespace velunor::palette {

// Colour keys: pixels of exactly these colours are left out when a control copies its skin.
inline const QColor kKeyRed(255, 0, 0);
inline const QColor kKeyComboFace(255, 69, 0);
inline const QColor kKeyBlack(0, 0, 0);
inline const QColor kKeyWhite(255, 255, 255);
// The analog clock copies its buffer with pure blue as the key, so no dial may contain it.
inline const QColor kClockKeyBlue(0, 0, 255);
// Background of the digit and weekday strips; the main window copies them with it as the key.
inline const QColor kStripBackground(60, 60, 60);

// Window surfaces.
inline const QColor kWindowTop(40, 42, 47);
inline const QColor kWindowBottom(27, 28, 32);
inline const QColor kTitleTop(52, 55, 61);
inline const QColor kTitleBottom(40, 42, 47);
inline const QColor kTitleRule(66, 70, 77);
inline const QColor kCard(60, 61, 64);
inline const QColor kCardBorder(78, 81, 87);
inline const QColor kCardHeaderRule(74, 77, 83);
// Dialog bodies and settings pages share one flat colour so that pages sit seamlessly in dialogs.
inline const QColor kBody(35, 37, 42);
inline const QColor kTabRow(27, 28, 32);
inline const QColor kMapDot(54, 58, 66);
inline const QColor kWell(24, 25, 29);
inline const QColor kWellBorder(70, 74, 81);

// Text.
inline const QColor kText(236, 236, 236);
inline const QColor kTextSoft(196, 199, 204);
inline const QColor kTextDim(140, 144, 150);
inline const QColor kTextDisabled(104, 106, 110);
// Captions drawn on the skinned buttons and drop-down boxes, and the time readout's text.
inline const QColor kControlText(240, 240, 240);
inline const QColor kControlTextDisabled(128, 128, 128);

// The accent is the second hand's blue.
inline const QColor kAccent(51, 166, 209);
inline const QColor kAccentLight(96, 190, 226);
inline const QColor kAccentDark(30, 118, 156);
inline const QColor kWarning(232, 168, 56);
inline const QColor kAlarm(214, 74, 66);

}  // namespace velunor::palette
