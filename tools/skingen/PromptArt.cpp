// The calibration prompt and the OK / Cancel strips it shares with the welcome dialog.
#include "Catalogue.h"
#include "DialogFrame.h"
#include "Drawing.h"
#include "Fonts.h"
#include "Icons.h"
#include "Language.h"
#include "Palette.h"

namespace skingen {
namespace {

// Adapter for the icon argument of DialogCanvas, whose drawers also take a colour. The triangle
// takes none, so the colour is dropped.
void TitleWarning(QPainter& painter, const QRectF& box, const QColor&)
{
    DrawWarningTriangle(painter, box);
}

// Paints the background only. OK and Cancel are strips of their own, so no button is drawn into
// this picture.
QImage DrawPrompt(Language language)
{
    QImage image = DialogCanvas(kDialogSize, kDialogTitleHeight, Tr(language, "Prompt", "警示"), TitleWarning);
    QPainter painter(&image);
    BeginSmooth(painter);
    DrawWarningTriangle(painter, QRectF(34, 78, 76, 76));
    const QFont font = UiFont(language == Language::Chinese ? 18 : 17, QFont::Normal);
    // The text starts 20 pixels right of the triangle, which ends at x 110, and wraps within 282
    // pixels. Its box ends at y 182, above the rule at 204, so a longer message has to fit in 120
    // pixels of height.
    DrawText(painter, QRectF(130, 62, 282, 120), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
             Tr(language, "Fail to connect to server. Do you want to calibrate with computer's time?",
                "无法连接服务器，是否用本机时间校时?"),
             font, palette::kText);
    DrawRule(painter, QRectF(24, 204, 392, 1), palette::kCardHeaderRule);
    return image;
}

}  // namespace

// The button strips are 316 wide, four frames of 79 x 33. The two languages of a picture name each
// other's id, as 212 and 211 do, so a changed id has to be changed in its partner's entry too.
void AddPromptArt(Catalogue& catalogue)
{
    catalogue.push_back({212, "PromptEnglish", {440, 277}, 1, 211, "calibration prompt, English", [] { return DrawPrompt(Language::English); }});
    catalogue.push_back({211, "PromptChinese", {440, 277}, 1, 212, "calibration prompt, Chinese", [] { return DrawPrompt(Language::Chinese); }});
    catalogue.push_back({177, "OkEnglish", {316, 33}, 4, 175, "OK, English", [] { return DialogButtonStrip(QStringLiteral("OK"), ButtonTone::Primary); }});
    catalogue.push_back({175, "OkChinese", {316, 33}, 4, 177, "OK, Chinese", [] { return DialogButtonStrip(QString::fromUtf8("确定"), ButtonTone::Primary); }});
    catalogue.push_back({174, "CancelEnglish", {316, 33}, 4, 173, "Cancel, English", [] { return DialogButtonStrip(QStringLiteral("Cancel"), ButtonTone::Secondary); }});
    catalogue.push_back({173, "CancelChinese", {316, 33}, 4, 174, "Cancel, Chinese", [] { return DialogButtonStrip(QString::fromUtf8("取消"), ButtonTone::Secondary); }});
}

}  // namespace skingen
