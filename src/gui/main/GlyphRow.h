#pragma once
// A line of text centred in an area and drawn one character at a time, each from a static text
// made once per character: a new text is not laid out again, and only the characters that changed
// (or moved) need repainting. Each character advances by its own width, without kerning.
#include <QFont>
#include <QHash>
#include <QRect>
#include <QStaticText>
#include <QString>

#include <vector>

class QPainter;

namespace velunor {

class GlyphRow {
public:
    GlyphRow(const QFont& font, const QRect& area);

    // Returns the box around what the change touches: where the changed characters were and are.
    QRect setText(const QString& text);
    const QString& text() const { return text_; }
    // Draws the characters that reach into `dirty`.
    void draw(QPainter& painter, const QRect& dirty);

private:
    struct Glyph {
        QStaticText text;
        qreal advance;
        QRectF ink;  // from the top of the line at the pen's position
    };
    struct Cell {
        QChar character;
        QPointF topLeft;  // where its static text is drawn
        QRect box;        // its ink, rounded outward with a pixel round it for the anti-aliasing
    };

    std::vector<Cell> layOut(const QString& text);
    const Glyph& glyph(QChar character);

    QFont font_;
    QRect area_;
    qreal lineHeight_;
    qreal ascent_;
    QString text_;
    std::vector<Cell> cells_;
    QHash<QChar, Glyph> glyphs_;
};

}  // namespace velunor
