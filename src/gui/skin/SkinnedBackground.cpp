/*
 * Holds a window's background picture and paints it at the origin. The first successful set() also
 * sizes the window and starts following its screen; later calls replace only the picture and its
 * name.
 */
#include "gui/skin/SkinnedBackground.h"

#include "platform/BitmapResources.h"
#include "gui/skin/RoundedCorners.h"
#include "gui/skin/ScreenRatioFollower.h"
#include "gui/skin/SkinImage.h"

#include <QPainter>
#include <QWidget>

namespace velunor {
namespace {

// In the backing store's own kind of pixels, so that a repaint copies instead of converting.
QImage inBackingStorePixels(const QImage& picture) { return picture.convertToFormat(QImage::Format_RGB32); }

}  // namespace

bool SkinnedBackground::set(QWidget& window, Bitmap bitmap, int cornerDiameter)
{
    QImage picture = loadBitmapResource(bitmap, window.devicePixelRatioF());
    if (picture.isNull())
        return false;
    // Reached only after a successful load, so a failure keeps the old picture and name together.
    picture_ = inBackingStorePixels(picture);
    bitmap_ = bitmap;
    if (!sized_) {
        window.resize(logicalSize(picture_));
        if (cornerDiameter > 0)
            roundWindowCorners(window, cornerDiameter);
        sized_ = true;
        // Registered once: the follower refers to the members themselves and so sees what later
        // calls store. It also holds `this`, which must not die or move before the window does.
        followScreenRatio(window, bitmap_, picture_, [this, &window](const QImage& picture) {
            picture_ = inBackingStorePixels(picture);
            window.update();
        });
    }
    window.update();
    return true;
}

void SkinnedBackground::paint(QPainter& painter) const
{
    if (picture_.isNull())
        return;
    smoothWhenResampled(painter, picture_);
    painter.drawImage(0, 0, picture_);
}

}  // namespace velunor
