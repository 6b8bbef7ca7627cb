/*
 * Builds the artwork's fonts: UiFont names the Latin face first and the Chinese one second, and
 * FontForText swaps that order for texts that hold Chinese.
 */
#include "Fonts.h"

#include <QString>
#include <QStringList>

namespace skingen {

QFont UiFont(qreal pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

namespace {

bool HasChinese(const QString& text)
{
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        // The first range runs from the ideographic space through the unified ideographs, the
        // second holds full-width forms. In "NTP服务器" the loop passes N, T and P and stops at 服
        // (0x670d).
        if ((code >= 0x3000 && code <= 0x9fff) || (code >= 0xff00 && code <= 0xffef))
            return true;
    }
    return false;
}

}  // namespace

QFont FontForText(const QFont& font, const QString& text)
{
    if (!HasChinese(text))
        return font;
    QFont chinese = font;
    chinese.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Liberation Sans")});
    return chinese;
}

}  // namespace skingen
