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

// An opaque 24-bit-style canvas filled with one colour.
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
