/*
 * Paints a dialog's body and title strip at whatever size it is given, and supplies the font and
 * the style sheet that make the controls on it match. The painting goes from back to front: body,
 * strip, rule, title. Nothing is kept between calls.
 */
#include "gui/skin/DialogFace.h"

#include "core/skin/SkinPalette.h"

#include <QLinearGradient>
#include <QPainter>

namespace velunor {
namespace {

constexpr int kTitleLeft = 16;
constexpr int kTitleRight = 48;  // the close cross sits there

}  // namespace

QFont dialogFaceFont(int pixelSize, QFont::Weight weight)
{
    QFont font;
    // Qt tries the families in order, so a glyph the first one lacks is taken from the second.
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("黑体")});
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

void paintDialogFace(QPainter& painter, QSize size, const QString& title)
{
    painter.fillRect(QRect(QPoint(0, 0), size), palette::kBody);
    QLinearGradient strip(0, 0, 0, kDialogFaceTitleHeight);
    strip.setColorAt(0, palette::kTitleTop);
    strip.setColorAt(1, palette::kTitleBottom);
    painter.fillRect(QRect(0, 0, size.width(), kDialogFaceTitleHeight), strip);
    // Painted after the gradient, or the strip would cover it: with a height of 32 it fills row
    // 31, the strip's last.
    painter.fillRect(QRect(0, kDialogFaceTitleHeight - 1, size.width(), 1), palette::kTitleRule);
    painter.setFont(dialogFaceFont(15, QFont::Bold));
    painter.setPen(palette::kText);
    // A dialog 400 wide gets a box that starts at 16 and is 400 - 16 - 48 = 336 wide, so a long
    // title ends at 352.
    const QRect titleBox(kTitleLeft, 0, size.width() - kTitleLeft - kTitleRight, kDialogFaceTitleHeight);
    // The metrics are those of the font set on the painter above; measuring before setFont would
    // cut the title at the wrong place.
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(title, Qt::ElideRight, titleBox.width()));
}

QString dialogFaceStyleSheet()
{
    // The order of the rules matters. With equally specific selectors the later one wins, so the
    // :default background would hide the :pressed one; the more specific :default:pressed rule
    // restores a pressed look. :focus stands last so that its border replaces those of hover,
    // pressed and default.
    return QStringLiteral(
        "QLabel { color: rgb(236, 236, 236); }"
        "QLabel#hintLabel { color: rgb(240, 128, 116); }"
        "QLineEdit { color: rgb(236, 236, 236); background: rgb(24, 25, 29); border: 1px solid rgb(70, 74, 81);"
        "  border-radius: 4px; padding: 2px 6px; selection-background-color: rgb(30, 118, 156); }"
        "QLineEdit:focus { border-color: rgb(51, 166, 209); }"
        "QCheckBox { color: rgb(236, 236, 236); spacing: 8px; }"
        "QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid rgb(100, 105, 114);"
        "  border-radius: 3px; background: rgb(24, 25, 29); }"
        "QCheckBox::indicator:checked { background: rgb(51, 166, 209); border-color: rgb(96, 190, 226);"
        "  image: none; }"
        "QCheckBox:focus { outline: none; }"
        "QPushButton { color: rgb(236, 236, 236); border: 1px solid rgb(100, 105, 114); border-radius: 7px;"
        "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(86, 90, 98), stop:1 rgb(64, 67, 74));"
        "  font-weight: bold; min-height: 31px; }"
        "QPushButton:hover { border-color: rgb(96, 190, 226); }"
        "QPushButton:pressed { background: rgb(40, 42, 47); border-color: rgb(30, 118, 156); }"
        "QPushButton:default { color: rgb(248, 250, 252); border-color: rgb(30, 112, 148);"
        "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(64, 178, 220), stop:1 rgb(38, 138, 180)); }"
        "QPushButton:default:pressed { background: rgb(26, 104, 138); }"
        "QPushButton:focus { border: 2px solid rgb(96, 190, 226); }");
}

}  // namespace velunor
