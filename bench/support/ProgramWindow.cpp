/*
 * Drives another program's window by running xdotool as a child process and waiting for it.
 * pressKey makes two such runs, one to read the window's position and one to focus it and send the
 * key, and returns no point if either fails.
 */
#include "support/ProgramWindow.h"

#include <QProcess>

namespace velunor::bench {

std::optional<QString> xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(10'000) || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

std::optional<QPoint> pressKey(const QString& key)
{
    const QStringList find{QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--name"), QStringLiteral("^ORVEL$")};
    const QString geometry =
        xdotool(find + QStringList{QStringLiteral("getwindowgeometry"), QStringLiteral("--shell")}).value_or(QString());
    // -1 marks a coordinate not found; a failed search gives empty text and leaves both so.
    int x = -1, y = -1;
    for (const QString& line : geometry.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("X=")))
            x = line.mid(2).toInt();
        if (line.startsWith(QLatin1String("Y=")))
            y = line.mid(2).toInt();
    }
    if (x < 0 || y < 0 ||
        !xdotool(find + QStringList{QStringLiteral("windowfocus"), QStringLiteral("--sync"), QStringLiteral("key"), key}))
        return std::nullopt;
    // A window at (100, 50) gives (256, 384).
    return QPoint(x + kPanelCentre.x(), y + kPanelCentre.y());
}

}  // namespace velunor::bench
