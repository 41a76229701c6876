#include "KorvantCore/graphics/AniObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Point = AniObject::Point;
using PointF = AniObject::PointF;

TEST(AniObject, APointAtAFractionOfALineTakesTheAddedPixel) {
    struct Case {
        const char* what;
        std::vector<Point> points;
        double fraction;
        PointF expected;
    };
    const Case cases[] = {
        {"to the right, at the end", {{10, 0}, {20, 0}}, 1.0, {21, 0}},
        {"to the left, at the end", {{20, 0}, {10, 0}}, 1.0, {11, 0}},
        {"to the right, half way", {{10, 0}, {20, 0}}, 0.5, {15.5, 0}},
        {"fraction 0", {{10, 4}, {20, 8}}, 0.0, {10, 4}},
        {"two equal points", {{7, 9}, {7, 9}}, 0.6, {7, 9}},
        {"a single point", {{3, 5}}, 0.6, {3, 5}},
        {"no points", {}, 0.6, {0, 0}},
        {"the second of two segments", {{0, 0}, {10, 0}, {10, 10}}, 0.75, {10, 5.5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AniObject(c.points).pointAtFraction(c.fraction), c.expected) << c.what;
}

TEST(AniObject, TheNearestStructureIsTheLowerOneOnTiesAndAPointBeatsALine) {
    struct Case {
        const char* what;
        std::vector<AniObject> structures;
        Point at;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"two points at equal distance", {AniObject({{0, 0}}), AniObject({{10, 0}})}, {5, 0}, 0},
        {"a point and a line at equal distance",
         {AniObject({{0, 5}, {20, 5}}), AniObject({{10, 0}})},
         {10, 2},
         1},
        {"the line nearer", {AniObject({{0, 5}, {20, 5}}), AniObject({{10, 0}})}, {10, 4}, 0},
        {"none", {}, {1, 1}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AniObject::nearestStructure(c.structures, c.at.x, c.at.y), c.expected) << c.what;
}

} // namespace
