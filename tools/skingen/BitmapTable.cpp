#include "BitmapTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace skingen {
namespace {

const char* const kPrologue = R"(#pragma once
// Written by the skin generator from its catalogue at build time; do not edit.
#include <array>
#include <optional>

namespace velunor {

// Every skin bitmap by name; the value is its resource id (":/bitmaps/<id>.png").
enum class Bitmap : int {
)";

const char* const kFacts = R"(};

struct BitmapFacts {
    Bitmap bitmap;
    int width;   // logical (1x) pixels, all frames side by side
    int height;
    int frames;  // equal frames side by side; 1 for a plain picture
    std::optional<Bitmap> twin;  // the same picture in the other language
};

)";

QString NameOf(const Catalogue& catalogue, int id)
{
    for (const Artwork& artwork : catalogue)
        if (artwork.id == id)
            return QString::fromLatin1(artwork.name);
    return {};
}

QString BitmapTableHeader(const Catalogue& catalogue)
{
    QString text = QString::fromLatin1(kPrologue);
    for (const Artwork& artwork : catalogue)
        text += QStringLiteral("    %1 = %2,\n").arg(QString::fromLatin1(artwork.name)).arg(artwork.id);
    text += QString::fromLatin1(kFacts);
    text += QStringLiteral("inline constexpr std::array<BitmapFacts, %1> kBitmapTable{{\n").arg(catalogue.size());
    for (const Artwork& artwork : catalogue) {
        const QString twin = artwork.twin != 0 ? QStringLiteral("Bitmap::") + NameOf(catalogue, artwork.twin)
                                               : QStringLiteral("std::nullopt");
        text += QStringLiteral("    {Bitmap::%1, %2, %3, %4, %5},\n")
                    .arg(QString::fromLatin1(artwork.name))
                    .arg(artwork.size.width())
                    .arg(artwork.size.height())
                    .arg(artwork.frames)
                    .arg(twin);
    }
    text += QStringLiteral("}};\n\n}  // namespace velunor\n");
    return text;
}

}  // namespace

bool WriteBitmapTable(const Catalogue& catalogue, const QString& path)
{
    const QByteArray text = BitmapTableHeader(catalogue).toUtf8();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.readAll() == text)
        return true;
    file.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text) == text.size();
}

}  // namespace skingen
