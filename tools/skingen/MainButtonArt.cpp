// Main window buttons: the four small title-bar buttons, Calibrate and Update.
#include "ButtonFace.h"
#include "Catalogue.h"
#include "Drawing.h"
#include "Fonts.h"
#include "Icons.h"
#include "MainWindowArt.h"
#include "Palette.h"

namespace skingen {
namespace {

// Four of these frames side by side give the 96 x 21 strip size that the title-button entries
// below state.
constexpr QSize kTitleButtonFrame(24, 21);

// The close button's hover turns red, the others lighten.
enum class TitleButtonKind { Plain, Close };

// The kind matters only for Hover and Pressed. Disabled and Normal share one colour, so a close
// button at rest looks like its neighbours.
QColor TitleButtonBody(TitleButtonKind kind, ButtonState state)
{
    switch (state) {
    case ButtonState::Disabled: return QColor(46, 48, 53);
    case ButtonState::Normal: return QColor(60, 63, 70);
    case ButtonState::Hover: return kind == TitleButtonKind::Close ? QColor(200, 66, 58) : QColor(86, 91, 100);
    case ButtonState::Pressed: return kind == TitleButtonKind::Close ? QColor(150, 44, 38) : QColor(34, 36, 41);
    }
    // Reached only by a value outside the four enumerators; the default QColor returned then is an
    // invalid colour.
    return {};
}

QColor TitleButtonGlyph(ButtonState state)
{
    switch (state) {
    case ButtonState::Disabled: return palette::kTextDisabled;
    case ButtonState::Normal: return palette::kTextSoft;
    case ButtonState::Hover: return QColor(252, 252, 252);
    case ButtonState::Pressed: return QColor(214, 216, 220);
    }
    return {};
}

// Title-bar buttons sit on the title bar of every window, at the same height.
QImage TitleButtonStrip(const IconDrawer& glyph, TitleButtonKind kind)
{
    // One sample serves all four frames: the middle of the button row, (586, 15), which lies
    // inside the 32 pixel title bar.
    const QColor host = MainBackgroundColourAt(QPoint(kMainTitleButtons.center()));
    return MakeKeyedStrip(kTitleButtonFrame, 4, host, palette::kKeyRed, [&](QPainter& painter, int index) {
        const ButtonState state = kButtonStates[index];
        // The margin of one pixel leaves a 22 x 19 body, from (1, 1) to (23, 20).
        const QRectF body(1, 1, kTitleButtonFrame.width() - 2, kTitleButtonFrame.height() - 2);
        const QPainterPath shape = RoundedRect(body, 5);
        painter.fillPath(shape, TitleButtonBody(kind, state));
        if (state == ButtonState::Hover)
            painter.fillPath(RoundedRect(body.adjusted(0, 0, 0, -body.height() / 2), 5), QColor(255, 255, 255, 18));
        // A pressed glyph moves one pixel right and down while the body stays, so its box goes
        // from (4.5, 2.5) to (5.5, 3.5).
        const qreal shift = state == ButtonState::Pressed ? 1 : 0;
        glyph(painter, QRectF(4.5 + shift, 2.5 + shift, 15, 15), TitleButtonGlyph(state));
        // The body alone is enough as the shape, because the glyph box lies inside it even when
        // shifted.
        return shape;
    });
}

QImage CalibrateStrip(Language language)
{
    // This point lies on the time card, so the edges blend with the card's colour and not with the
    // window behind it.
    const QColor host = MainBackgroundColourAt(kMainCalibrateButton.center());
    const ButtonLabel label{Tr(language, "Calibrate", "校时"), UiFont(19, QFont::Bold), DrawSignalWaves, 22};
    return ButtonStrip(kMainCalibrateButton.size(), host, palette::kKeyRed, ButtonTone::Primary, label, 10);
}

QImage UpdateStrip(Language language)
{
    // The button sits between the title bar, which ends at y 32, and the cards, which start at y
    // 84, so the sample is plain window background.
    const QColor host = MainBackgroundColourAt(kMainUpdateButton.center());
    const ButtonLabel label{Tr(language, "Update", "更新"), UiFont(14, QFont::Bold), DrawSyncArrows, 15};
    return ButtonStrip(kMainUpdateButton.size(), host, palette::kKeyRed, ButtonTone::Secondary, label, 8);
}

}  // namespace

// The stated sizes are literals and must follow the rectangles in MainWindowArt.h: 604 is 4 x 151
// for Calibrate and 356 is 4 x 89 for Update. The number after the frame count is the id of the
// same picture in the other language, so 152 and 153 name each other; 0 marks a picture without
// such a partner.
void AddMainButtonArt(Catalogue& catalogue)
{
    catalogue.push_back({167, "HelpButton", {96, 21}, 4, 0, "help button", [] { return TitleButtonStrip(DrawQuestionMark, TitleButtonKind::Plain); }});
    catalogue.push_back({130, "SettingButton", {96, 21}, 4, 0, "Setting button", [] { return TitleButtonStrip(DrawGear, TitleButtonKind::Plain); }});
    catalogue.push_back({136, "MinimizeButton", {96, 21}, 4, 0, "minimize button", [] { return TitleButtonStrip(DrawMinimizeBar, TitleButtonKind::Plain); }});
    catalogue.push_back({137, "CloseButton", {96, 21}, 4, 0, "close button", [] { return TitleButtonStrip(DrawCross, TitleButtonKind::Close); }});
    catalogue.push_back({152, "CalibrateChinese", {604, 50}, 4, 153, "Calibrate, Chinese", [] { return CalibrateStrip(Language::Chinese); }});
    catalogue.push_back({153, "CalibrateEnglish", {604, 50}, 4, 152, "Calibrate, English", [] { return CalibrateStrip(Language::English); }});
    catalogue.push_back({160, "UpdateChinese", {356, 39}, 4, 161, "Update, Chinese", [] { return UpdateStrip(Language::Chinese); }});
    catalogue.push_back({161, "UpdateEnglish", {356, 39}, 4, 160, "Update, English", [] { return UpdateStrip(Language::English); }});
}

}  // namespace skingen
