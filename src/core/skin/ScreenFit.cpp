#include "core/skin/ScreenFit.h"

#include <algorithm>

namespace velunor {
namespace {

long long overlapArea(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

// The start of a span of `length` moved into [low, low + room), its start kept in when it is longer.
int fitted(int start, int length, int low, int room)
{
    return std::max(low, std::min(start, low + room - length));
}

}  // namespace

QPoint fittedPosition(const QRect& window, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return window.topLeft();
    // A window on no screen at all goes to the primary one.
    QRect home = screens.front();
    long long best = 0;
    for (const QRect& screen : screens) {
        if (const long long area = overlapArea(window, screen); area > best) {
            best = area;
            home = screen;
        }
    }
    return {fitted(window.left(), window.width(), home.left(), home.width()),
            fitted(window.top(), window.height(), home.top(), home.height())};
}

}  // namespace velunor
