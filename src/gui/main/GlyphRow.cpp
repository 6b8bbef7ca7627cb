/*
 * Lays a centred line out as one cell per character and compares it with the line before, so that
 * a caller repaints just the box setText returns. Each character's static text and measures are
 * made once and kept. Drawing uses the cells of the last setText.
 */
#include "gui/main/GlyphRow.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace velunor {

GlyphRow::GlyphRow(const QFont& font, const QRect& area) : font_(font), area_(area)
{
    const QFontMetricsF metrics(font_);
    lineHeight_ = std::ceil(metrics.ascent() + metrics.descent());
    ascent_ = metrics.ascent();
}

// The reference points into the hash, so use it before the next call, which may insert and move
// the entries.
const GlyphRow::Glyph& GlyphRow::glyph(QChar character)
{
    auto found = glyphs_.find(character);
    if (found == glyphs_.end()) {
        const QFontMetricsF metrics(font_);
        QStaticText text{QString(character)};
        text.setTextFormat(Qt::PlainText);
        found = glyphs_.insert(character, {text, metrics.horizontalAdvance(character),
                                           metrics.boundingRect(character).translated(0, ascent_)});
    }
    return *found;
}

std::vector<GlyphRow::Cell> GlyphRow::layOut(const QString& text)
{
    // The width is rounded up before centring: 40.3 in an area 100 wide counts as 41 and starts
    // 29.5 from the left.
    qreal width = 0;
    for (const QChar character : text)
        width += glyph(character).advance;
    // Centred as a single line of whole pixels is.
    qreal x = area_.left() + (area_.width() - std::ceil(width)) / 2;
    const qreal top = area_.top() + (area_.height() - lineHeight_) / 2;
    std::vector<Cell> cells;
    cells.reserve(size_t(text.size()));
    for (const QChar character : text) {
        const Glyph& drawn = glyph(character);
        const QRect box = drawn.ink.translated(x, top).toAlignedRect().adjusted(-1, -1, 1, 1);
        cells.push_back({character, QPointF(x, top), box});
        x += drawn.advance;
    }
    return cells;
}

QRect GlyphRow::setText(const QString& text)
{
    if (text == text_)
        return {};
    std::vector<Cell> cells = layOut(text);
    QRect changed;
    // Runs to the longer of the two lines, so characters that fell away are repainted too. Cells
    // are compared by index: if a new character has another width, the centring shifts and the
    // cells that moved count as changed.
    for (size_t i = 0; i < std::max(cells.size(), cells_.size()); ++i) {
        const Cell* was = i < cells_.size() ? &cells_[i] : nullptr;
        const Cell* is = i < cells.size() ? &cells[i] : nullptr;
        if (was && is && was->character == is->character && was->topLeft == is->topLeft)
            continue;
        if (was)
            changed |= was->box;
        if (is)
            changed |= is->box;
    }
    text_ = text;
    cells_ = std::move(cells);
    return changed;
}

void GlyphRow::draw(QPainter& painter, const QRect& dirty)
{
    painter.setFont(font_);
    for (const Cell& cell : cells_)
        if (cell.box.intersects(dirty))
            painter.drawStaticText(cell.topLeft, glyph(cell.character).text);
}

}  // namespace velunor
