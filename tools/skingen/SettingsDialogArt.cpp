// The settings dialog: its background, OK / Cancel / Restore and the strip of the four tabs.
#include "Catalogue.h"
#include "DialogFrame.h"
#include "Drawing.h"
#include "Fonts.h"
#include "Icons.h"
#include "Language.h"
#include "Palette.h"

namespace skingen {
namespace {

// The tab control sits at y 32 and its pages start 33 pixels lower.
constexpr int kTabRowTop = 32;
constexpr int kTabRowHeight = 30;
// The tab row ends at 32 + 30 = 62, which leaves a band of 3 pixels above the page.
constexpr int kPageTop = 65;
// Four tabs take 412 pixels of the 440 wide dialog.
constexpr QSize kTabFrame(103, 30);

// Both fills go over the finished dialog canvas: the tab row first, then the band from y 62 to 65
// in the body colour, which joins the selected tab to the page below.
QImage DrawSettingsBackground(Language language)
{
    QImage image = DialogCanvas(kDialogSize, kDialogTitleHeight, Tr(language, "Setting", "设置"), DrawGear);
    QPainter painter(&image);
    const int belowTabs = kTabRowTop + kTabRowHeight;
    painter.fillRect(Snapped(QRect(0, kTabRowTop, kDialogSize.width(), kTabRowHeight)), palette::kTabRow);
    painter.fillRect(Snapped(QRect(0, belowTabs, kDialogSize.width(), kPageTop - belowTabs)), palette::kBody);
    return image;
}

// Looks of one tab: 0 normal, 1 hover, 2 selected.
QPainterPath DrawTab(QPainter& painter, const QString& text, int look)
{
    // The body is taller than the frame: it runs from y 3 to 41, so its lower rounded corners
    // start at 34. Cutting it at the frame's bottom, 30, leaves a tab with round shoulders and a
    // square foot.
    const QRectF body(2, 3, kTabFrame.width() - 4, kTabFrame.height() + 8);
    const QPainterPath shape = RoundedRect(body, 7).intersected(RoundedRect(QRectF(0, 0, 103, 30), 0));
    // The selected look uses the body colour, the same as the band under the tabs, so no edge
    // shows between tab and page.
    const QColor fills[] = {QColor(44, 46, 51), QColor(60, 63, 70), palette::kBody};
    painter.fillPath(shape, fills[look]);
    if (look == 2) {
        painter.save();
        // The clip makes the accent stripe, y 3 to 5.5, follow the round shoulders. Save and
        // restore keep the clip from reaching the text drawn afterwards.
        painter.setClipPath(shape);
        painter.fillRect(QRectF(0, 3, kTabFrame.width(), 2.5), palette::kAccent);
        painter.restore();
    }
    const QColor colours[] = {palette::kTextDim, palette::kText, QColor(250, 250, 250)};
    DrawText(painter, QRectF(2, 5, kTabFrame.width() - 4, kTabFrame.height() - 5), Qt::AlignCenter, text,
             UiFont(13, look == 2 ? QFont::Bold : QFont::DemiBold), colours[look]);
    return shape;
}

QImage DrawTabStrip(Language language)
{
    // The order here is the order of the tabs in the strip, three frames for each name.
    const QString names[] = {Tr(language, "Timezone", "时区"), Tr(language, "NTP Server", "NTP服务器"),
                             Tr(language, "Language", "语言"), Tr(language, "Adjust Hands", "矫正指针")};
    // Twelve frames are four tabs in three looks: frame 7 is tab 7 / 3 = 2, Language, in look 7 %
    // 3 = 1, hover. The host colour is the one the dialog background paints behind the tabs, so
    // the shoulders blend into the row.
    return MakeKeyedStrip(kTabFrame, 12, palette::kTabRow, palette::kKeyRed, [&](QPainter& painter, int index) {
        return DrawTab(painter, names[index / 3], index % 3);
    });
}

}  // namespace

// OK and Cancel are drawn by the same calls as the prompt's, but have ids of their own, so a
// change to one set does not reach the other. A fifth tab would change both the strip width, 12 x
// 103 = 1236, and the frame count in the last two entries.
void AddSettingsDialogArt(Catalogue& catalogue)
{
    catalogue.push_back({179, "SettingsChinese", {440, 277}, 1, 180, "settings dialog, Chinese", [] { return DrawSettingsBackground(Language::Chinese); }});
    catalogue.push_back({180, "SettingsEnglish", {440, 277}, 1, 179, "settings dialog, English", [] { return DrawSettingsBackground(Language::English); }});
    catalogue.push_back({181, "SettingsOkChinese", {316, 33}, 4, 182, "settings OK, Chinese", [] { return DialogButtonStrip(QString::fromUtf8("确定"), ButtonTone::Primary); }});
    catalogue.push_back({182, "SettingsOkEnglish", {316, 33}, 4, 181, "settings OK, English", [] { return DialogButtonStrip(QStringLiteral("OK"), ButtonTone::Primary); }});
    catalogue.push_back({183, "RestoreChinese", {316, 33}, 4, 184, "Restore, Chinese", [] { return DialogButtonStrip(QString::fromUtf8("恢复默认"), ButtonTone::Secondary); }});
    catalogue.push_back({184, "RestoreEnglish", {316, 33}, 4, 183, "Restore, English", [] { return DialogButtonStrip(QStringLiteral("Restore"), ButtonTone::Secondary); }});
    catalogue.push_back({185, "SettingsCancelChinese", {316, 33}, 4, 186, "settings Cancel, Chinese", [] { return DialogButtonStrip(QString::fromUtf8("取消"), ButtonTone::Secondary); }});
    catalogue.push_back({186, "SettingsCancelEnglish", {316, 33}, 4, 185, "settings Cancel, English", [] { return DialogButtonStrip(QStringLiteral("Cancel"), ButtonTone::Secondary); }});
    catalogue.push_back({187, "TabsChinese", {1236, 30}, 12, 188, "tab strip, Chinese, 12 x 103", [] { return DrawTabStrip(Language::Chinese); }});
    catalogue.push_back({188, "TabsEnglish", {1236, 30}, 12, 187, "tab strip, English, 12 x 103", [] { return DrawTabStrip(Language::English); }});
}

}  // namespace skingen
