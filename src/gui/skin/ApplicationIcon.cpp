/*
 * Scales one picture into a series of sizes and gathers them in one icon, which stays null without
 * a picture.
 */
#include "gui/skin/ApplicationIcon.h"

#include "platform/BitmapResources.h"
#include "platform/IconResource.h"

#include <QPixmap>

namespace velunor {

QIcon applicationIcon()
{
    const QImage art = loadIconResource(Bitmap::AppIcon);
    QIcon icon;
    if (art.isNull())
        return icon;
    // The proportions are kept: a 200 by 100 picture gives 64 by 32 at size 64.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(art.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return icon;
}

}  // namespace velunor
