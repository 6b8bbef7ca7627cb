// Main window: backgrounds, status label, the digit strip of the date and the weekday strip.
#include "MainWindowArt.h"

#include "Catalogue.h"
#include "Drawing.h"
#include "Fonts.h"
#include "Icons.h"
#include "Palette.h"
#include "Strip.h"

#include <QFontMetricsF>

namespace skingen {
namespace {

constexpr QSize kMainWindowSize(650, 630);
constexpr int kTitleHeight = 32;
// The cards share top and bottom. They span x 16 to 296 and 310 to 634, which leaves 16 pixels to
// the window's sides and bottom and 14 between them.
constexpr QRectF kSignalCard(16, 84, 280, 530);
constexpr QRectF kTimeCard(310, 84, 324, 530);

// The mark's 20 pixel box starts at y 6, which centres it in the 32 pixel bar. The text is centred
// over the full bar height, so both share a middle line.
void DrawMainTitle(QPainter& painter)
{
    DrawTitleBar(painter, kMainWindowSize.width(), kTitleHeight);
    DrawClockMark(painter, QRectF(12, 6, 20, 20));
    DrawText(painter, QRectF(40, 0, 200, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Velunor"), UiFont(16, QFont::Bold), palette::kText);
}

// The heading is drawn above the card, in the band between title bar and card. The rest is placed
// inside the card, around the space that kMainSignalArea reserves for the panel bitmaps.
void DrawSignalCard(QPainter& painter, Language language)
{
    DrawSignalWaves(painter, QRectF(24, 48, 24, 24), palette::kAccent);
    DrawText(painter, QRectF(54, 40, 240, 40), Qt::AlignLeft | Qt::AlignVCenter,
             Tr(language, "Calibration Zone", "校时区域"), UiFont(17, QFont::Bold), palette::kText);
    DrawCard(painter, kSignalCard, palette::kCard);
    // The hint runs from y 94 to 150, exactly where the thin frame starts (154 less 4). A third
    // line of text would have to fit in these 56 pixels.
    const QRectF hint(kSignalCard.left() + 16, kSignalCard.top() + 10, kSignalCard.width() - 32, 56);
    DrawText(painter, hint, Qt::AlignCenter | Qt::TextWordWrap,
             Tr(language, "Hold the watch face flat against the panel below and press Calibrate.",
                "请将手表表盘贴紧下方信号区，\n然后点击“校时”。"),
             UiFont(13), palette::kTextSoft);
    // A thin frame around the place of the signal panel.
    DrawFramedRect(painter, QRectF(kMainSignalArea).adjusted(-4, -4, 4, 4), 14, palette::kCardBorder);
    // The frame above ends at y 518 and the card at 614, so the footer's 526 to 602 keeps clear of
    // both.
    const QRectF footer(kSignalCard.left() + 16, 526, kSignalCard.width() - 32, 76);
    DrawInfoBulb(painter, QRectF(footer.center().x() - 9, footer.top() + 6, 18, 18), palette::kTextDim);
    DrawText(painter, footer.adjusted(0, 28, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
             Tr(language, "Keep the watch still until it beeps.", "听到提示音之前请勿移动手表。"),
             UiFont(12), palette::kTextDim);
}

// Only the card and its rule belong to the background. The rule at y 248 passes just above the
// Calibrate button, which starts at 264.
void DrawTimeCard(QPainter& painter)
{
    DrawCard(painter, kTimeCard, palette::kCard);
    // A rule between the digital time and the calibrate-and-clock part.
    DrawRule(painter, QRectF(kTimeCard.left() + 16, 248, kTimeCard.width() - 32, 1), palette::kCardHeaderRule);
}

// Later calls paint over earlier ones, so the window fill has to come first and the cards before
// anything placed on them.
QImage DrawMainBackground(Language language)
{
    QImage image = NewCanvas(kMainWindowSize, palette::kWindowBottom);
    QPainter painter(&image);
    BeginSmooth(painter);
    FillWindowBackground(painter, QRectF(QPointF(0, 0), QSizeF(kMainWindowSize)));
    DrawMainTitle(painter);
    DrawSignalCard(painter, language);
    DrawTimeCard(painter);
    return image;
}

// The status label: a pill in the header band with a state dot (grey for the computer's own time,
// the accent for network time).
QImage DrawStatusLabel()
{
    // The pill's corners show this piece of the background. The English picture serves the Chinese
    // frames too, since no text that depends on the language is drawn under the label.
    const QImage band = MainWindowBackground(Language::English).copy(ToDevice(kMainStatusLabel));
    const QSize frame = kMainStatusLabel.size();
    struct Look {
        const char* text;
        bool network;
    };
    // The order is the frame order of the strip: English at 0 and 1, Chinese at 2 and 3, with the
    // network look at the odd indices.
    const Look looks[] = {{"Computer Time", false}, {"Internet Time", true}, {"本机时间", false},
                          {"网络时间", true}};
    return MakeStrip(frame, 4, [&](int index) {
        // A fresh copy for each frame; painting detaches it, so the band stays clean for the next
        // one.
        QImage cell = band;
        QPainter painter(&cell);
        BeginSmooth(painter);
        // A radius of 12.5 on a height of 26 makes the ends almost half circles.
        DrawFramedRect(painter, QRectF(QPointF(0, 0), QSizeF(frame)), 12.5,
                       looks[index].network ? palette::kAccentDark : palette::kCardBorder,
                       looks[index].network ? QColor(34, 58, 70) : QColor(50, 52, 57));
        const QColor dot = looks[index].network ? palette::kAccentLight : palette::kTextDim;
        painter.setPen(Qt::NoPen);
        // The same colour at alpha 60 makes a soft halo of radius 6 behind the solid dot of radius
        // 3.5.
        painter.setBrush(QColor(dot.red(), dot.green(), dot.blue(), 60));
        painter.drawEllipse(QPointF(14, 13), 6, 6);
        painter.setBrush(dot);
        painter.drawEllipse(QPointF(14, 13), 3.5, 3.5);
        // The text keeps clear of the pill's rim: the face steps down until it fits with room.
        const QString text = QString::fromUtf8(looks[index].text);
        // The room runs from x 24 to 104: 4 pixels past the halo, which ends at 20, and 10 short
        // of the right edge.
        const QRectF room(24, 0, frame.width() - 34, frame.height());
        QFont font = UiFont(12, QFont::DemiBold);
        // The loop stops at 9 pixels even if the text is still too wide. It needs a font sized in
        // pixels, because pixelSize() is -1 for one sized in points and the loop would then not
        // run.
        while (font.pixelSize() > 9 && QFontMetricsF(FontForText(font, text)).horizontalAdvance(text) > room.width())
            font.setPixelSize(font.pixelSize() - 1);
        DrawText(painter, room, Qt::AlignCenter, text, font, palette::kText);
        return cell;
    });
}

// Glyph colour of the date digits and the Chinese weekday, close to the time text's (240, 240, 240).
const QColor kDigitInk(226, 228, 232);

// Digit n fills the 14 pixels from x 14 n, so 7 covers 98 to 112. The ten digits end at 140, where
// the wider cell of the dash begins.
QImage DrawDigitStrip()
{
    QImage strip = NewCanvas(QSize(160, 20), palette::kStripBackground);
    QPainter painter(&strip);
    BeginSmooth(painter);
    const QFont font = UiFont(20);
    for (int digit = 0; digit < 10; ++digit) {
        DrawText(painter, QRectF(digit * 14, 0, 14, 20), Qt::AlignCenter, QString::number(digit), font,
                 kDigitInk);
    }
    // The dash: the window copies 20 pixels from x 140 and advances by 19, so keep it inside.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDigitInk);
    // The dash covers x 146 to 154, the middle of the copied 140 to 160. The next character starts
    // at 159 of that range, so the overlap of one pixel never touches the dash.
    painter.drawRoundedRect(QRectF(146, 9, 8, 2), 1, 1);
    return strip;
}

// Sunday is cell 0 and each day takes 100 pixels, so index 3, Wednesday, covers x 300 to 400.
// Changing the order of the names changes which day a cell shows.
QImage DrawWeekdayStrip()
{
    QImage strip = NewCanvas(QSize(700, 22), palette::kStripBackground);
    QPainter painter(&strip);
    BeginSmooth(painter);
    const char* names[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    for (int day = 0; day < 7; ++day) {
        DrawText(painter, QRectF(day * 100, 0, 100, 22), Qt::AlignCenter, QString::fromUtf8(names[day]),
                 UiFont(18, QFont::Light), kDigitInk);
    }
    return strip;
}

}  // namespace

QImage MainWindowBackground(Language language)
{
    // Drawn once per language: the pictures that sit on it sample it too.
    static const QImage english = DrawMainBackground(Language::English);
    // The first call draws both languages, whichever is asked for, and later calls return the same
    // pictures. Whatever the drawing depends on must therefore be settled before that call.
    // DrawMainBackground must not call back into this function, as entering a static's
    // initialisation again is undefined.
    static const QImage chinese = DrawMainBackground(Language::Chinese);
    return language == Language::Chinese ? chinese : english;
}

// The point is in the 650 x 630 layout and must lie inside it; ToDevice turns it into the image
// pixel that pixelColor expects.
QColor MainBackgroundColourAt(QPoint point)
{
    return MainWindowBackground(Language::English).pixelColor(ToDevice(point));
}

// StatusLabel counts as four frames of 114. The digits and weekdays count as one picture each, so
// their inner cell widths, 14 and 20 or 100, are known only to the drawing functions and to the
// code that cuts them.
void AddMainWindowArt(Catalogue& catalogue)
{
    catalogue.push_back({129, "MainBackgroundEnglish", {650, 630}, 1, 143, "main window, English", [] { return MainWindowBackground(Language::English); }});
    catalogue.push_back({143, "MainBackgroundChinese", {650, 630}, 1, 129, "main window, Chinese", [] { return MainWindowBackground(Language::Chinese); }});
    catalogue.push_back({213, "StatusLabel", {456, 26}, 4, 0, "status label, 4 x 114 x 26", DrawStatusLabel});
    catalogue.push_back({162, "DateDigits", {160, 20}, 1, 0, "date digits and dash", DrawDigitStrip});
    catalogue.push_back({151, "ChineseWeekdays", {700, 22}, 1, 0, "Chinese weekdays, 7 x 100", DrawWeekdayStrip});
}

}  // namespace skingen
