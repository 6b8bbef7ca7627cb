#pragma once
// Where a picture changed, row by row: one span of columns per row that holds every changed pixel
// of the row, and the box around all of them. A clock's hands are thin and slanted, so their spans
// cover a small part of their box.
#include <QRect>

#include <algorithm>
#include <vector>

namespace velunor {

class RowSpans {
public:
    // Columns left to right, both included; empty when left > right.
    struct Span {
        int left = 0;
        int right = -1;
        bool isEmpty() const { return left > right; }
    };

    // Nothing changed in a picture this many rows high.
    explicit RowSpans(int height = 0) : rows_(size_t(std::max(height, 0))) {}
    // Every pixel of a width x height picture.
    static RowSpans whole(int width, int height);

    int height() const { return int(rows_.size()); }
    // The pixel joins its row's span; the caller keeps y below the height.
    void add(int x, int y)
    {
        Span& span = rows_[size_t(y)];
        if (span.isEmpty()) {
            span = {x, x};
        } else {
            span.left = std::min(span.left, x);
            span.right = std::max(span.right, x);
        }
    }
    // Row by row, the spans of both.
    RowSpans& operator|=(const RowSpans& other);

    // The row's span, empty for a row nothing touched.
    Span row(int y) const { return y >= 0 && y < height() ? rows_[size_t(y)] : Span{}; }
    // The box around every span.
    QRect box() const;
    bool isEmpty() const { return box().isEmpty(); }

private:
    std::vector<Span> rows_;
};

}  // namespace velunor
