#include "core/skin/RoundedShape.h"

#include <QtMath>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace velunor {
namespace {

// Where each device row of the top-left corner starts.
std::set<int> cornerRowStarts(const QRegion& shape, int rows)
{
    std::set<int> starts;
    for (int y = 0; y < rows; ++y) {
        int x = 0;
        while (!shape.contains(QPoint(x, y)))
            ++x;
        starts.insert(x);
    }
    return starts;
}

TEST(RoundedShape, CornersAreCutInDevicePixelsAndCoveredInLogicalOnes)
{
    const QSize dialog(430, 190);
    const int diameter = 16;
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QRegion shape = roundedShape(dialog, diameter, ratio);
        const QSize device(qRound(dialog.width() * ratio), qRound(dialog.height() * ratio));
        EXPECT_EQ(shape.boundingRect(), QRect(QPoint(0, 0), device));
        EXPECT_FALSE(shape.contains(QPoint(0, 0)));
        EXPECT_FALSE(shape.contains(QPoint(device.width() - 1, device.height() - 1)));
        EXPECT_TRUE(shape.contains(QPoint(qRound(diameter * ratio / 2), 0)));

        const QRegion cover = logicalCover(shape, ratio, dialog);
        EXPECT_EQ(cover.boundingRect(), QRect(QPoint(0, 0), dialog));
        EXPECT_FALSE(cover.contains(QPoint(0, 0))) << "the corner is cut at any density";
        for (const QRect& rect : shape) {
            const QRect logical(qFloor(rect.left() / ratio), qFloor(rect.top() / ratio), 1, 1);
            EXPECT_TRUE(cover.contains(logical)) << "painting and the pointer reach every shown pixel";
        }
    }
    // At 2x, cut in logical pixels, every row would start on an even device pixel, two by two.
    const std::set<int> starts = cornerRowStarts(roundedShape(dialog, diameter, 2.0), diameter);
    EXPECT_TRUE(std::any_of(starts.begin(), starts.end(), [](int x) { return x % 2 == 1; }));
    EXPECT_GT(starts.size(), std::size_t(diameter / 2)) << "finer steps than the logical shape's";
    // At 1x the shape is the logical one itself.
    EXPECT_EQ(logicalCover(roundedShape(dialog, diameter, 1.0), 1.0, dialog), roundedShape(dialog, diameter, 1.0));
}

}  // namespace
}  // namespace velunor
