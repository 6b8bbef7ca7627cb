#include "platform/BitmapResources.h"

#include <QString>

namespace velunor {

QImage loadBitmapResource(int id)
{
    QImage image(QStringLiteral(":/bitmaps/%1.png").arg(id));
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace velunor
