/*
 * Writes the application icon as one PNG per size and one SVG into a theme folder tree. Each
 * writer makes its folder first, and the first failure is printed and ends the run, leaving the
 * files already written in place.
 */
#include "DesktopIcons.h"

#include "IconArt.h"

#include <QSvgGenerator>

#include <cstdio>

namespace skingen {
namespace {

const QString kIconName = QStringLiteral("io.velunor.Velunor");
constexpr int kPixelSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kSvgSide = 256;

// An existing folder counts as success, so the tool can run again over its own output.
bool MakeFolder(const QDir& themeRoot, const QString& folder)
{
    if (themeRoot.mkpath(folder))
        return true;
    std::fprintf(stderr, "velunor_skingen: cannot create %s\n", qPrintable(themeRoot.filePath(folder)));
    return false;
}

bool WritePng(const QDir& themeRoot, int side)
{
    // One argument fills both places: 48 gives "48x48/apps".
    const QString folder = QStringLiteral("%1x%1/apps").arg(side);
    const QString path = themeRoot.filePath(folder + QLatin1Char('/') + kIconName + QStringLiteral(".png"));
    if (!MakeFolder(themeRoot, folder))
        return false;
    // Drawn at its own size rather than scaled down from the largest, so small icons stay crisp.
    if (DrawAppIcon(side).save(path, "PNG"))
        return true;
    std::fprintf(stderr, "velunor_skingen: cannot write %s\n", qPrintable(path));
    return false;
}

bool WriteSvg(const QDir& themeRoot)
{
    const QString folder = QStringLiteral("scalable/apps");
    const QString path = themeRoot.filePath(folder + QLatin1Char('/') + kIconName + QStringLiteral(".svg"));
    if (!MakeFolder(themeRoot, folder))
        return false;
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(kSvgSide, kSvgSide));
    // The view box equals the size, so one unit of the painter is one unit of the picture.
    svg.setViewBox(QRect(0, 0, kSvgSide, kSvgSide));
    svg.setTitle(QStringLiteral("Velunor"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        std::fprintf(stderr, "velunor_skingen: cannot write %s\n", qPrintable(path));
        return false;
    }
    PaintAppIcon(painter, kSvgSide);
    // Ending here rather than in the destructor lets the result be reported.
    return painter.end();
}

}  // namespace

bool WriteDesktopIcons(const QDir& themeRoot)
{
    for (const int side : kPixelSizes) {
        if (!WritePng(themeRoot, side))
            return false;
    }
    return WriteSvg(themeRoot);
}

}  // namespace skingen
