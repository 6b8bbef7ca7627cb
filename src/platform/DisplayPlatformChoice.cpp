#include "platform/DisplayPlatformChoice.h"

namespace velunor {

std::optional<QByteArray> preferredDisplayPlatform(const QByteArray& qpaPlatform, const QByteArray& waylandDisplay)
{
    if (!qpaPlatform.isEmpty() || waylandDisplay.isEmpty())
        return std::nullopt;
    // XWayland stays the fallback where the Wayland plugin cannot start.
    return QByteArrayLiteral("wayland;xcb");
}

}  // namespace velunor
