/*
 * Compares two grabs pixel by pixel and names the first one that breaks the rule for the focus
 * mark.
 */
#include "FocusCueCheck.h"

#include "gui/skin/FocusCue.h"

namespace velunor::test {

testing::AssertionResult onlyTheFocusCueDiffers(const QImage& plain, const QImage& marked, QRect frame)
{
    if (plain.size() != marked.size())
        return testing::AssertionFailure() << "the grabs differ in size";
    const QRect inner = frame.adjusted(kFocusCueWidth, kFocusCueWidth, -kFocusCueWidth, -kFocusCueWidth);
    // The corner decides which of the two colours the whole ring must have, so a ring that mixes
    // both fails.
    const QColor ring = marked.pixelColor(frame.topLeft());
    if (ring != kFocusCueAccent && ring != kFocusCueLight)
        return testing::AssertionFailure() << "the mark's corner is not in a mark's colour";
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            // The ring is what lies in the frame but not in the inner rectangle. Everything else
            // must be equal in both grabs.
            const bool onRing = frame.contains(x, y) && !inner.contains(x, y);
            if (onRing && marked.pixelColor(x, y) != ring)
                return testing::AssertionFailure() << "pixel " << x << "," << y << " of the ring is not the mark's colour";
            if (!onRing && plain.pixel(x, y) != marked.pixel(x, y))
                return testing::AssertionFailure() << "pixel " << x << "," << y << " changed off the ring";
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace velunor::test
