#include "Korvant3D/animation/PolycurveEditor.h"

#include "tests/Korvant3D/scene/MatrixExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double walkTolerance = 1e-9;

// A straight of 2 along +x, then a quarter arc of radius 1 turning towards -y.
std::vector<PolycurveSegment> straightThenArc() {
    return {{0, 0, 2, 0}, {0, pi / 2, -1, 0}};
}

TEST(PolycurveEditor, VerticalStepTessellatesToItsTwoEnds) {
    std::vector<PolycurveSegment> segments{{0, 0, 0, 2}};
    PolylinePoints points;
    PolycurveEditor(&segments, nullptr, 1).tessellate(points, 0.1);
    EXPECT_EQ(points, (PolylinePoints{{0, 0, 1}, {0, 0, 3}}));
}

TEST(PolycurveEditor, PointsAreWalkedFromTheOrigin) {
    std::vector<PolycurveSegment> segments = straightThenArc();
    const PolycurveEditor editor(&segments, nullptr, 0.5);
    EXPECT_EQ(editor.pointCount(), 2);
    expectNear(editor.pointAt(0), {2, 0, 0.5}, walkTolerance);
    expectNear(editor.pointAt(1), {3, -1, 0.5}, walkTolerance);
    PolylinePoints points;
    editor.absolutePoints(points);
    EXPECT_EQ(points, (PolylinePoints{{2, 0, 0.5}, {3, -1, 0.5}}));
}

TEST(PolycurveEditor, ArcsAreTessellatedAtTheSpacing) {
    std::vector<PolycurveSegment> segments = straightThenArc();
    PolylinePoints points;
    std::vector<int> ends;
    // pi / 2 at radius 1 over 0.5: three steps; the arc is second, so a half step comes first.
    PolycurveEditor(&segments, nullptr, 0).tessellate(points, 0.5, &ends);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(ends, (std::vector<int>{1, 5}));
    const double steps[] = {0.5, 1, 2};
    for (std::size_t k = 0; k < 3; ++k) {
        const double a = pi / 2 * steps[k] / 3;
        expectNear(pointOfEntry(points[2 + k]), {2 + std::sin(a), -(1 - std::cos(a)), 0},
                   walkTolerance);
    }
    expectNear(pointOfEntry(points[5]), {3, -1, 0}, walkTolerance);
}

TEST(PolycurveEditor, DisplayPointsEndTangentially) {
    std::vector<PolycurveSegment> segments = straightThenArc();
    PolylinePoints drawn, shown;
    const PolycurveEditor editor(&segments, nullptr, 0);
    editor.tessellate(drawn, 0.5);
    editor.displayPoints(shown, 0.5);
    ASSERT_EQ(shown.size(), drawn.size());
    const double d = std::hypot(drawn[5][0] - drawn[4][0], drawn[5][1] - drawn[4][1]);
    // The end heads along -y: the last-but-one point lies straight behind it.
    expectNear(pointOfEntry(shown[4]), {3, -1 + d, 0}, walkTolerance);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(shown[i], drawn[i]);
}

TEST(PolycurveEditor, VertexIndicesCountTheEnginesDrawingPoints) {
    struct VertexIndexCase {
        const char* name;
        std::vector<PolycurveSegment> segments;
        std::vector<int> indices;
    };
    const VertexIndexCase cases[] = {
        {"start and straights", {{0, 0, 0, 0}, {0, 0, 2, 0}, {0.3, 0, 1, 0}}, {0, 1, 2}},
        {"arc by its angle over the spacing",
         {{0, 0, 0, 0}, {0, 0, 2, 0}, {0, pi / 2, -1, 0}},
         {0, 1, 5}},
        {"a huge arc adds 200", {{0, 0, 0, 0}, {0, pi, -1000, 0}}, {0, 200}},
        {"vertical arc", {{0, 0, 0, 0}, {8, -pi / 2, -1, 0}}, {0, 4}},
    };
    for (const VertexIndexCase& c : cases) {
        std::vector<int> indices{42};
        PolycurveEditor::vertexIndices(c.segments, 0.5, indices);
        EXPECT_EQ(indices, c.indices) << c.name;
    }
}

TEST(PolycurveEditor, AnchorsAndSegmentsConvertBothWays) {
    const PolylinePoints anchors{{0, 0, 0, 0, -99.99}, {0.5, 0, 3, 1, 4}, {0, 1, -2, 0, -99.99}};
    std::vector<PolycurveSegment> segments;
    std::vector<double> durations;
    segmentsFromAnchors(anchors, segments, durations);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[1], (PolycurveSegment{0.5, 0, 3, 1}));
    EXPECT_EQ(durations, (std::vector<double>{-99.99, 4, -99.99}));
    PolylinePoints back{{1}};
    anchorsFromSegments(segments, durations, back);
    EXPECT_EQ(back, anchors);
}

// The corners of a line animation in the plan, with heights and segment times.
PolylinePoints lineAnchors() {
    return {{1, 2, 0.5}, {4, 2, 0.5}, {4, -1, 1.5}, {4, -1, 1.5}, {2, 1, 0.5}};
}

TEST(PolycurveEditor, LineAnchorsBecomeStepsThatKeepTheirShape) {
    std::vector<PolycurveSegment> segments;
    segmentsFromLineAnchors(lineAnchors(), segments);
    ASSERT_EQ(segments.size(), 5u);
    // Up to the first height, then the steps between the anchors from the origin on.
    EXPECT_EQ(segments[0], (PolycurveSegment{0, 0, 0, 0.5}));
    EXPECT_EQ(segments[1], (PolycurveSegment{0, 0, 3, 0}));
    EXPECT_NEAR(segments[2].turnAngle, pi / 2, 1e-15) << "a quarter turn to -y";
    EXPECT_EQ(segments[2].lengthOrRadius, 3);
    EXPECT_EQ(segments[2].heightDelta, 1);
    EXPECT_EQ(segments[3], (PolycurveSegment{0, 0, 0, 0})) << "coinciding anchors";
    const PolycurveEditor editor(&segments, nullptr, 0);
    expectNear(editor.pointAt(1), {3, 0, 0.5}, walkTolerance);
    expectNear(editor.pointAt(2), {3, -3, 1.5}, walkTolerance);
    expectNear(editor.pointAt(4), {1, -1, 0.5}, walkTolerance);
    segmentsFromLineAnchors({}, segments);
    EXPECT_TRUE(segments.empty());
}

TEST(PolycurveEditor, LineAnchorsWithDurationsStartAtTheOriginAndKeepTheirPlaces) {
    PolylinePoints anchors = lineAnchors();
    for (std::vector<double>& anchor : anchors)
        anchor.resize(16, 0.0);
    anchors[1][15] = 2.5;
    anchors[4][15] = 7;
    std::vector<PolycurveSegment> segments;
    std::vector<double> durations;
    segmentsAndDurationsFromLineAnchors(anchors, segments, durations);
    ASSERT_EQ(segments.size(), 5u);
    // The last anchor's time belongs to no segment.
    EXPECT_EQ(durations, (std::vector<double>{-99.99, 0, 2.5, 0, 0}));
    EXPECT_NEAR(segments[0].turnAngle, -std::atan2(2, 1), 1e-12);
    EXPECT_NEAR(segments[0].lengthOrRadius, std::sqrt(5.0), 1e-12);
    // Each anchor is where the walk from the origin reaches it.
    const PolycurveEditor editor(&segments, &durations, 0);
    for (int i = 0; i < 5; ++i) {
        const std::vector<double>& anchor = anchors[static_cast<std::size_t>(i)];
        expectNear(editor.pointAt(i), {anchor[0], anchor[1], anchor[2]}, 1e-3);
    }
    // A first anchor at the origin turns by half a turn on the spot.
    segmentsAndDurationsFromLineAnchors({{0, 0, 1}, {0, 1, 1}}, segments, durations);
    EXPECT_EQ(segments[0], (PolycurveSegment{pi, 0, 0, 1}));
    EXPECT_EQ(durations, (std::vector<double>{-99.99, -99.99}));
    expectNear(PolycurveEditor(&segments, nullptr, 0).pointAt(1), {0, 1, 1}, walkTolerance);
}

TEST(PolycurveEditor, OlderLineAnchorsLoseTheValuesBehindTheArcCentre) {
    // Fifteen values with an arc, and the same with three values behind the centre (and a
    // nineteenth) as older texts stored it.
    const std::vector<double> arc{0, 0, 0, pi / 2, 0, 0, 0, 0, 0, 1, 0, 0.25, 0, 1, 0};
    std::vector<double> older(arc.begin(), arc.begin() + 9);
    older.insert(older.end(), {9, 9, 9});
    older.insert(older.end(), arc.begin() + 9, arc.end());
    older.push_back(5);
    ASSERT_EQ(older.size(), 19u);
    const std::vector<double> end{1, 1, 0.5};
    std::vector<PolycurveSegment> fromArc;
    std::vector<PolycurveSegment> fromOlder;
    segmentsFromLineAnchors({arc, end}, fromArc);
    segmentsFromLineAnchors({older, end}, fromOlder);
    EXPECT_EQ(fromOlder, fromArc);
    ASSERT_EQ(fromArc.size(), 2u);
    EXPECT_TRUE(fromArc[1].isArc());
    EXPECT_EQ(fromArc[1].lengthOrRadius, -1);
    EXPECT_EQ(fromArc[1].heightDelta, 0.5);
    // Anchors of eight values keep their turn to themselves: the step is straight.
    std::vector<PolycurveSegment> turned;
    segmentsFromLineAnchors({{0, 0, 0, 0.5, 0, 0, 1, 2}, {2, 0, 0, 0, 0, 0, -1, 2}}, turned);
    EXPECT_EQ(turned[1], (PolycurveSegment{0, 0, 2, 0}));
}

} // namespace
