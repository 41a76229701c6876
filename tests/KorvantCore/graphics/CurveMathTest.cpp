#include "KorvantCore/graphics/CurveMath.h"

#include "KorvantCore/graphics/PolyCurvePoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace CurveMath;

TEST(CurveMath, UnitVectorsAreExactOnTheAxes) {
    struct Case {
        double angle;
        double cosine;
        double sine;
    };
    const Case cases[] = {
        {pi / 2 + 5e-7, 0, 1}, {-pi / 2, 0, -1},    {0, 1, 0},
        {pi, -1, 0},           {pi + 9e-7, -1, 0},  {twoPi - 5e-7, 1, 0},
        {3 * pi / 2, 0, -1},   {-3 * pi / 2, 0, 1}, {5 * pi / 2, 0, 1},
    };
    for (const Case& c : cases) {
        double cosine = 7;
        double sine = 7;
        EXPECT_EQ(unitVectorOfAngle(c.angle, cosine, sine), c.cosine) << c.angle;
        EXPECT_EQ(cosine, c.cosine) << c.angle;
        EXPECT_EQ(sine, c.sine) << c.angle;
    }
    double cosine = 0;
    double sine = 0;
    unitVectorOfAngle(0.3, cosine, sine);
    EXPECT_DOUBLE_EQ(cosine, std::cos(0.3));
    EXPECT_DOUBLE_EQ(sine, std::sin(0.3));
}

TEST(CurveMath, AnglesLengthsAndRoundingOfDegenerateInput) {
    EXPECT_EQ(angleOfVector(0, 0), pi);
    EXPECT_DOUBLE_EQ(angleOfVector(0, -1), -pi / 2);
    EXPECT_DOUBLE_EQ(angleOfVector(-1, 1), 3 * pi / 4);
    EXPECT_DOUBLE_EQ(arcLength(1, 0, 0), twoPi);
    EXPECT_DOUBLE_EQ(arcLength(0, 0, 3), 3);
    EXPECT_DOUBLE_EQ(arcLength(2, -pi / 2, 0), pi);
    EXPECT_DOUBLE_EQ(arcLength(3, 1, 4), 5);
    EXPECT_DOUBLE_EQ(normalizeAngle(3 * pi), pi);
    EXPECT_DOUBLE_EQ(normalizeAngle(-1.5 * pi), pi / 2);
    EXPECT_DOUBLE_EQ(storedAngle(-pi), pi);
    EXPECT_DOUBLE_EQ(storedAngle(2.5 * pi), pi / 2);
    EXPECT_EQ(storedAngle(PolyCurvePoint::undefinedAngle), 0);
    EXPECT_EQ(roundToDecimals(-2.345, 2), -2.35);
    EXPECT_EQ(roundToDecimals(2.5, 0), 3);
    EXPECT_EQ(snapToThousandths(1.0000000001, 1e-9), 1);
    EXPECT_EQ(snapToThousandths(1.0001, 1e-9), 1.0001);
    EXPECT_FALSE(std::signbit(snapToThousandths(-0.0000000001, 1e-9)));
    EXPECT_EQ(roundToPixel(-2.5), -3);
}

TEST(CurveMath, LineCircleIntersectionTakesTheMeetingNearerTheReference) {
    struct Case {
        const char* what;
        double a, b, c;
        double centre[2];
        double radius;
        double refX, refY;
        PlanePoint expected;
    };
    const double root = std::sqrt(0.75);
    const Case cases[] = {
        {"x = 5 misses the unit circle", 1, 0, -5, {0, 0}, 1, 0, 0, {-32000, -32000}},
        {"x = 0.5 nearer above", 1, 0, -0.5, {0, 0}, 1, 0.5, 2, {0.5, root}},
        {"x = 0.5 nearer below", 1, 0, -0.5, {0, 0}, 1, 0.5, -2, {0.5, -root}},
        {"x = 0.5 a tie takes the negative root", 1, 0, -0.5, {0, 0}, 1, 0.5, 0, {0.5, -root}},
        {"y = 1 about (3, 0) touches", 0, 1, -1, {3, 0}, 1, 0, 0, {3, 1}},
        {"y = 0.5 a tie takes the negative root", 0, 1, -0.5, {0, 0}, 1, 0, 0, {-root, 0.5}},
        {"y = 2 misses", 0, 1, -2, {0, 0}, 1, 0, 0, {-32000, -32000}},
        {"no line", 0, 0, 1, {0, 0}, 1, 5, 5, {0, 0}},
    };
    for (const Case& c : cases) {
        const PlanePoint found =
            lineCircleIntersection(c.a, c.b, c.c, c.centre, c.radius, c.refX, c.refY);
        EXPECT_NEAR(found.x, c.expected.x, 1e-12) << c.what;
        EXPECT_NEAR(found.y, c.expected.y, 1e-12) << c.what;
    }
    const double centre[2] = {0, 0};
    EXPECT_EQ(lineCircleIntersectionPoint(1, 0, -0.5, centre, 10, 0, 20), (PixelPoint{1, 10}));
}

TEST(CurveMath, CentresOfTangentCircles) {
    struct Case {
        const char* what;
        double tangent;
        double qx, qy;
        PlanePoint centre;
    };
    const Case cases[] = {
        // From (0, 0) heading east, a point below on the screen lies on a clockwise turn.
        {"east to (10, 10)", 0, 10, 10, {0, 10}},
        {"east to (10, -10)", 0, 10, -10, {0, -10}},
        {"south to (10, 10)", pi / 2, 10, 10, {10, 0}},
        {"on the tangent", 0, 10, 0, {0, 40000}},
    };
    for (const Case& c : cases) {
        PolyCurvePoint point;
        point.radius = 0;
        centerFromTangentAndPoint(point, c.qx, c.qy, c.tangent);
        EXPECT_NEAR(point.center.x, c.centre.x, 1e-9) << c.what;
        EXPECT_NEAR(point.center.y, c.centre.y, 1e-9) << c.what;
    }
    PolyCurvePoint point;
    point.coord = {5, 5, 0};
    point.radius = 3;
    centerFromTangentAndRadius(point, 5, 20, 0, 3);
    EXPECT_EQ((PlanePoint{point.center.x, point.center.y}), (PlanePoint{5, 8}));
    EXPECT_TRUE(arcTurnsPositive(point, 0));
    EXPECT_FALSE(arcTurnsPositive(point, pi));
    centerFromTangentAndRadius(point, 5, -20, 0, 3);
    EXPECT_EQ((PlanePoint{point.center.x, point.center.y}), (PlanePoint{5, 2}));
    EXPECT_FALSE(arcTurnsPositive(point, 0));
    point.radius = 0;
    centerFromTangentAndRadius(point, 5, -20, 0, 3);
    EXPECT_EQ((PlanePoint{point.center.x, point.center.y}), (PlanePoint{5, 5}));
}

TEST(CurveMath, RotateScalePointTurnsAboutTheAxisAfterMirroring) {
    struct Case {
        const char* what;
        DCoordinate3d point;
        double angle;
        DCoordinate3d axis;
        int mirror;
        DCoordinate3d expected;
    };
    const Case cases[] = {
        {"a quarter about z", {1, 0, 0}, pi / 2, {0, 0, 1}, 0, {10, 22, 30}},
        {"a quarter about -z", {1, 0, 0}, pi / 2, {0, 0, -1}, 0, {10, 18, 30}},
        {"mirrored in x", {1, 2, 3}, 0, {0, 0, 1}, 1, {8, 24, 39}},
        {"mirrored in y and z", {1, 2, 3}, 0, {0, 0, 1}, 6, {12, 16, 21}},
        {"a half turn about x", {0, 1, 0}, pi, {1, 0, 0}, 0, {10, 18, 30}},
    };
    for (const Case& c : cases) {
        const DCoordinate3d found =
            rotateScalePoint(c.point, {10, 20, 30}, c.angle, c.axis, {2, 2, 3}, c.mirror);
        EXPECT_NEAR(found.x, c.expected.x, 1e-12) << c.what;
        EXPECT_NEAR(found.y, c.expected.y, 1e-12) << c.what;
        EXPECT_NEAR(found.z, c.expected.z, 1e-12) << c.what;
    }
}

TEST(PolyCurvePoint, AStraightPointIsNeverOffItsCircle) {
    PolyCurvePoint point;
    point.radius = -1;
    EXPECT_FALSE(point.isArcOffCircle(1000, 1000));
    point.radius = 10;
    point.center = {0, 10, 0};
    EXPECT_FALSE(point.isArcOffCircle(10, 10));
    EXPECT_FALSE(point.isArcOffCircle(11, 10));
    EXPECT_TRUE(point.isArcOffCircle(11.2, 10));
    point.coord = {0, -1.2, 0};
    EXPECT_TRUE(point.isArcOffCircle(10, 10));
    point.setHeading(PolyCurvePoint::undefinedAngle);
    EXPECT_EQ(point.heading, 0);
    point.setDirectionAngle(-pi);
    EXPECT_DOUBLE_EQ(point.directionAngle, pi);
}

} // namespace
