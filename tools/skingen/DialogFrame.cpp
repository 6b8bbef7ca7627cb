/*
 * Builds the parts dialogs have in common: the canvas with its title bar, and button strips whose
 * host colour is the canvas's own body colour, so that their smooth edges blend into it.
 */
#include "DialogFrame.h"

#include "Drawing.h"
#include "Fonts.h"
#include "Palette.h"

namespace skingen {

QImage DialogCanvas(QSize size, int titleHeight, const QString& title, const IconDrawer& icon)
{
    QImage image = NewCanvas(size, palette::kBody);
    QPainter painter(&image);
    BeginSmooth(painter);
    DrawTitleBar(painter, size.width(), titleHeight);
    const qreal iconSize = 18;
    // Centres the icon in the bar: 7 from the top at a height of 32.
    const qreal iconTop = (titleHeight - iconSize) / 2;
    icon(painter, QRectF(11, iconTop, iconSize, iconSize), palette::kAccentLight);
    DrawText(painter, QRectF(36, 0, size.width() - 120, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title,
             UiFont(15, QFont::Bold), palette::kText);
    return image;
}

QImage DialogButtonStrip(const QString& text, ButtonTone tone)
{
    // Without an icon the text alone is centred.
    const ButtonLabel label{text, UiFont(15, QFont::Bold), {}, 0};
    return ButtonStrip(kDialogButtonFrame, palette::kBody, palette::kKeyRed, tone, label, 7);
}

}  // namespace skingen
