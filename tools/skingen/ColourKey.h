#pragma once
// Colour keys: the controls copy their skins leaving out every pixel of one exact colour.
#include <QColor>
#include <QImage>
#include <QPainterPath>

namespace skingen {

// Sets every pixel that `shape` does not touch at all to `key`. Edge pixels keep their blend with
// the colour the frame was drawn on (the colour the control sits on), so no key colour bleeds into
// anti-aliased edges. Pixels inside that happen to equal the key are nudged so that they still show.
void ApplyColourKey(QImage& image, const QPainterPath& shape, const QColor& key);

// Nudges every pixel of exactly `colour` by one step, so that the picture no longer contains it.
void AvoidColour(QImage& image, const QColor& colour);

}  // namespace skingen
