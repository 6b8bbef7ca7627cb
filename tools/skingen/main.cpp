// Skin generator: draws every bitmap of the program and writes it as <id>.png.
//   velunor_skingen OUTPUT_DIR [--scale SCALE] [--sheet]
//   velunor_skingen --hicolor THEME_DIR
//   velunor_skingen --table HEADER
// With --scale it draws the set for screens of that device pixel ratio, as <id>@<SCALE>x.png.
// With --sheet it also writes sheet.png, all bitmaps labelled by id. With --hicolor it writes the
// application icon for the desktop's icon theme instead. With --table it writes the C++ header
// that names every bitmap, with its size, frames and language twin. Runs without a display.
#include "BitmapTable.h"
#include "Catalogue.h"
#include "ContactSheet.h"
#include "DesktopIcons.h"
#include "Drawing.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: velunor_skingen OUTPUT_DIR [--scale SCALE] [--sheet]\n"
                         "       velunor_skingen --hicolor THEME_DIR\n"
                         "       velunor_skingen --table HEADER\n");
    return EXIT_FAILURE;
}

// "129.png" for the 1x set, "129@1.5x.png" for another scale.
QString FileName(const QString& stem, qreal scale)
{
    if (scale == 1)
        return stem + QStringLiteral(".png");
    return QStringLiteral("%1@%2x.png").arg(stem).arg(scale);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 2 && arguments.front() == QStringLiteral("--hicolor"))
        return skingen::WriteDesktopIcons(QDir(arguments.back())) ? EXIT_SUCCESS : EXIT_FAILURE;
    if (arguments.size() == 2 && arguments.front() == QStringLiteral("--table")) {
        if (skingen::WriteBitmapTable(skingen::FullCatalogue(), arguments.back()))
            return EXIT_SUCCESS;
        std::fprintf(stderr, "velunor_skingen: cannot write %s\n", qPrintable(arguments.back()));
        return EXIT_FAILURE;
    }
    const bool withSheet = arguments.removeAll(QStringLiteral("--sheet")) > 0;
    qreal scale = 1;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--scale")); at >= 0) {
        bool valid = false;
        scale = at + 1 < arguments.size() ? arguments.at(at + 1).toDouble(&valid) : 0;
        if (!valid || scale < 1)
            return Usage();
        arguments.remove(at, 2);
    }
    if (arguments.size() != 1)
        return Usage();
    const QDir output(arguments.front());
    if (!output.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "velunor_skingen: cannot create %s\n", qPrintable(output.path()));
        return EXIT_FAILURE;
    }

    skingen::SetArtScale(scale);
    skingen::Catalogue catalogue = skingen::FullCatalogue();
    if (scale != 1)
        std::erase_if(catalogue, [](const skingen::Artwork& artwork) { return !artwork.drawnPerScale; });
    std::map<int, QImage> images;
    for (const skingen::Artwork& artwork : catalogue) {
        if (images.count(artwork.id) != 0) {
            std::fprintf(stderr, "velunor_skingen: id %d is drawn twice\n", artwork.id);
            return EXIT_FAILURE;
        }
        const QImage image = artwork.draw();
        const QString path = output.filePath(FileName(QString::number(artwork.id), scale));
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "velunor_skingen: cannot write %s\n", qPrintable(path));
            return EXIT_FAILURE;
        }
        images.emplace(artwork.id, image);
    }
    if (withSheet) {
        const QString path = output.filePath(FileName(QStringLiteral("sheet"), scale));
        if (!skingen::ContactSheet(catalogue, images).save(path, "PNG")) {
            std::fprintf(stderr, "velunor_skingen: cannot write %s\n", qPrintable(path));
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
