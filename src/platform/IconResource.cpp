/*
 * Loads an icon from the Qt resources by its number, as premultiplied ARGB, or gives a null image.
 */
#include "platform/IconResource.h"

#include <QString>

namespace velunor {

QImage loadIconResource(Bitmap icon)
{
    const QImage image(QStringLiteral(":/bitmaps/%1.png").arg(static_cast<int>(icon)));
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace velunor
