// Controls of the settings pages and the welcome dialog: the check box, the combo faces, the NTP
// server buttons and list, and the hand-adjustment button.
#include "ButtonFace.h"
#include "Catalogue.h"
#include "Drawing.h"
#include "Fonts.h"
#include "Icons.h"
#include "Language.h"
#include "Palette.h"

#include <QLinearGradient>

namespace skingen {
namespace {

// Check box: four unchecked looks, then the same four checked.
QImage DrawCheckBox()
{
    const QSize frame(16, 17);
    return MakeKeyedStrip(frame, 8, palette::kBody, palette::kKeyRed, [&](QPainter& painter, int index) {
        // Frames 4 to 7 repeat the states of frames 0 to 3, so index 6 is the checked look of
        // state 2. The colour tables below use the same index and must keep the order of
        // kButtonStates.
        const ButtonState state = kButtonStates[index % 4];
        const bool checked = index >= 4;
        // Leaves one pixel free at the left, right and bottom of the 16 x 17 frame, and two at the
        // top.
        const QRectF box(1, 2, 14, 14);
        const QPainterPath shape = RoundedRect(box, 3.5);
        QColor fill, rim;
        if (checked) {
            const QColor fills[] = {QColor(62, 76, 84), palette::kAccent, palette::kAccentLight, palette::kAccentDark};
            fill = fills[index % 4];
            rim = fill.darker(120);
        } else {
            const QColor fills[] = {QColor(40, 42, 46), QColor(24, 25, 29), QColor(32, 34, 39), QColor(16, 17, 20)};
            const QColor rims[] = {QColor(66, 68, 72), QColor(130, 134, 142), palette::kAccentLight, palette::kAccentDark};
            fill = fills[index % 4];
            rim = rims[index % 4];
        }
        painter.fillPath(shape, fill);
        // The rim's middle runs half a pixel inside the box at 1x, hence radius 3 against 3.5 for
        // the filled shape. No brush is passed, so the fill painted before it stays visible.
        DrawFramedRect(painter, box, 3, rim);
        if (checked) {
            // Only the tick moves when pressed, by one pixel right and down; the box keeps its
            // place.
            const qreal shift = state == ButtonState::Pressed ? 1 : 0;
            const QColor tick = state == ButtonState::Disabled ? palette::kTextDisabled : QColor(250, 250, 250);
            DrawCheckMark(painter, box.translated(shift, shift), tick, 2);
        }
        return shape;
    });
}

// Combo face: a field with the arrow in its right 30 pixels; the control draws the text.
QImage DrawComboFace(QSize frame, const QColor& key)
{
    return MakeKeyedStrip(frame, 4, palette::kBody, key, [&](QPainter& painter, int index) {
        const ButtonState state = kButtonStates[index];
        // The body stops one pixel short of the frame on every side, so a 209 x 32 frame has a
        // body of 207 x 30.
        const QRectF body = QRectF(QPointF(0, 0), QSizeF(frame)).adjusted(1, 1, -1, -1);
        const QPainterPath shape = RoundedRect(body, 6);
        const QColor tops[] = {QColor(44, 46, 50), QColor(52, 55, 61), QColor(64, 68, 75), QColor(30, 32, 36)};
        const QColor bottoms[] = {QColor(40, 42, 46), QColor(40, 42, 47), QColor(50, 53, 59), QColor(38, 40, 45)};
        const QColor rims[] = {QColor(60, 62, 66), QColor(92, 96, 104), palette::kAccentLight, palette::kAccentDark};
        QLinearGradient fill(body.topLeft(), body.bottomLeft());
        fill.setColorAt(0, tops[index]);
        fill.setColorAt(1, bottoms[index]);
        painter.fillPath(shape, fill);
        DrawFramedRect(painter, body, 5.5, rims[index]);
        const qreal arrowLeft = frame.width() - 30;
        // The divider stops six pixels short of the body's top and bottom: with a 32 pixel frame
        // it starts at y 7 and is 18 tall. It takes the rim's colour, so it changes with the state
        // too.
        DrawRule(painter, QRectF(arrowLeft, body.top() + 6, 1, body.height() - 12), rims[index]);
        const qreal shift = state == ButtonState::Pressed ? 1 : 0;
        const QColor arrow = state == ButtonState::Disabled ? palette::kTextDisabled
                             : state == ButtonState::Hover  ? palette::kAccentLight
                                                            : palette::kTextSoft;
        const qreal side = 14;
        // Centres the 14 pixel arrow in the 30 pixel arrow area and in the height of the frame.
        // For 209 x 32 the area starts at 179 and the arrow at (187, 9), or at (188, 10) when
        // pressed.
        DrawChevronDown(painter, QRectF(arrowLeft + (30 - side) / 2 + shift, (frame.height() - side) / 2 + shift, side, side),
                        arrow);
        return shape;
    });
}

// The NTP server page's small buttons use black as their key.
QImage ServerButtonStrip(const QString& text)
{
    // The empty third field and the 0 stand where AdjustHandsStrip passes an icon function and its
    // size, so these buttons show text alone.
    const ButtonLabel label{text, UiFont(12, QFont::Bold), {}, 0};
    return ButtonStrip(QSize(64, 18), palette::kBody, palette::kKeyBlack, ButtonTone::Secondary, label, 4);
}

// The list's rows copy the top 16 pixels of these pictures, so both read well when cut there.
constexpr int kListRowHeight = 16;
// Nine rows of 16 pixels take 144 of the 145 pixels of height.
constexpr QSize kServerListSize(167, 145);
constexpr QSize kSelectionSize(167, 26);

QImage DrawServerList()
{
    QImage image = NewCanvas(kServerListSize, palette::kWell);
    QPainter painter(&image);
    // Each rule lies on the last pixel line of its row: y is 15, 31 and so on up to 143. A rule at
    // the top of the row instead would shift the pattern within the 16 pixels that the rows copy.
    for (int y = kListRowHeight - 1; y < kServerListSize.height(); y += kListRowHeight)
        DrawRule(painter, QRect(6, y, kServerListSize.width() - 12, 1), QColor(34, 36, 41));
    return image;
}

QImage DrawServerListSelection()
{
    QImage image = NewCanvas(kSelectionSize, palette::kWell);
    QPainter painter(&image);
    BeginSmooth(painter);
    // The gradient ends at the row height, not at the picture's 26 pixels, so the 16 copied pixels
    // hold its full range. Below that the end colour simply continues.
    QLinearGradient fill(0, 0, 0, kListRowHeight);
    fill.setColorAt(0, QColor(38, 112, 146));
    fill.setColorAt(1, QColor(30, 92, 122));
    painter.fillRect(QRectF(QPointF(0, 0), kSelectionSize), fill);
    // Painted after the gradient, which would otherwise cover this three pixel bar at the left
    // edge.
    painter.fillRect(QRectF(0, 0, 3, kSelectionSize.height()), palette::kAccentLight);
    return image;
}

QImage AdjustHandsStrip(Language language)
{
    const ButtonLabel label{Tr(language, "Adjust Hands", "矫正指针"), UiFont(16, QFont::Bold), DrawCircularArrow, 20};
    // Four states of 150 x 52 side by side give the 600 x 52 listed in the catalogue.
    return ButtonStrip(QSize(150, 52), palette::kBody, palette::kKeyRed, ButtonTone::Primary, label, 9);
}

}  // namespace

void AddFormControlArt(Catalogue& catalogue)
{
    // The size is that of the whole strip and the number after it the count of frames: 8 x 16
    // gives 128. The drawing functions hold their own frame sizes, so a change of size has to be
    // made in both places.
    catalogue.push_back({142, "CheckBox", {128, 17}, 8, 0, "check box, 8 x 16 x 17", DrawCheckBox});
    // The zone combo is the one combo keyed with kKeyComboFace; the other three use kKeyRed.
    catalogue.push_back({205, "ZoneCombo", {836, 32}, 4, 0, "zone combo face (key 255,69,0)", [] { return DrawComboFace(QSize(209, 32), palette::kKeyComboFace); }});
    catalogue.push_back({206, "LanguageCombo", {824, 32}, 4, 0, "language combo face", [] { return DrawComboFace(QSize(206, 32), palette::kKeyRed); }});
    catalogue.push_back({171, "WelcomeLanguageCombo", {848, 34}, 4, 0, "welcome language combo face", [] { return DrawComboFace(QSize(212, 34), palette::kKeyRed); }});
    catalogue.push_back({172, "WelcomeZoneCombo", {848, 34}, 4, 0, "welcome zone combo face", [] { return DrawComboFace(QSize(212, 34), palette::kKeyRed); }});
    // The number after the frame count is the id of the same picture in the other language, here
    // 199 and 200 naming each other. It is 0 for pictures without such a partner.
    catalogue.push_back({199, "AddChinese", {256, 18}, 4, 200, "Add, Chinese (key black)", [] { return ServerButtonStrip(QString::fromUtf8("添加")); }});
    catalogue.push_back({200, "AddEnglish", {256, 18}, 4, 199, "Add, English (key black)", [] { return ServerButtonStrip(QStringLiteral("Add")); }});
    catalogue.push_back({193, "EditChinese", {256, 18}, 4, 194, "Edit, Chinese (key black)", [] { return ServerButtonStrip(QString::fromUtf8("编辑")); }});
    catalogue.push_back({194, "EditEnglish", {256, 18}, 4, 193, "Edit, English (key black)", [] { return ServerButtonStrip(QStringLiteral("Edit")); }});
    catalogue.push_back({201, "DeleteChinese", {256, 18}, 4, 202, "Delete, Chinese (key black)", [] { return ServerButtonStrip(QString::fromUtf8("删除")); }});
    catalogue.push_back({202, "DeleteEnglish", {256, 18}, 4, 201, "Delete, English (key black)", [] { return ServerButtonStrip(QStringLiteral("Delete")); }});
    catalogue.push_back({203, "ServerList", {167, 145}, 1, 0, "server list background", DrawServerList});
    catalogue.push_back({204, "ServerListSelectedRow", {167, 26}, 1, 0, "server list selected row", DrawServerListSelection});
    catalogue.push_back({216, "AdjustHandsEnglish", {600, 52}, 4, 224, "Adjust Hands, English", [] { return AdjustHandsStrip(Language::English); }});
    catalogue.push_back({224, "AdjustHandsChinese", {600, 52}, 4, 216, "Adjust Hands, Chinese", [] { return AdjustHandsStrip(Language::Chinese); }});
}

}  // namespace skingen
