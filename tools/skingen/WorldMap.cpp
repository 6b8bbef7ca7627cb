/*
 * Turns hand-written longitude and latitude outlines into a backdrop, either as a grid of dots or
 * as stroked coastlines. Both ways pass the outlines through ToMap, which gives degrees from the
 * map's top left corner, and MapToArea, which stretches those degrees to the target rectangle. The
 * dotted map first paints a land mask and samples it at each grid point, while the outline strokes
 * the mapped polygons directly. Nothing is cached between calls, and both drawing functions
 * restore the painter's state.
 */
#include "WorldMap.h"

#include <QImage>
#include <QPolygonF>
#include <QtMath>
#include <QTransform>

#include <initializer_list>
#include <utility>

namespace skingen {
namespace {

constexpr qreal kWestLongitude = -170;
constexpr qreal kNorthLatitude = 84;
constexpr qreal kMapWidth = 360;
// Degrees from 84 north down to 58 south: 84 + 58 = 142.
constexpr qreal kMapHeight = 142;

using Outline = std::initializer_list<std::pair<qreal, qreal>>;  // (longitude, latitude)

QPolygonF ToMap(Outline outline)
{
    QPolygonF polygon;
    for (const auto& [longitude, latitude] : outline) {
        qreal x = longitude - kWestLongitude;
        // Wraps longitudes west of the left edge round to the right: -175 gives -5, then 355. Each
        // point wraps on its own, so an outline crossing -170 would be torn across the map.
        if (x < 0)
            x += 360;
        // Latitude grows northward but y grows downward, hence the subtraction: latitude 60 lands
        // at y 24.
        polygon << QPointF(x, kNorthLatitude - latitude);
    }
    return polygon;
}

// Rough coastlines, good enough for a backdrop seen through a dot grid a few degrees wide.
const Outline kNorthAmerica = {
    {-166, 68}, {-156, 71}, {-130, 70}, {-110, 73}, {-90, 72}, {-80, 68}, {-62, 60}, {-56, 52},
    {-66, 45}, {-70, 42}, {-76, 36}, {-81, 31}, {-80, 25}, {-83, 29}, {-90, 30}, {-97, 27},
    {-97, 21}, {-92, 18}, {-87, 21}, {-84, 15}, {-78, 8}, {-83, 8}, {-92, 14}, {-105, 20},
    {-110, 24}, {-112, 30}, {-117, 33}, {-124, 40}, {-124, 48}, {-132, 55}, {-140, 60},
    {-150, 60}, {-158, 57}, {-165, 60}};
const Outline kGreenland = {{-55, 60}, {-43, 60}, {-20, 70}, {-18, 80}, {-40, 83}, {-65, 80},
                            {-72, 77}, {-58, 70}};
const Outline kIceland = {{-24, 64}, {-14, 64}, {-14, 66.5}, {-22, 66.5}};
const Outline kSouthAmerica = {
    {-78, 8}, {-72, 12}, {-62, 10}, {-52, 5}, {-35, -5}, {-38, -13}, {-41, -22}, {-48, -26},
    {-53, -34}, {-58, -38}, {-65, -42}, {-68, -52}, {-74, -52}, {-73, -40}, {-71, -30},
    {-70, -18}, {-76, -14}, {-81, -6}, {-80, 0}};
// The far east runs past 180 on purpose: 190 maps to x 360, the right edge. Written as -170, the
// same point would land at x 0 and pull an edge across the whole map.
const Outline kEurasia = {
    {-10, 36}, {-9, 43}, {-1, 46}, {-4, 48}, {2, 51}, {8, 54}, {10, 57}, {5, 60}, {6, 62},
    {12, 66}, {20, 70}, {30, 71}, {40, 67}, {44, 68}, {55, 69}, {68, 72}, {80, 73}, {100, 77},
    {112, 74}, {130, 72}, {150, 71}, {170, 70}, {180, 68}, {190, 66}, {178, 64}, {170, 60},
    {162, 58}, {156, 51}, {150, 59}, {142, 54}, {140, 48}, {135, 43}, {129, 35}, {127, 39},
    {121, 40}, {122, 31}, {118, 24}, {110, 20}, {108, 15}, {105, 9}, {100, 13}, {100, 6},
    {104, 1}, {98, 8}, {98, 16}, {92, 22}, {88, 22}, {80, 15}, {77, 8}, {72, 20}, {67, 24},
    {57, 25}, {56, 27}, {50, 30}, {48, 30}, {55, 22}, {59, 22}, {52, 17}, {44, 12}, {43, 17},
    {39, 21}, {35, 28}, {34, 31}, {36, 36}, {29, 36}, {26, 40}, {24, 38}, {22, 36}, {20, 40},
    {14, 45}, {12, 44}, {16, 40}, {15, 38}, {12, 42}, {8, 44}, {3, 43}, {0, 39}, {-2, 37}, {-6, 36}};
const Outline kAfrica = {
    {-17, 21}, {-16, 27}, {-10, 30}, {-6, 36}, {10, 37}, {11, 33}, {20, 31}, {30, 31}, {33, 31},
    {35, 28}, {43, 12}, {51, 12}, {50, 8}, {40, -3}, {40, -15}, {35, -25}, {32, -29}, {27, -34},
    {19, -35}, {17, -29}, {12, -17}, {13, -8}, {9, -1}, {9, 4}, {4, 6}, {-4, 5}, {-8, 4},
    {-13, 8}, {-17, 14}};
const Outline kMadagascar = {{44, -25}, {47, -25}, {50, -15}, {49, -12}, {44, -17}};
const Outline kBritain = {{-5, 50}, {1.5, 51}, {0, 53.5}, {-2, 57.5}, {-5, 58.5}, {-6, 56}, {-3, 54.5}};
const Outline kIreland = {{-10, 51.5}, {-6, 52}, {-6, 55}, {-9, 54.5}};
const Outline kJapan = {{130, 31}, {135, 34}, {140, 35}, {142, 40}, {141, 45}, {145, 44}, {140, 41},
                        {136, 36}, {131, 34}};
const Outline kSumatra = {{95, 5}, {98, 4}, {106, -6}, {102, -5}};
const Outline kBorneo = {{109, 1}, {117, 7}, {119, 1}, {116, -4}, {110, -3}};
const Outline kJava = {{105, -6}, {114, -7}, {114, -8.5}, {106, -7.5}};
const Outline kNewGuinea = {{131, -1}, {141, -3}, {150, -10}, {143, -9}, {138, -8}};
const Outline kPhilippines = {{120, 18}, {122, 18}, {126, 7}, {122, 7}};
const Outline kAustralia = {
    {114, -22}, {114, -34}, {118, -35}, {124, -33}, {132, -31}, {138, -35}, {141, -38},
    {147, -39}, {150, -37}, {153, -29}, {153, -25}, {146, -19}, {142, -11}, {141, -15},
    {136, -12}, {131, -11}, {126, -14}, {122, -17}};
const Outline kNewZealand = {{172, -34}, {178, -38}, {174, -41}, {167, -46}, {171, -44}, {174, -39}};
// Inland seas cut out of the land.
const Outline kHudsonBay = {{-95, 59}, {-85, 55}, {-79, 52}, {-77, 60}, {-82, 64}, {-90, 63}};
const Outline kBlackSea = {{28, 42}, {41, 42}, {39, 46}, {31, 46.5}};
const Outline kCaspianSea = {{47, 45}, {53, 45}, {54, 38}, {50, 37}};
const Outline kBalticSea = {{10, 54}, {22, 55}, {24, 60}, {22, 64}, {18, 60}, {14, 56}};

// An outline is drawn only if it is listed here or in kSeas.
const Outline* const kLand[] = {&kNorthAmerica, &kGreenland, &kIceland, &kSouthAmerica, &kEurasia, &kAfrica,
                                &kMadagascar, &kBritain, &kIreland, &kJapan, &kSumatra, &kBorneo, &kJava,
                                &kNewGuinea, &kPhilippines, &kAustralia, &kNewZealand};
const Outline* const kSeas[] = {&kHudsonBay, &kBlackSea, &kCaspianSea, &kBalticSea};

QTransform MapToArea(const QRectF& area)
{
    QTransform transform;
    // Qt applies the later call to the points first, so they are scaled and then moved. With left
    // 10 and width 720, map x 160 becomes 160 * 2 + 10 = 330.
    transform.translate(area.left(), area.top());
    transform.scale(area.width() / kMapWidth, area.height() / kMapHeight);
    return transform;
}

// Land white, sea black, painted polygon by polygon (the painter's fill is exact where path
// set operations on these hand-made outlines are not).
QImage LandMask(const QRectF& area, QSize size)
{
    QImage mask(size, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.setTransform(MapToArea(area));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The winding rule keeps a land outline solid where it might overlap itself. Seas must come
    // after all land, since they paint black over it.
    for (const Outline* outline : kLand)
        painter.drawPolygon(ToMap(*outline), Qt::WindingFill);
    painter.setBrush(Qt::black);
    for (const Outline* outline : kSeas)
        painter.drawPolygon(ToMap(*outline));
    return mask;
}

}  // namespace

void DrawDottedWorldMap(QPainter& painter, const QRectF& area, qreal spacing, qreal dotRadius,
                        const QColor& colour)
{
    // The mask starts at the painter's origin, not at the area's corner, so a grid point is also
    // its mask pixel. This needs an area with no negative left or top.
    const QSize size(qCeil(area.right()) + 1, qCeil(area.bottom()) + 1);
    const QImage land = LandMask(area, size);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // Dots sit in the middle of their cells: a width of 100 with spacing 6 gives x = 3, 9, up to
    // 99. The spacing must be positive, or the loops would not end.
    for (qreal y = area.top() + spacing / 2; y < area.bottom(); y += spacing) {
        for (qreal x = area.left() + spacing / 2; x < area.right(); x += spacing) {
            // The centre alone decides, so a dot is drawn whole or not at all and may reach over a
            // coast.
            if (qGray(land.pixel(int(x), int(y))) > 127)
                painter.drawEllipse(QPointF(x, y), dotRadius, dotRadius);
        }
    }
    painter.restore();
}

void DrawWorldOutline(QPainter& painter, const QRectF& area, const QColor& colour, qreal width)
{
    painter.save();
    // The points are mapped here instead of through the painter's transform, which would stretch
    // the pen along with the map and make strokes uneven.
    const QTransform toArea = MapToArea(area);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const Outline* outline : kLand)
        painter.drawPolygon(toArea.map(ToMap(*outline)));
    for (const Outline* outline : kSeas)
        painter.drawPolygon(toArea.map(ToMap(*outline)));
    painter.restore();
}

}  // namespace skingen
