/*
 * Registers the font files found beside the program and names substitutes for missing Chinese
 * faces. Qt's font database needs the QGuiApplication, so that must exist before the call.
 */
#include "gui/skin/ApplicationFonts.h"

#include "platform/ProgramDirectory.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace velunor {

void addApplicationFonts()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    const QString folder = QString::fromStdString(programDirectory());
    for (const char* file : {"TRENDS.ttf", "arial.ttf", "simhei.ttf"}) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(file);
        if (QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
    const QStringList chineseFaces{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
                                   QStringLiteral("WenQuanYi Micro Hei")};
    // Looked up after the files are added, since one of them may have supplied the face.
    for (const QString& face : {QStringLiteral("黑体"), QStringLiteral("SimHei")})
        if (!QFontDatabase::families().contains(face))
            QFont::insertSubstitutions(face, chineseFaces);
}

}  // namespace velunor
