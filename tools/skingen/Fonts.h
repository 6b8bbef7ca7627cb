#pragma once
// Fonts of the artwork: Latin text in Liberation Sans, Chinese in Noto Sans CJK SC (both Debian
// packages), chosen per glyph so that mixed texts such as "NTP服务器" come out right.
#include <QFont>

namespace skingen {

QFont UiFont(qreal pixelSize, QFont::Weight weight = QFont::Normal);

// `font` made to lead with the Chinese face when `text` holds Chinese, so that the line's metrics
// (and with them its vertical centre) are those of the glyphs actually drawn.
QFont FontForText(const QFont& font, const QString& text);

}  // namespace skingen
