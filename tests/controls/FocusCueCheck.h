#pragma once
// What the focus mark may change on a control's face: only the ring two pixels wide on the edge
// of its frame, all of it in one of the mark's colours.
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

namespace velunor::test {

// Compares two grabs of a control: the plain face and the face with the mark.
testing::AssertionResult onlyTheFocusCueDiffers(const QImage& plain, const QImage& marked, QRect frame);

}  // namespace velunor::test
