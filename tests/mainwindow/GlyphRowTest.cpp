// The time's line drawn character by character: a new text repaints only the characters that
// changed, and what that repaint leaves is the new text drawn whole.
#include "gui/main/GlyphRow.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace velunor;

namespace {

const QRect kArea(0, 0, 300, 62);
const QColor kBackground(60, 60, 60);

QFont timeFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(60);
    return font;
}

// Paints the background and the row inside `clip` of the image.
void paint(QImage& image, GlyphRow& row, const QRect& clip)
{
    QPainter painter(&image);
    painter.setClipRect(clip);
    painter.fillRect(clip, kBackground);
    painter.setPen(QColor(240, 240, 240));
    row.draw(painter, clip);
}

QImage drawn(const QString& text)
{
    GlyphRow row(timeFont(), kArea);
    row.setText(text);
    QImage image(kArea.size(), QImage::Format_RGB32);
    paint(image, row, image.rect());
    return image;
}

struct Change {
    const char* from;
    const char* to;
    int changedCharacters;
};

TEST(GlyphRowTest, ANewTextRepaintsOnlyItsChangedCharacters)
{
    const Change changes[] = {{"12:34:56", "12:34:57", 1},
                              {"12:59:59", "13:00:00", 5},
                              {"23:59:59", "00:00:00", 6},
                              {"--:--:--", "09:05:00", 6}};
    for (const Change& c : changes) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        GlyphRow row(timeFont(), kArea);
        row.setText(QString::fromLatin1(c.from));
        QImage image(kArea.size(), QImage::Format_RGB32);
        paint(image, row, image.rect());

        const QRect changed = row.setText(QString::fromLatin1(c.to));
        ASSERT_FALSE(changed.isEmpty());
        paint(image, row, changed);
        EXPECT_EQ(image, drawn(QString::fromLatin1(c.to)));
        // Digits share one width: the characters that stayed are not repainted.
        EXPECT_LT(changed.width(), kArea.width() * (c.changedCharacters + 1) / 8);
        EXPECT_TRUE(row.setText(QString::fromLatin1(c.to)).isEmpty());
    }
}

}  // namespace
