// The settings pages: time zone, NTP servers, language and hand adjustment. Each is a world map
// in dots on the dialog's body colour, with labels placed beside the controls the page puts there.
#include "PageArt.h"

#include "Catalogue.h"
#include "Drawing.h"
#include "Fonts.h"
#include "Palette.h"
#include "WorldMap.h"

namespace skingen {
namespace {

// The common ground of the pages. Each page opens a new painter on the returned image, so it has
// to call BeginSmooth again before it adds labels or wells.
QImage PageCanvas()
{
    QImage image = NewCanvas(kPageSize, palette::kBody);
    QPainter painter(&image);
    BeginSmooth(painter);
    DrawDottedWorldMap(painter, QRectF(10, 4, 420, 186), 5, 1.3, palette::kMapDot);
    return image;
}

// Callers pass only the horizontal part of the alignment; the vertical centring is added here.
// Giving the label the control's own top and height therefore lines the two up.
void DrawLabel(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const QString& text)
{
    DrawText(painter, rect, alignment | Qt::AlignVCenter, text, UiFont(15, QFont::DemiBold), palette::kTextSoft);
}

// The label ends at x 108, 10 pixels before the combo box, and shares its top and height.
QImage DrawTimeZonePage(Language language)
{
    QImage image = PageCanvas();
    QPainter painter(&image);
    BeginSmooth(painter);
    // Combo box at (118, 35) 209 x 32; check box at (345, 42) 16 x 17.
    DrawLabel(painter, QRectF(8, 35, 100, 32), Qt::AlignRight, Tr(language, "Timezone", "时区"));
    // The check box ends at x 361, so the text starts 7 pixels after it. The label's middle is y
    // 51, against 50.5 for the box.
    DrawLabel(painter, QRectF(368, 35, 70, 32), Qt::AlignLeft, Tr(language, "DST", "夏令时"));
    return image;
}

// Same layout as the time zone page, with the label ending at x 130, again 10 pixels before its
// combo box.
QImage DrawLanguagePage(Language language)
{
    QImage image = PageCanvas();
    QPainter painter(&image);
    BeginSmooth(painter);
    // Combo box at (140, 35) 206 x 32.
    DrawLabel(painter, QRectF(8, 35, 122, 32), Qt::AlignRight, Tr(language, "Language", "语言"));
    return image;
}

// Nothing here depends on the language, so one picture serves both. The well reaches 5 pixels
// beyond the list on each side: 167 + 10 = 177 and 145 + 10 = 155.
QImage DrawServerPage()
{
    QImage image = PageCanvas();
    QPainter painter(&image);
    BeginSmooth(painter);
    // The list sits at (38, 16), 167 x 145, inside this frame.
    DrawWell(painter, QRectF(33, 11, 177, 155), 7);
    return image;
}

QImage DrawHandPage(Language language)
{
    QImage image = PageCanvas();
    QPainter painter(&image);
    BeginSmooth(painter);
    // The three fields: (260, 70) to (295, 100), (305, 70) to (340, 100), (350, 70) to (385, 100).
    DrawLabel(painter, QRectF(250, 36, 145, 28), Qt::AlignHCenter, Tr(language, "Watch Time", "手表时间"));
    // Each well surrounds its field by 1 pixel at the sides and 2 above and below: the first
    // covers (259, 68) to (296, 102) around (260, 70) to (295, 100).
    for (int left : {260, 305, 350})
        DrawWell(painter, QRectF(left - 1, 68, 37, 34), 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kAccentLight);
    // The colons stand midway in the gaps between fields, 295 to 305 and 340 to 350. Their dots
    // lie 6 pixels above and below y 85, the middle of the fields.
    for (qreal x : {300.0, 345.0}) {
        painter.drawEllipse(QPointF(x, 79), 1.8, 1.8);
        painter.drawEllipse(QPointF(x, 91), 1.8, 1.8);
    }
    return image;
}

}  // namespace

// Draws the page anew at each call, unlike MainWindowBackground, which keeps its pictures.
QImage HandPageBackground(Language language)
{
    return DrawHandPage(language);
}

// The sizes repeat kPageSize as literals and must change with it. ServerPage has 0 as its partner
// because both languages share it.
void AddSettingsPageArt(Catalogue& catalogue)
{
    catalogue.push_back({197, "TimeZonePageChinese", {440, 194}, 1, 198, "time zone page, Chinese", [] { return DrawTimeZonePage(Language::Chinese); }});
    catalogue.push_back({198, "TimeZonePageEnglish", {440, 194}, 1, 197, "time zone page, English", [] { return DrawTimeZonePage(Language::English); }});
    catalogue.push_back({192, "LanguagePageChinese", {440, 194}, 1, 195, "language page, Chinese", [] { return DrawLanguagePage(Language::Chinese); }});
    catalogue.push_back({195, "LanguagePageEnglish", {440, 194}, 1, 192, "language page, English", [] { return DrawLanguagePage(Language::English); }});
    catalogue.push_back({196, "ServerPage", {440, 194}, 1, 0, "NTP server page", DrawServerPage});
    catalogue.push_back({222, "HandPageEnglish", {440, 194}, 1, 221, "hand page, English", [] { return HandPageBackground(Language::English); }});
    catalogue.push_back({221, "HandPageChinese", {440, 194}, 1, 222, "hand page, Chinese", [] { return HandPageBackground(Language::Chinese); }});
}

}  // namespace skingen
