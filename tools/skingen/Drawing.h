#pragma once
// Drawing helpers shared by every window's artwork.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace skingen {

// The scale a run draws the whole set at (1 for the 1x set). Every canvas carries it as its device
// pixel ratio, so the artwork is laid out in the 1x pixels the windows use while shapes and text
// land on device pixels.
void SetArtScale(qreal scale);
qreal ArtScale();

// Device pixels of a length, size or place given in 1x pixels, each number rounded on its own (so
// a place cut from a picture has the size of a canvas of that size).
int ToDevice(qreal length);
QPoint ToDevice(QPoint point);
QSize ToDevice(QSize size);
QRect ToDevice(const QRect& rect);

// Lines and rims are kept on whole device pixels, so that they stay crisp at fractional scales.
// The width of a hairline in 1x pixels: the whole number of device pixels nearest to one 1x pixel.
qreal Hairline();
// `rect` with each edge moved to the nearest device pixel boundary.
QRectF Snapped(const QRectF& rect);
// The middle of a hairline that runs along the inside of `outer`.
QRectF RimLine(const QRectF& outer);
// A rule one 1x pixel thick (across the thinner side of `rect`), drawn as a hairline at the
// nearest device pixel, so that all rules of a picture are equally thick.
void DrawRule(QPainter& painter, const QRectF& rect, const QBrush& brush);
// A rounded rectangle filled with `fill` and outlined by a hairline of `rim` along the inside of
// `outer`; `radius` is the corner radius of the line's middle.
void DrawFramedRect(QPainter& painter, const QRectF& outer, qreal radius, const QColor& rim,
                    const QBrush& fill = Qt::NoBrush);

// An opaque 24-bit-style canvas of `size` 1x pixels at the art scale, filled with one colour.
QImage NewCanvas(QSize size, const QColor& fill);

// Starts a painter with anti-aliasing for shapes and text.
void BeginSmooth(QPainter& painter);

QPainterPath RoundedRect(const QRectF& rect, qreal radius);

// The window surface: a calm vertical gradient.
void FillWindowBackground(QPainter& painter, const QRectF& rect);

// A title bar across the top of a window, ending in a hairline.
void DrawTitleBar(QPainter& painter, qreal width, qreal height);

// A rounded card with a hairline border, filled flat so that controls keyed onto it match.
void DrawCard(QPainter& painter, const QRectF& rect, const QColor& fill, qreal radius = 10);

// A recessed well (behind edit fields and lists).
void DrawWell(QPainter& painter, const QRectF& rect, qreal radius = 5);

void DrawText(QPainter& painter, const QRectF& rect, int flags, const QString& text, const QFont& font,
              const QColor& colour);

// Width of `text` in `font`, for centring groups of icon and text.
qreal TextWidth(const QString& text, const QFont& font);

}  // namespace skingen
