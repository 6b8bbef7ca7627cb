/*
 * Merges and bounds spans by row index, so row y of one picture meets only row y of the other.
 */
#include "core/clockface/RowSpans.h"

namespace velunor {

RowSpans RowSpans::whole(int width, int height)
{
    RowSpans spans(height);
    if (width > 0)
        spans.rows_.assign(spans.rows_.size(), Span{0, width - 1});
    return spans;
}

RowSpans& RowSpans::operator|=(const RowSpans& other)
{
    // Rows added here start empty; a shorter other leaves the rows below it as they were.
    if (other.rows_.size() > rows_.size())
        rows_.resize(other.rows_.size());
    for (size_t y = 0; y < other.rows_.size(); ++y) {
        const Span& theirs = other.rows_[y];
        Span& ours = rows_[y];
        if (theirs.isEmpty())
            continue;
        // Columns 2..4 and 8..9 become 2..9, the gap included.
        ours = ours.isEmpty() ? theirs : Span{std::min(ours.left, theirs.left), std::max(ours.right, theirs.right)};
    }
    return *this;
}

QRect RowSpans::box() const
{
    QRect box;
    for (int y = 0; y < height(); ++y)
        if (const Span& span = rows_[size_t(y)]; !span.isEmpty())
            box |= QRect(QPoint(span.left, y), QPoint(span.right, y));
    return box;
}

}  // namespace velunor
