/*
 * Checks the evaluation and sampling of a quadratic spline that takes its anchors as control
 * points. Expected curve points come from basis weights worked out by hand; the sampling test then
 * uses splinePoint as its reference. The other cases cover the edges of sampling: output written
 * over its input, lists too short for a curve, zero length, zero spacing, and a curve much shorter
 * than its anchors' polyline.
 */
#include "Korvant3D/animation/SplineSampling.h"

#include "tests/Korvant3D/scene/MatrixExpectations.h"

#include <gtest/gtest.h>

namespace {

constexpr double splineTolerance = 1e-12;

// Sums onto a default-constructed coordinate, so it relies on that being the origin. Weights are
// not normalised: the caller's must add up to 1.
DCoordinate3d weightedSum(std::initializer_list<std::pair<double, DCoordinate3d>> terms) {
    DCoordinate3d sum;
    for (const auto& [w, p] : terms)
        sum = {sum.x + w * p.x, sum.y + w * p.y, sum.z + w * p.z};
    return sum;
}

TEST(SplineSampling, CurvePointsFollowTheQuadraticBasis) {
    // Control points P0 P1 P2 P2 on the knots 0 0 0 1 2 3 3: on [0, 1] the weights are
    // (1 - t)^2, 1 - (1 - t)^2 - t^2 / 2 and t^2 / 2; on [1, 2] they are (2 - t)^2 / 2 for P1
    // and (t - 1)^2 / 2 for the doubled P2.
    const DCoordinate3d p0{0, 0, 0}, p1{4, 2, 0}, p2{6, -2, 3};
    // Rows may differ in length; a value after the third must not influence the curve.
    const PolylinePoints anchors{
        {p0.x, p0.y, p0.z, -99.99}, {p1.x, p1.y, p1.z}, {p2.x, p2.y, p2.z}};
    struct SplinePointCase {
        double t;
        DCoordinate3d expected;
    };
    // Three anchors give the range 0 to 2, and parameters outside it give the nearer end. At t =
    // 0.5 the weights are 0.25, 0.5^2 / 2 = 0.125 and the rest, 0.625.
    const SplinePointCase cases[] = {
        {-1, p0},
        {0, p0},
        {0.5, weightedSum({{0.25, p0}, {0.625, p1}, {0.125, p2}})},
        {2.0 / 3, weightedSum({{1.0 / 9, p0}, {6.0 / 9, p1}, {2.0 / 9, p2}})},
        {1, weightedSum({{0.5, p1}, {0.5, p2}})},
        {1.5, weightedSum({{0.125, p1}, {0.875, p2}})},
        {2, p2},
        {7, p2},
    };
    for (const SplinePointCase& c : cases) {
        SCOPED_TRACE(c.t);
        expectNear(splinePoint(anchors, c.t), c.expected, splineTolerance);
    }
}

TEST(SplineSampling, SamplesSpreadEvenlyInTheParameter) {
    const PolylinePoints anchors{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    // The stale row has to be replaced, not appended to.
    PolylinePoints samples{{7}};
    sampleSpline(anchors, 0.5, samples);
    // Length 2 at spacing 0.5: four samples at t = 0, 2/3, 4/3, 2; the sampled length agrees.
    ASSERT_EQ(samples.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(samples[i].size(), 3u);
        expectNear(pointOfEntry(samples[i]), splinePoint(anchors, i * 2.0 / 3), splineTolerance);
    }
    // At t = 2/3 the weights 6/9 on x = 1 and 2/9 on x = 2 give 10/9, independently of
    // splinePoint.
    EXPECT_NEAR(samples[1][0], 10.0 / 9, splineTolerance);
}

TEST(SplineSampling, SamplesMayReplaceTheirAnchors) {
    PolylinePoints points{{0, 0, 0}, {4, 2, 0}, {6, -2, 3}};
    PolylinePoints apart;
    // The separate result has to be taken first, because the second call overwrites the anchors.
    sampleSpline(points, 0.5, apart);
    sampleSpline(points, 0.5, points);
    EXPECT_EQ(points, apart);
}

TEST(SplineSampling, ShortListsAreTheirAnchors) {
    PolylinePoints samples;
    sampleSpline({}, 0.1, samples);
    EXPECT_TRUE(samples.empty());
    sampleSpline({{1, 2, 3, 4}}, 0.1, samples);
    EXPECT_EQ(samples, (PolylinePoints{{1, 2, 3}}));
    sampleSpline({{1, 2, 3, 4}, {5, 6, 7, 8}}, 0.1, samples);
    EXPECT_EQ(samples, (PolylinePoints{{1, 2, 3}, {5, 6, 7}}));
}

TEST(SplineSampling, ThreeAnchorsGiveAtLeastTwoSamples) {
    PolylinePoints samples;
    // A length of 0.02 at spacing 10 asks for far less than one sample; the count is raised to two
    // so that both ends remain.
    sampleSpline({{0, 0, 0}, {0.01, 0, 0}, {0.02, 0, 0}}, 10, samples);
    ASSERT_EQ(samples.size(), 2u);
    expectNear(pointOfEntry(samples[1]), {0.02, 0, 0}, splineTolerance);
}

TEST(SplineSampling, CoincidentAnchorsGiveNoSpline) {
    PolylinePoints samples{{1, 1, 1}};
    sampleSpline({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 0.1, samples);
    EXPECT_TRUE(samples.empty());
}

TEST(SplineSampling, PrecisionZeroUsesTheSmallestSpacing) {
    PolylinePoints samples;
    // 20 samples over a length of 0.02 correspond to a spacing of 0.001.
    sampleSpline({{0, 0, 0}, {0.01, 0, 0}, {0.02, 0, 0}}, 0, samples);
    EXPECT_EQ(samples.size(), 20u);
}

TEST(SplineSampling, SampleCountFollowsTheSampledLength) {
    // Anchors swinging between 0 and 10: the spline swings between about 2.5 and 7.5, half as
    // long as the anchors' polyline, so the count is taken again from the sampled length.
    const PolylinePoints anchors{{0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {10, 0, 0},
                                 {0, 0, 0}, {10, 0, 0}, {0, 0, 0}};
    const double spacing = 0.1;
    PolylinePoints samples;
    sampleSpline(anchors, spacing, samples);
    const double estimate = polylineLength(anchors) / spacing;
    // The anchors' polyline is 60 long, so the estimate is 600 and the limit 420; a count taken
    // from the anchors alone would fail here.
    EXPECT_LT(double(samples.size()), 0.7 * estimate);
    const double own = polylineLength(samples) / spacing;
    EXPECT_NEAR(double(samples.size()), own, own * 0.2);
    expectNear(pointOfEntry(samples.front()), {0, 0, 0}, splineTolerance);
    expectNear(pointOfEntry(samples.back()), {0, 0, 0}, splineTolerance);
}

} // namespace
