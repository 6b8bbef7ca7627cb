// The signal area's two panels: what the watch sees as dark and light.
#include "Catalogue.h"
#include "Drawing.h"
#include "MainWindowArt.h"
#include "WorldMap.h"

namespace skingen {
namespace {

// The panels fill this by position, so the order of the members matters: swapped colours would
// still compile.
struct PanelColours {
    QColor fill, grid, map, rim;
};

QImage DrawPanel(const PanelColours& colours)
{
    // The corners outside the rounded shape keep these pixels of the main window. English serves
    // both panels, since the hint ends above this area and the footer starts below it.
    const QImage host = MainWindowBackground(Language::English).copy(ToDevice(kMainSignalArea));
    QImage image = host.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    BeginSmooth(painter);
    const QPainterPath shape = RoundedRect(RimLine(QRectF(QPointF(0, 0), QSizeF(kMainSignalArea.size()))), 12);
    painter.fillPath(shape, colours.fill);
    // The clip holds the grid and the map inside the rounded shape. It is lifted before the rim is
    // drawn, as it would cut away the outer half of that line.
    painter.save();
    painter.setClipPath(shape);
    // Grid lines on whole device pixels: the panel stays two flat colours with crisp lines.
    for (int x = 20; x < kMainSignalArea.width(); x += 26)
        DrawRule(painter, QRectF(x, 0, 1, kMainSignalArea.height()), colours.grid);
    // With a step of 26, the lines run from y 24 to 336; those across run from x 20 to 228.
    for (int y = 24; y < kMainSignalArea.height(); y += 26)
        DrawRule(painter, QRectF(0, y, kMainSignalArea.width(), 1), colours.grid);
    DrawWorldOutline(painter, QRectF(8, 22, 232, 92), colours.map, 1.2);
    painter.restore();
    painter.setPen(QPen(colours.rim, Hairline()));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    return image;
}

}  // namespace

// The two panels differ only in colours, in the order fill, grid, map, rim. Neither holds text, so
// neither has a partner in another language.
void AddSignalPanelArt(Catalogue& catalogue)
{
    catalogue.push_back({145, "SignalPanelDark", {248, 360}, 1, 0, "signal panel, dark", [] {
                             return DrawPanel({QColor(12, 13, 15), QColor(36, 38, 42), QColor(92, 98, 106), QColor(70, 73, 78)});
                         }});
    catalogue.push_back({146, "SignalPanelLight", {248, 360}, 1, 0, "signal panel, light", [] {
                             return DrawPanel({QColor(255, 255, 255), QColor(214, 216, 220), QColor(150, 154, 160), QColor(190, 192, 196)});
                         }});
}

}  // namespace skingen
