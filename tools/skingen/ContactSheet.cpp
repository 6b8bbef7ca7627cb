/*
 * Lays all pictures out on one sheet in two passes. Layout first finds a position for each and the
 * total height, then ContactSheet makes a canvas of that height and paints captions and pictures.
 * Each catalogue id must have an entry in `images`, since the lookups throw otherwise.
 */
#include "ContactSheet.h"

#include "Drawing.h"
#include "Fonts.h"

#include <QtMath>

#include <algorithm>
#include <vector>

namespace skingen {
namespace {

constexpr int kSheetWidth = 2200;
constexpr int kPadding = 18;
constexpr int kCaptionHeight = 20;
const QColor kSheetBackground(128, 130, 134);

// Points into the caller's catalogue, which must outlive the layout.
struct Placed {
    const Artwork* artwork;
    QPoint at;
};

QFont CaptionFont() { return UiFont(13, QFont::Bold); }

// The size shown is in device pixels, so it grows with the art scale.
QString Caption(const Artwork& artwork, const QImage& image)
{
    return QStringLiteral("%1  %2x%3  %4").arg(artwork.id).arg(image.width()).arg(image.height()).arg(artwork.title);
}

// Shelf packing, tallest first.
std::vector<Placed> Layout(const Catalogue& catalogue, const std::map<int, QImage>& images, int& height)
{
    std::vector<const Artwork*> order;
    for (const Artwork& artwork : catalogue)
        order.push_back(&artwork);
    // Pictures of equal height keep their catalogue order.
    std::stable_sort(order.begin(), order.end(), [&](const Artwork* a, const Artwork* b) {
        return images.at(a->id).height() > images.at(b->id).height();
    });
    std::vector<Placed> placed;
    int x = kPadding, y = kPadding, shelfHeight = 0;
    for (const Artwork* artwork : order) {
        const QImage& image = images.at(artwork->id);
        const QSize size = image.deviceIndependentSize().toSize();  // laid out in 1x pixels
        // A narrow picture still takes the width of its caption, so captions do not run into each
        // other.
        const int width = std::max(size.width(), qCeil(TextWidth(Caption(*artwork, image), CaptionFont())));
        // At x 1500 a 700 wide item would need 2218 of 2200 pixels and opens a new shelf. The
        // second condition keeps an item wider than the sheet from leaving an empty shelf behind.
        if (x + width + kPadding > kSheetWidth && x > kPadding) {
            x = kPadding;
            y += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        placed.push_back({artwork, QPoint(x, y)});
        x += width + kPadding;
        shelfHeight = std::max(shelfHeight, size.height() + kCaptionHeight);
    }
    height = y + shelfHeight + kPadding;
    return placed;
}

}  // namespace

QImage ContactSheet(const Catalogue& catalogue, const std::map<int, QImage>& images)
{
    int height = 0;
    const std::vector<Placed> placed = Layout(catalogue, images, height);
    QImage sheet = NewCanvas(QSize(kSheetWidth, height), kSheetBackground);
    QPainter painter(&sheet);
    BeginSmooth(painter);
    for (const Placed& item : placed) {
        const QImage& image = images.at(item.artwork->id);
        DrawText(painter, QRectF(item.at.x(), item.at.y(), 1200, kCaptionHeight - 3), Qt::AlignLeft | Qt::AlignVCenter,
                 Caption(*item.artwork, image), CaptionFont(), QColor(16, 16, 16));
        painter.drawImage(item.at + QPoint(0, kCaptionHeight), image);
    }
    return sheet;
}

}  // namespace skingen
