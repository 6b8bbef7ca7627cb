#pragma once
// Which of Qt's display platforms the program asks for before it starts. In a Wayland session it
// is a native Wayland client: through a compositor the signal panel's changes come as close to
// their instants that way as through XWayland, and its steps vary far less (bench/
// through_compositor.sh). Qt alone would fall back to XWayland on some desktops.
#include <QByteArray>

#include <optional>

namespace velunor {

// qpaPlatform: QT_QPA_PLATFORM as set (the user's choice, kept); waylandDisplay: WAYLAND_DISPLAY.
// The platform list to set, or none to leave Qt's own choice.
std::optional<QByteArray> preferredDisplayPlatform(const QByteArray& qpaPlatform, const QByteArray& waylandDisplay);

}  // namespace velunor
