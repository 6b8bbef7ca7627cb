#pragma once
// The mark a skinned control draws while it shows the keyboard focus: a solid ring two pixels wide
// in the skin's accent blue, or in the light text colour on a face that is itself about as blue
// (the primary buttons), so that it stands out on every face.
#include "core/skin/SkinPalette.h"

#include <QColor>
#include <QImage>
#include <QRect>

class QPainter;

namespace velunor {

inline const QColor kFocusCueAccent = palette::kAccent;
inline const QColor kFocusCueLight(236, 238, 240);
constexpr int kFocusCueWidth = 2;

// The mark's colour over `source` (in the picture's own pixels) of the face's picture: the
// accent unless the face's mean colour is too close to it in lightness to show it.
QColor focusCueColor(const QImage& face, const QRect& source);

// The ring fills the frame's outer two pixels all round.
void drawFocusCue(QPainter& painter, const QRect& frame, const QColor& color);

}  // namespace velunor
