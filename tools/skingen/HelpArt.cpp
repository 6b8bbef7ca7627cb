// The help panel: the calibration steps as one illustrated picture.
#include "Catalogue.h"
#include "DialogFrame.h"
#include "Drawing.h"
#include "Fonts.h"
#include "Icons.h"
#include "Language.h"
#include "Palette.h"

#include <QRadialGradient>
#include <QtMath>

namespace skingen {
namespace {

constexpr QSize kHelpSize(593, 630);
// The first step card starts at y 56, 16 pixels below this height; a taller title bar means moving
// the cards and the note in DrawHelp.
constexpr int kHelpTitleHeight = 40;
const QColor kStepCard(44, 46, 51);

// A wrist watch seen from the front: strap, case, dark face with two hands, crown on the right.
void DrawWatch(QPainter& painter, QPointF centre, qreal radius)
{
    // Every measure is a share of `radius`, so the watch scales as a whole. The parts are painted
    // from back to front: the case has to come after the strap and the crown to cover the strap's
    // middle and the crown's inner end.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 73, 80));
    // The strap reaches 1.75 radii above and below the centre. At radius 36 that is 63 pixels each
    // way, which decides how much height an illustration needs.
    painter.drawRoundedRect(QRectF(centre.x() - radius * 0.62, centre.y() - radius * 1.75, radius * 1.24, radius * 3.5),
                            radius * 0.25, radius * 0.25);
    painter.setBrush(QColor(150, 154, 162));
    painter.drawRoundedRect(QRectF(centre.x() + radius * 0.9, centre.y() - radius * 0.16, radius * 0.28, radius * 0.32),
                            radius * 0.06, radius * 0.06);
    // The gradient's centre lies up and to the left of the case's, so the metal looks lit from
    // there.
    QRadialGradient metal(centre - QPointF(radius * 0.4, radius * 0.4), radius * 1.6);
    metal.setColorAt(0, QColor(214, 218, 224));
    metal.setColorAt(1, QColor(104, 108, 116));
    painter.setBrush(metal);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(QColor(22, 23, 27));
    // The dark face leaves a metal ring 0.16 of the radius wide around it.
    painter.drawEllipse(centre, radius * 0.84, radius * 0.84);
    painter.setPen(QPen(QColor(220, 222, 226), radius * 0.08, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(0, -radius * 0.6));
    painter.drawLine(centre, centre + QPointF(radius * 0.4, radius * 0.14));
    painter.setPen(QPen(palette::kAccentLight, radius * 0.04, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(-radius * 0.45, radius * 0.5));
    painter.restore();
}

void IllustrateSetMode(QPainter& painter, const QRectF& box)
{
    // Moved left of the middle to make room for the arrow, whose tail ends 86 pixels to the right
    // of the watch's centre.
    const QPointF centre = box.center() - QPointF(10, 0);
    DrawWatch(painter, centre, 36);
    // A finger press on the crown.
    painter.save();
    painter.setPen(QPen(palette::kAccentLight, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The drawn crown ends 1.18 radii from the centre, about 42 pixels at radius 36. The arrow's
    // tip lies at 58, so it points at the crown without touching it.
    const QPointF crown = centre + QPointF(50, 0);
    painter.drawLine(crown + QPointF(36, 0), crown + QPointF(8, 0));
    painter.drawLine(crown + QPointF(8, 0), crown + QPointF(16, -8));
    painter.drawLine(crown + QPointF(8, 0), crown + QPointF(16, 8));
    painter.restore();
}

void IllustrateHoldToScreen(QPainter& painter, const QRectF& box)
{
    painter.save();
    const QRectF screen(box.left() + 14, box.top() + 14, 110, 84);
    painter.setPen(QPen(QColor(110, 114, 122), 2));
    painter.setBrush(QColor(24, 25, 29));
    painter.drawRoundedRect(screen, 6, 6);
    // The screen's outline is two pixels wide and centred on its edge, so the stand begins one
    // pixel below the edge, just where the outline ends.
    painter.fillRect(QRectF(screen.center().x() - 14, screen.bottom() + 1, 28, 10), QColor(90, 94, 102));
    painter.fillRect(QRectF(screen.center().x() - 28, screen.bottom() + 10, 56, 4), QColor(90, 94, 102));
    // The flashing area: white, with rays.
    const QRectF flash(screen.left() + 12, screen.top() + 12, 36, 58);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 250, 250));
    painter.drawRoundedRect(flash, 4, 4);
    painter.setPen(QPen(QColor(250, 236, 170), 2, Qt::SolidLine, Qt::RoundCap));
    // Five rays fan out to the right, towards the watch, at -0.7 to 0.7 radians. They start 30
    // pixels from the middle of the flashing area, which is 18 pixels from its right edge, and are
    // 8 long.
    for (int ray = -2; ray <= 2; ++ray) {
        const qreal angle = ray * 0.35;
        const QPointF from = flash.center() + QPointF(30 * qCos(angle), 30 * qSin(angle));
        painter.drawLine(from, from + QPointF(8 * qCos(angle), 8 * qSin(angle)));
    }
    painter.restore();
    // Painted last so that the watch stands in front of the screen: its case starts at 108 pixels
    // from the box's left, while the screen reaches to 124.
    DrawWatch(painter, QPointF(box.left() + 132, box.top() + 62), 24);
}

void IllustrateBeep(QPainter& painter, const QRectF& box)
{
    const QPointF centre = box.center() - QPointF(22, 0);
    DrawWatch(painter, centre, 34);
    // The waves start from a dot 0.22 of the way across this box, about 43 pixels from the watch's
    // centre and so just outside the crown, which ends at 40.
    DrawSignalWaves(painter, QRectF(centre.x() + 30, centre.y() - 30, 60, 60), palette::kAccentLight);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(74, 176, 106));
    // The badge sits on the lower right rim of the case, about 37 pixels from the centre of a
    // watch of radius 34, and must be painted after the watch.
    const QPointF badge = centre + QPointF(26, 26);
    painter.drawEllipse(badge, 13, 13);
    painter.restore();
    DrawCheckMark(painter, QRectF(badge.x() - 10, badge.y() - 10, 20, 20), QColor(250, 250, 250), 3);
}

struct Step {
    const char* english;
    const char* chinese;
    // Draws the step's picture into the given box; the functions place their shapes with fixed 1x
    // offsets, so the box has to keep about the size that DrawStep gives it.
    void (*illustrate)(QPainter&, const QRectF&);
};

void DrawStep(QPainter& painter, const QRectF& card, int number, const Step& step, Language language)
{
    DrawCard(painter, card, kStepCard, 10);
    // On a card of 553 x 146 the picture is 176 x 126 and ends 192 pixels from the left; the text
    // column starts at 210 and is 323 wide.
    const QRectF picture(card.left() + 16, card.top() + 10, 176, card.height() - 20);
    step.illustrate(painter, picture);
    const QRectF text(card.left() + 210, card.top() + 14, card.width() - 230, card.height() - 28);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kAccent);
    // The disc spans 28 pixels from text.top() + 2, the same square in which the number is centred
    // next.
    painter.drawEllipse(QPointF(text.left() + 14, text.top() + 16), 14, 14);
    painter.restore();
    DrawText(painter, QRectF(text.left(), text.top() + 2, 28, 28), Qt::AlignCenter, QString::number(number),
             UiFont(16, QFont::Bold), QColor(250, 250, 250));
    // Picks the numeral by position, so step 2 gives 第二步. The string covers steps 1 to 3; a
    // further step needs its numeral added here.
    const QString heading = language == Language::Chinese ? QString::fromUtf8("第%1步").arg(QString::fromUtf8("一二三").mid(number - 1, 1))
                                                          : QStringLiteral("Step %1").arg(number);
    DrawText(painter, QRectF(text.left() + 38, text.top(), text.width() - 38, 32), Qt::AlignLeft | Qt::AlignVCenter,
             heading, UiFont(15, QFont::Bold), palette::kAccentLight);
    DrawText(painter, text.adjusted(0, 44, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             Tr(language, step.english, step.chinese), UiFont(language == Language::Chinese ? 17 : 16),
             palette::kText);
}

QImage DrawHelp(Language language)
{
    QImage image = DialogCanvas(kHelpSize, kHelpTitleHeight, Tr(language, "Help", "帮助"), DrawQuestionMark);
    QPainter painter(&image);
    BeginSmooth(painter);
    const Step steps[] = {
        {"Set the watch to calibration mode.", "将手表设置为校准模式。", IllustrateSetMode},
        {"Hold the watch in front of the flashing area of the screen.", "将手表对准屏幕上闪烁的区域。",
         IllustrateHoldToScreen},
        {"After the beep, the watch is calibrated.", "听到提示音后，手表即校准完成。", IllustrateBeep},
    };
    // The cards start at y 56, 214 and 372 with 12 pixels between them. The last ends at 518, 14
    // above the note, so a fourth card would not fit without a new layout.
    for (int index = 0; index < 3; ++index)
        DrawStep(painter, QRectF(20, 56 + index * 158, 553, 146), index + 1, steps[index], language);
    const QRectF note(20, 532, 553, 52);
    DrawFramedRect(painter, note, 10, palette::kAccentDark, QColor(30, 48, 58));
    // The bulb ends 36 pixels from the note's left edge and the text starts at 48.
    DrawInfoBulb(painter, QRectF(note.left() + 16, note.center().y() - 10, 20, 20), palette::kAccentLight);
    DrawText(painter, note.adjusted(48, 0, -16, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
             Tr(language, "For best precision, calibrate the watch three to four times a year.",
                "为获得最佳精度，建议每年校准手表三到四次。"),
             UiFont(14), palette::kTextSoft);
    return image;
}

}  // namespace

void AddHelpArt(Catalogue& catalogue)
{
    catalogue.push_back({210, "HelpEnglish", {593, 630}, 1, 209, "help, English", [] { return DrawHelp(Language::English); }});
    catalogue.push_back({209, "HelpChinese", {593, 630}, 1, 210, "help, Chinese", [] { return DrawHelp(Language::Chinese); }});
}

}  // namespace skingen
