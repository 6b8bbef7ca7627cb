// Area of convex polygons given as unordered points, as the clipped pixels hand them over.
#include "core/clockface/PolygonArea.h"

#include <gtest/gtest.h>

#include <vector>

using namespace velunor;

namespace {

struct AreaCase {
    const char* name;
    std::vector<ClockPoint> points;
    double area;
};

class PolygonAreaTest : public testing::TestWithParam<AreaCase> {};

TEST_P(PolygonAreaTest, GivesTheAreaWhateverTheOrder)
{
    std::vector<ClockPoint> points = GetParam().points;
    EXPECT_NEAR(polygonArea(points), GetParam().area, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PolygonAreaTest,
    testing::Values(
        AreaCase{"NoPoints", {}, 0},
        AreaCase{"TwoPoints", {{0, 0}, {1, 1}}, 0},
        AreaCase{"UnitSquareShuffled", {{1, 1}, {0, 0}, {0, 1}, {1, 0}}, 1},
        AreaCase{"TriangleUnderTheDiagonal", {{1, 1}, {0, 1}, {1, 0}}, 0.5},
        // The pixel's corners with crossings that fall on them and on its sides.
        AreaCase{"SquareWithRepeatsAndSidePoints",
                 {{0, 0.5}, {1, 1}, {0, 0}, {0.5, 0}, {0, 1}, {1, 0}, {0, 0}, {1, 0.25}, {1, 1}},
                 1},
        AreaCase{"TwoLeftmostPointsOneAboveTheOther", {{0, 0.75}, {0, 0.25}, {1, 0.5}}, 0.25},
        AreaCase{"CutCorner", {{0, 0}, {1, 0}, {1, 0.5}, {0.5, 1}, {0, 1}}, 1 - 0.125},
        AreaCase{"Hexagon",
                 {{2, 1}, {0, 1}, {1.5, 0}, {0.5, 2}, {0.5, 0}, {1.5, 2}},
                 3}),
    [](const testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

}  // namespace
