// The welcome dialog of the first start.
#include "Catalogue.h"
#include "DialogFrame.h"
#include "Drawing.h"
#include "Fonts.h"
#include "Icons.h"
#include "Language.h"
#include "Palette.h"
#include "WorldMap.h"

namespace skingen {
namespace {

// Fits the clock mark to the icon argument of DialogCanvas; the mark takes no colour, so the one
// passed in is ignored.
void TitleMark(QPainter& painter, const QRectF& box, const QColor&)
{
    DrawClockMark(painter, box);
}

// Adds the vertical centring, so a label given its control's top and height lines up with it.
void DrawLabel(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const QString& text, qreal size)
{
    DrawText(painter, rect, alignment | Qt::AlignVCenter, text, UiFont(size, QFont::DemiBold), palette::kTextSoft);
}

QImage DrawWelcome(Language language)
{
    QImage image = DialogCanvas(kDialogSize, kDialogTitleHeight, Tr(language, "Welcome Screen", "欢迎窗口"), TitleMark);
    QPainter painter(&image);
    BeginSmooth(painter);
    // Drawn before the texts so that the dots lie behind them. The map reaches down to y 222, past
    // the rule at 208.
    DrawDottedWorldMap(painter, QRectF(10, 36, 420, 186), 5, 1.3, palette::kMapDot);
    DrawText(painter, QRectF(24, 36, 392, 26), Qt::AlignLeft | Qt::AlignVCenter,
             Tr(language, "Choose your language, time zone and daylight saving.", "请选择语言、时区和夏令时。"),
             UiFont(13), palette::kTextDim);
    // Language combo at (122, 65), zone combo at (122, 124), both 212 x 34; DST box at (339, 135);
    // do-not-show box at (30, 231); OK at (242, 224).
    DrawLabel(painter, QRectF(8, 65, 104, 34), Qt::AlignRight, Tr(language, "Language", "语言"), 15);
    // Both combo labels end at x 112, 10 pixels before their boxes at 122.
    DrawLabel(painter, QRectF(8, 124, 104, 34), Qt::AlignRight, Tr(language, "Timezone", "时区"), 15);
    DrawLabel(painter, QRectF(361, 124, 76, 34), Qt::AlignLeft, Tr(language, "DST", "夏令时"), 15);
    DrawRule(painter, QRectF(24, 208, 392, 1), palette::kCardHeaderRule);
    // Like the DST label, the text starts 22 pixels right of its check box's left edge: 30 + 22 =
    // 52. It ends at x 238, just before the OK button at 242, so a longer text has no room to
    // grow.
    DrawLabel(painter, QRectF(52, 226, 186, 28), Qt::AlignLeft,
              Tr(language, "Do not show this window again", "下次不再显示此窗口"), 12);
    return image;
}

}  // namespace

// Only the backgrounds are added here; the dialog's button comes from the strips that AddPromptArt
// adds.
void AddWelcomeArt(Catalogue& catalogue)
{
    catalogue.push_back({169, "WelcomeChinese", {440, 277}, 1, 170, "welcome dialog, Chinese", [] { return DrawWelcome(Language::Chinese); }});
    catalogue.push_back({170, "WelcomeEnglish", {440, 277}, 1, 169, "welcome dialog, English", [] { return DrawWelcome(Language::English); }});
}

}  // namespace skingen
