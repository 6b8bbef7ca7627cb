// Skin generator: draws every bitmap of the program and writes it as <id>.png.
//   velunor_skingen OUTPUT_DIR [--sheet]
//   velunor_skingen --hicolor THEME_DIR
// With --sheet it also writes sheet.png, all bitmaps labelled by id. With --hicolor it writes the
// application icon for the desktop's icon theme instead. Runs without a display.
#include "Catalogue.h"
#include "ContactSheet.h"
#include "DesktopIcons.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <map>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 2 && arguments.front() == QStringLiteral("--hicolor"))
        return skingen::WriteDesktopIcons(QDir(arguments.back())) ? EXIT_SUCCESS : EXIT_FAILURE;
    const bool withSheet = arguments.contains(QStringLiteral("--sheet"));
    QStringList directories = arguments;
    directories.removeAll(QStringLiteral("--sheet"));
    if (directories.size() != 1) {
        std::fprintf(stderr, "usage: velunor_skingen OUTPUT_DIR [--sheet]\n       velunor_skingen --hicolor THEME_DIR\n");
        return EXIT_FAILURE;
    }
    const QDir output(directories.front());
    if (!output.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "velunor_skingen: cannot create %s\n", qPrintable(output.path()));
        return EXIT_FAILURE;
    }

    const skingen::Catalogue catalogue = skingen::FullCatalogue();
    std::map<int, QImage> images;
    for (const skingen::Artwork& artwork : catalogue) {
        if (images.count(artwork.id) != 0) {
            std::fprintf(stderr, "velunor_skingen: id %d is drawn twice\n", artwork.id);
            return EXIT_FAILURE;
        }
        const QImage image = artwork.draw();
        const QString path = output.filePath(QStringLiteral("%1.png").arg(artwork.id));
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "velunor_skingen: cannot write %s\n", qPrintable(path));
            return EXIT_FAILURE;
        }
        images.emplace(artwork.id, image);
    }
    if (withSheet) {
        const QString path = output.filePath(QStringLiteral("sheet.png"));
        if (!skingen::ContactSheet(catalogue, images).save(path, "PNG")) {
            std::fprintf(stderr, "velunor_skingen: cannot write %s\n", qPrintable(path));
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
