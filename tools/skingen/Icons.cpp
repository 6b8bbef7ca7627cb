/*
 * Draws the icons from lines, arcs and simple filled shapes, at whatever place and size the
 * caller's box gives. Each icon function wraps its box in a UnitBox, turns its 0..1 coordinates
 * into painter coordinates through it, and encloses its changes to the painter in save and
 * restore, so the caller's pen and brush survive. Nothing is kept between calls, and the icons can
 * be drawn in any order. Anti-aliasing is left to the caller, as no function here sets a render
 * hint.
 */
#include "Icons.h"

#include "Palette.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace skingen {
namespace {

// Round caps reach half the pen's width beyond the end points, so strokes come out longer than
// their coordinates; leave room for that near the box's edges.
QPen RoundPen(const QColor& colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Maps the unit square to `box` so that icons are written once in 0..1 coordinates.
class UnitBox {
public:
    explicit UnitBox(const QRectF& box) : box_(box) {}
    QPointF At(qreal x, qreal y) const { return {box_.left() + x * box_.width(), box_.top() + y * box_.height()}; }
    // Lengths follow the width alone, which keeps circles round, while At() stretches with both
    // sides. In a box of 20 x 10, Rect(0, 0, 0.5, 0.5) is 10 x 10 and fills the whole height, so
    // icons need a square box to keep their layout.
    qreal Len(qreal unit) const { return unit * box_.width(); }
    QRectF Rect(qreal x, qreal y, qreal w, qreal h) const { return {At(x, y), QSizeF(Len(w), Len(h))}; }

private:
    QRectF box_;
};

}  // namespace

void DrawClockMark(QPainter& painter, const QRectF& box)
{
    const UnitBox u(box);
    painter.save();
    QRadialGradient face(u.At(0.42, 0.36), u.Len(0.7));
    face.setColorAt(0, QColor(78, 84, 94));
    face.setColorAt(1, QColor(30, 32, 37));
    painter.setPen(QPen(QColor(170, 176, 186), u.Len(0.07)));
    painter.setBrush(face);
    // The pen is centred on the ellipse's edge, so the rim reaches out to 0.025 and stays inside
    // the box.
    painter.drawEllipse(u.Rect(0.06, 0.06, 0.88, 0.88));
    painter.setPen(RoundPen(QColor(230, 232, 236), u.Len(0.09)));
    painter.drawLine(u.At(0.5, 0.5), u.At(0.5, 0.24));
    painter.drawLine(u.At(0.5, 0.5), u.At(0.68, 0.58));
    painter.setPen(RoundPen(palette::kAccentLight, u.Len(0.05)));
    painter.drawLine(u.At(0.44, 0.6), u.At(0.7, 0.27));
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kAccentLight);
    // The hub comes last to cover the place where the hands meet.
    painter.drawEllipse(u.At(0.5, 0.5), u.Len(0.06), u.Len(0.06));
    painter.restore();
}

void DrawGear(QPainter& painter, const QRectF& box, const QColor& colour)
{
    const UnitBox u(box);
    const QPointF centre = u.At(0.5, 0.5);
    QPainterPath gear;
    const int teeth = 8;
    // The outline is built from 16 sectors of 22.5 degrees, even ones at the tooth radius and odd
    // ones at the gap radius. Sector 0 spans -11.25 to 11.25 degrees. One sector ends at the angle
    // where the next begins, so the line between them is the straight flank of a tooth.
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal radius = u.Len(i % 2 == 0 ? 0.47 : 0.36);
        const qreal a0 = (i - 0.5) * M_PI / teeth;
        const qreal a1 = (i + 0.5) * M_PI / teeth;
        const QPointF p0 = centre + QPointF(radius * qCos(a0), radius * qSin(a0));
        const QPointF p1 = centre + QPointF(radius * qCos(a1), radius * qSin(a1));
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    gear.addEllipse(centre, u.Len(0.15), u.Len(0.15));
    // With odd-even filling the inner circle becomes a hole, whichever way the two outlines run.
    gear.setFillRule(Qt::OddEvenFill);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(gear);
    painter.restore();
}

void DrawMinimizeBar(QPainter& painter, const QRectF& box, const QColor& colour)
{
    const UnitBox u(box);
    painter.save();
    painter.setPen(RoundPen(colour, u.Len(0.12)));
    painter.drawLine(u.At(0.22, 0.62), u.At(0.78, 0.62));
    painter.restore();
}

void DrawCross(QPainter& painter, const QRectF& box, const QColor& colour)
{
    const UnitBox u(box);
    painter.save();
    painter.setPen(RoundPen(colour, u.Len(0.12)));
    painter.drawLine(u.At(0.26, 0.26), u.At(0.74, 0.74));
    painter.drawLine(u.At(0.74, 0.26), u.At(0.26, 0.74));
    painter.restore();
}

void DrawQuestionMark(QPainter& painter, const QRectF& box, const QColor& colour)
{
    const UnitBox u(box);
    painter.save();
    painter.setPen(RoundPen(colour, u.Len(0.12)));
    // Without this the caller's brush would fill the area that the open hook encloses.
    painter.setBrush(Qt::NoBrush);
    QPainterPath hook;
    hook.moveTo(u.At(0.3, 0.34));
    hook.cubicTo(u.At(0.3, 0.12), u.At(0.7, 0.12), u.At(0.7, 0.34));
    // The second curve swings back to the middle and ends at 0.62. With its round cap the stroke
    // reaches 0.68, which leaves a small gap above the dot that starts at 0.745.
    hook.cubicTo(u.At(0.7, 0.5), u.At(0.5, 0.48), u.At(0.5, 0.62));
    painter.drawPath(hook);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(u.At(0.5, 0.82), u.Len(0.075), u.Len(0.075));
    painter.restore();
}

void DrawCircularArrow(QPainter& painter, const QRectF& box, const QColor& colour)
{
    const UnitBox u(box);
    painter.save();
    painter.setPen(RoundPen(colour, u.Len(0.11)));
    painter.setBrush(Qt::NoBrush);
    const QRectF ring = u.Rect(0.16, 0.16, 0.68, 0.68);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // arc runs from 100 degrees, just left of the top, through 290 degrees to 30, leaving a gap of
    // 70 degrees at the upper right.
    painter.drawArc(ring, 100 * 16, 290 * 16);
    // Arrow head at the arc's open end (top), pointing clockwise.
    const QPointF tip = u.At(0.62, 0.17);
    QPainterPath head;
    // The base of the head lies over the arc's start, near (0.44, 0.17), and its tip reaches into
    // the gap.
    head.moveTo(tip + QPointF(u.Len(0.02), 0));
    head.lineTo(tip + QPointF(-u.Len(0.2), -u.Len(0.15)));
    head.lineTo(tip + QPointF(-u.Len(0.16), u.Len(0.19)));
    head.closeSubpath();
    // A thin outline in the same colour rounds the corners of the head.
    painter.setPen(RoundPen(colour, u.Len(0.04)));
    painter.setBrush(colour);
    painter.drawPath(head);
    painter.restore();
}

void DrawSyncArrows(QPainter& painter, const QRectF& box, const QColor& colour)
{
    const UnitBox u(box);
    painter.save();
    painter.setPen(RoundPen(colour, u.Len(0.1)));
    painter.setBrush(Qt::NoBrush);
    const QRectF ring = u.Rect(0.18, 0.18, 0.64, 0.64);
    // The arcs cover 20 to 160 and 200 to 340 degrees, which leaves gaps of 40 degrees at the
    // right and left for the heads.
    painter.drawArc(ring, 20 * 16, 140 * 16);
    painter.drawArc(ring, 200 * 16, 140 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    QPainterPath heads;
    heads.moveTo(u.At(0.96, 0.34));
    heads.lineTo(u.At(0.7, 0.34));
    heads.lineTo(u.At(0.86, 0.6));
    heads.closeSubpath();
    // The second head is the first turned by half a circle: each point (x, y) becomes (1 - x, 1 -
    // y). Change both together to keep the icon symmetrical.
    heads.moveTo(u.At(0.04, 0.66));
    heads.lineTo(u.At(0.3, 0.66));
    heads.lineTo(u.At(0.14, 0.4));
    heads.closeSubpath();
    painter.drawPath(heads);
    painter.restore();
}

void DrawWarningTriangle(QPainter& painter, const QRectF& box)
{
    const UnitBox u(box);
    painter.save();
    QPainterPath triangle;
    triangle.moveTo(u.At(0.5, 0.08));
    triangle.lineTo(u.At(0.95, 0.9));
    triangle.lineTo(u.At(0.05, 0.9));
    triangle.closeSubpath();
    QLinearGradient fill(u.At(0, 0.1), u.At(0, 0.9));
    fill.setColorAt(0, palette::kWarning.lighter(112));
    fill.setColorAt(1, palette::kWarning.darker(112));
    // The round joins of this pen give the triangle its soft corners; half its width, 0.03, lies
    // outside the path and still fits the box.
    painter.setPen(RoundPen(palette::kWarning.darker(125), u.Len(0.06)));
    painter.setBrush(fill);
    painter.drawPath(triangle);
    const QColor mark(44, 36, 24);
    painter.setPen(RoundPen(mark, u.Len(0.09)));
    painter.drawLine(u.At(0.5, 0.36), u.At(0.5, 0.6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark);
    painter.drawEllipse(u.At(0.5, 0.75), u.Len(0.055), u.Len(0.055));
    painter.restore();
}

void DrawSignalWaves(QPainter& painter, const QRectF& box, const QColor& colour)
{
    const UnitBox u(box);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(u.At(0.22, 0.5), u.Len(0.08), u.Len(0.08));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(RoundPen(colour, u.Len(0.08)));
    // The rings share the dot's centre, with radii 0.22, 0.44 and 0.66, and cover 45 degrees above
    // and below the horizontal. The largest reaches 0.88 across, or 0.92 with its stroke.
    for (int ring = 1; ring <= 3; ++ring) {
        const qreal r = u.Len(0.22 * ring);
        painter.drawArc(QRectF(u.At(0.22, 0.5) - QPointF(r, r), QSizeF(2 * r, 2 * r)), -45 * 16, 90 * 16);
    }
    painter.restore();
}

void DrawCheckMark(QPainter& painter, const QRectF& box, const QColor& colour, qreal strokeWidth)
{
    const UnitBox u(box);
    painter.save();
    // Here the stroke width comes from the caller in the painter's units and does not scale with
    // the box: the check box passes 2 for a box of 14, the help badge 3 for one of 20.
    painter.setPen(RoundPen(colour, strokeWidth));
    painter.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(u.At(0.2, 0.52));
    tick.lineTo(u.At(0.42, 0.74));
    tick.lineTo(u.At(0.8, 0.28));
    painter.drawPath(tick);
    painter.restore();
}

void DrawChevronDown(QPainter& painter, const QRectF& box, const QColor& colour)
{
    const UnitBox u(box);
    painter.save();
    painter.setPen(RoundPen(colour, u.Len(0.14)));
    painter.setBrush(Qt::NoBrush);
    QPainterPath chevron;
    // The point lies at 0.66 and the ends at 0.36, so the arrow is centred just below the middle
    // of the box.
    chevron.moveTo(u.At(0.2, 0.36));
    chevron.lineTo(u.At(0.5, 0.66));
    chevron.lineTo(u.At(0.8, 0.36));
    painter.drawPath(chevron);
    painter.restore();
}

void DrawGlobe(QPainter& painter, const QRectF& box, const QColor& colour)
{
    const UnitBox u(box);
    painter.save();
    painter.setPen(RoundPen(colour, u.Len(0.07)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(u.Rect(0.1, 0.1, 0.8, 0.8));
    // The narrow ellipse has the height of the outer circle, so the two touch at the poles and it
    // reads as a pair of meridians.
    painter.drawEllipse(u.Rect(0.32, 0.1, 0.36, 0.8));
    painter.drawLine(u.At(0.1, 0.5), u.At(0.9, 0.5));
    painter.drawLine(u.At(0.5, 0.1), u.At(0.5, 0.9));
    painter.restore();
}

void DrawInfoBulb(QPainter& painter, const QRectF& box, const QColor& colour)
{
    const UnitBox u(box);
    painter.save();
    painter.setPen(RoundPen(colour, u.Len(0.08)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(u.Rect(0.1, 0.1, 0.8, 0.8));
    // The stroke and the dot above it form a letter i inside the ring.
    painter.drawLine(u.At(0.5, 0.45), u.At(0.5, 0.72));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(u.At(0.5, 0.3), u.Len(0.06), u.Len(0.06));
    painter.restore();
}

}  // namespace skingen
