#pragma once
// Horizontal strips of equal frames, one frame per visual state of a control.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace skingen {

// The four looks of a button, in the order the controls index them.
enum class ButtonState { Disabled = 0, Normal = 1, Hover = 2, Pressed = 3 };
inline constexpr ButtonState kButtonStates[] = {ButtonState::Disabled, ButtonState::Normal,
                                                ButtonState::Hover, ButtonState::Pressed};

// The picture of frame `index`, a canvas of the frame's size.
using FramePicture = std::function<QImage(int index)>;

// A strip of `count` frames of `frame` size. Each frame starts on a whole device pixel, so the
// controls cut the strip by the frame's width in the picture's own pixels at every scale.
QImage MakeStrip(QSize frame, int count, const FramePicture& picture);

// Draws frame `index` into a painter whose origin is the frame's top-left corner; returns the
// shape of what it drew, outside of which the frame is keyed.
using FrameDrawer = std::function<QPainterPath(QPainter& painter, int index)>;

// A strip of `count` frames of `frame` size. Every frame starts filled with `host`, the colour the
// control sits on, so anti-aliased edges blend with it; everything outside the drawn shape gets `key`.
QImage MakeKeyedStrip(QSize frame, int count, const QColor& host, const QColor& key,
                      const FrameDrawer& draw);

}  // namespace skingen
