#pragma once
// The frame every dialog shares: a title bar with an icon and a title over a flat body, and the
// OK / Cancel style buttons that sit on that body.
#include "ButtonFace.h"

#include <QImage>
#include <QString>

namespace skingen {

inline constexpr QSize kDialogSize(440, 277);
inline constexpr int kDialogTitleHeight = 32;
// The dialogs' push buttons: four frames of 79 x 33.
inline constexpr QSize kDialogButtonFrame(79, 33);

// A dialog picture of `size` with its title; the body is flat `palette::kBody`.
QImage DialogCanvas(QSize size, int titleHeight, const QString& title, const IconDrawer& icon);

QImage DialogButtonStrip(const QString& text, ButtonTone tone);

}  // namespace skingen
