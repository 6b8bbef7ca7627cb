// The analog clock's dials: a dark face in a metallic bezel, minute ticks, the marks 05 to 60 and
// the word mark. The centre is the picture's middle. The clock copies its buffer with pure blue as
// the key, so the dials are kept free of it; outside the bezel they repeat what lies beneath them.
#include "Catalogue.h"
#include "ColourKey.h"
#include "Drawing.h"
#include "Fonts.h"
#include "MainWindowArt.h"
#include "PageArt.h"
#include "Palette.h"

#include <QConicalGradient>
#include <QRadialGradient>
#include <QtMath>

namespace skingen {
namespace {

// Minute 0 is at the top and minutes run clockwise; y is negated because it grows downwards on the
// canvas. Minute 15 gives (radius, 0), and 60 lands on the same point as 0, which DrawMarks uses.
QPointF OnCircle(QPointF centre, qreal radius, int minute)
{
    const qreal angle = minute * 2 * M_PI / 60;
    return centre + QPointF(radius * qSin(angle), -radius * qCos(angle));
}

void DrawBezel(QPainter& painter, QPointF centre, qreal radius)
{
    // The first and last stops share one colour, so the gradient closes its circle without a
    // visible seam.
    QConicalGradient metal(centre, 35);
    metal.setColorAt(0.0, QColor(214, 218, 224));
    metal.setColorAt(0.18, QColor(120, 124, 132));
    metal.setColorAt(0.42, QColor(196, 200, 206));
    metal.setColorAt(0.62, QColor(98, 102, 110));
    metal.setColorAt(0.82, QColor(176, 180, 188));
    metal.setColorAt(1.0, QColor(214, 218, 224));
    painter.setPen(QPen(QColor(46, 48, 53), 1));
    painter.setBrush(metal);
    // Half a pixel less leaves room for the outer half of the 1 wide pen, so the bezel ends
    // exactly at `radius`.
    painter.drawEllipse(centre, radius - 0.5, radius - 0.5);
    // This must stay the same 0.9 as the face radius in DrawDial. The 1.2 wide ring is centred 0.6
    // further out, so it starts where the face ends and is not painted over by it.
    const qreal inner = radius * 0.9;
    painter.setPen(QPen(QColor(60, 62, 68), 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, inner + 0.6, inner + 0.6);
}

void DrawFace(QPainter& painter, QPointF centre, qreal radius)
{
    // The light sits above the middle. The top edge is 0.7 radii from it, about 64% along the
    // gradient, while the bottom edge at 1.3 radii lies past the end and gets the full dark
    // colour.
    QRadialGradient face(centre - QPointF(0, radius * 0.3), radius * 1.1);
    face.setColorAt(0, QColor(48, 51, 57));
    face.setColorAt(1, QColor(16, 17, 20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    painter.drawEllipse(centre, radius, radius);
}

void DrawTicks(QPainter& painter, QPointF centre, qreal radius)
{
    for (int minute = 0; minute < 60; ++minute) {
        const bool major = minute % 5 == 0;
        const qreal inner = radius * (major ? 0.82 : 0.88);
        // Flat caps end each tick exactly on its two circles. For the main dial, with a face
        // radius of 102.6, ticks are about 2.1 wide at the fives and 0.9 between them.
        painter.setPen(QPen(major ? QColor(226, 228, 232) : QColor(120, 124, 130), major ? radius / 48 : radius / 110,
                            Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(OnCircle(centre, inner, minute), OnCircle(centre, radius * 0.94, minute));
    }
}

void DrawMarks(QPainter& painter, QPointF centre, qreal radius)
{
    const QFont font = UiFont(radius * 0.135, QFont::DemiBold);
    const qreal box = radius * 0.3;
    for (int mark = 5; mark <= 60; mark += 5) {
        const QPointF at = OnCircle(centre, radius * 0.68, mark);
        const QColor colour = mark == 60 ? palette::kAccentLight : QColor(206, 210, 216);
        // Each mark is centred in a square box around its point on the circle, so one and two
        // narrow digits sit alike; 5 is padded to "05".
        DrawText(painter, QRectF(at.x() - box / 2, at.y() - box / 2, box, box), Qt::AlignCenter,
                 QStringLiteral("%1").arg(mark, 2, 10, QLatin1Char('0')), font, colour);
    }
}

void DrawWordMark(QPainter& painter, QPointF centre, qreal radius)
{
    QFont font = UiFont(radius * 0.12, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, radius * 0.02);
    // The box spans 0.42 to 0.24 radii above the centre, below the box of the mark 60, which ends
    // at 0.53.
    const QRectF box(centre.x() - radius * 0.5, centre.y() - radius * 0.42, radius, radius * 0.18);
    DrawText(painter, box, Qt::AlignCenter, QStringLiteral("Velunor"), font, QColor(168, 172, 178));
}

// `host` is what lies beneath the dial; the dial is drawn over it, centred.
QImage DrawDial(const QImage& host)
{
    QImage image = host.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    BeginSmooth(painter);
    // The logical width is used, so all proportions hold at any art scale; the host must be square
    // and carry its pixel ratio. A 228 wide dial has radius 114.
    const qreal radius = image.deviceIndependentSize().width() / 2;
    const QPointF centre(radius, radius);
    DrawBezel(painter, centre, radius);
    const qreal faceRadius = radius * 0.9;
    DrawFace(painter, centre, faceRadius);
    DrawTicks(painter, centre, faceRadius);
    DrawMarks(painter, centre, faceRadius);
    DrawWordMark(painter, centre, faceRadius);
    // Painting has to be finished before AvoidColour writes to the pixels directly.
    painter.end();
    AvoidColour(image, palette::kClockKeyBlue);
    return image;
}

}  // namespace

void AddClockDialArt(Catalogue& catalogue)
{
    // The background is copied in device pixels, hence ToDevice. It is drawn only when the entry's
    // function is called, so it follows the art scale set at that time.
    catalogue.push_back({214, "MainClockDial", {228, 228}, 1, 0, "main clock dial", [] {
                             return DrawDial(MainWindowBackground(Language::English).copy(ToDevice(kMainClock)));
                         }});
    catalogue.push_back({234, "HandAdjustDial", {182, 182}, 1, 0, "hand-adjustment dial", [] {
                             return DrawDial(HandPageBackground(Language::English).copy(ToDevice(kHandPageClock)));
                         }});
}

}  // namespace skingen
