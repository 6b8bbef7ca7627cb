#pragma once
// Fonts of the artwork: Latin text in Liberation Sans, Chinese in Noto Sans CJK SC (both Debian
// packages), chosen per glyph so that mixed texts such as "NTP服务器" come out right.
#include <QFont>

namespace skingen {

QFont UiFont(qreal pixelSize, QFont::Weight weight = QFont::Normal);

}  // namespace skingen
