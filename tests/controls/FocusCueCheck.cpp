#include "FocusCueCheck.h"

#include "gui/skin/FocusCue.h"

namespace velunor::test {

testing::AssertionResult onlyTheFocusCueDiffers(const QImage& plain, const QImage& marked, QRect frame)
{
    if (plain.size() != marked.size())
        return testing::AssertionFailure() << "the grabs differ in size";
    const QRect inner = frame.adjusted(1, 1, -1, -1);
    int dots = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) == marked.pixel(x, y))
                continue;
            const bool onEdge = frame.contains(x, y) && !inner.contains(x, y);
            if (!onEdge)
                return testing::AssertionFailure() << "pixel " << x << "," << y << " changed off the mark's edge";
            if (marked.pixelColor(x, y) != kFocusCueColor)
                return testing::AssertionFailure() << "pixel " << x << "," << y << " is not the mark's colour";
            ++dots;
        }
    }
    // Dotted: about half of the edge's pixels.
    const int edge = 2 * (frame.width() + frame.height()) - 4;
    if (dots < edge / 2 - 2 || dots > edge / 2 + 2)
        return testing::AssertionFailure() << dots << " dots on an edge of " << edge << " pixels";
    return testing::AssertionSuccess();
}

}  // namespace velunor::test
