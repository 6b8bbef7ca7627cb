#include "platform/IconResource.h"

#include <QString>

namespace velunor {

QImage loadIconResource(int id)
{
    const QImage image(QStringLiteral(":/bitmaps/%1.png").arg(id));
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace velunor
