#pragma once
// Pictures of the windows for a person to look at: written only when VELUNOR_SCREENSHOT_DIR
// names a folder.
#include <QDir>
#include <QImage>

namespace velunor {

inline void keepForReview(const QImage& picture, const QString& name)
{
    const QString folder = qEnvironmentVariable("VELUNOR_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace velunor
