/*
 * Feeds rows of numbers to AnimationData and checks the lengths, times and placements it derives
 * from them. The rows sit in a map under a path name; AnimationData fetches them through
 * findAnimation when first asked for a result and keeps what it prepared until invalidate. Rows of
 * eight values describe straight lines, rows of four a spline and rows of five a polycurve.
 * Placements are written into a matrix passed in by the caller. Areas and frame paths need no
 * stored rows: prepareArea and prepareFramePath supply the data instead.
 */
#include "Korvant3D/animation/AnimationData.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "tests/Korvant3D/scene/MatrixExpectations.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

constexpr double placeTolerance = 1e-9;
constexpr double noTime = -99.99;

class StoredDefinitions final : public AnimationSource {
public:
    std::map<std::string, PolylinePoints> rows;
    // Null says that the name has no definition, which AnimationData treats differently from a
    // definition without rows.
    const PolylinePoints* findAnimation(const std::string& name) const override {
        const auto found = rows.find(name);
        return found == rows.end() ? nullptr : &found->second;
    }
};

// The angle is in radians, and the duration belongs to the segment that starts at this anchor.
std::vector<double> lineAnchor(double x, double y, double z, double duration = noTime,
                               double angle = 0, DCoordinate3d axis = {0, 0, -1}) {
    return {x, y, z, angle, axis.x, axis.y, axis.z, duration};
}

DCoordinate3d placedAt(const Matrix4d& m) {
    return {m[12], m[13], m[14]};
}

// definitions comes before data because data holds its address, and members are destroyed in
// reverse order. The rows are filled in after data is built, which works because data reads them
// at the first query.
struct PreparedPath {
    StoredDefinitions definitions;
    AnimationData data{"Path", &definitions};
    explicit PreparedPath(PolylinePoints rows) { definitions.rows["Path"] = std::move(rows); }
};

TEST(AnimationData, TurnInPlaceWithoutAngleTakesAFullTurn) {
    PreparedPath path({lineAnchor(0, 0, 0), lineAnchor(10, 0, 0), lineAnchor(10, 0, 0)});
    // The first 10 units take 10 s at unit speed. The second segment has neither length nor angle
    // and counts as a full turn: 2 pi at 2 rad/s takes pi seconds.
    EXPECT_DOUBLE_EQ(path.data.totalTime(), 10 + pi);
    EXPECT_EQ(path.data.times().size(), 2u);
    EXPECT_DOUBLE_EQ(path.data.times()[0], 10);
    // Lengths are running totals, as the times are, so the turn in place repeats the 10.
    EXPECT_EQ(path.data.lengths(), (std::vector<double>{10, 10}));
    expectNear(path.data.directions()[0], {1, 0, 0}, 0);
    expectNear(path.data.directions()[1], {0, 0, 0}, 0);
}

TEST(AnimationData, DurationSetsTheSpeedButNotTheTurningSpeed) {
    PreparedPath path(
        {lineAnchor(0, 0, 0, 4), lineAnchor(10, 0, 0), lineAnchor(20, 0, 0), lineAnchor(20, 0, 0)});
    // 10 in 4 s sets 2.5 per second for the next segment too; the turn stays at 2 rad/s.
    EXPECT_EQ(path.data.times(), (std::vector<double>{4, 8, 8 + pi}));
}

TEST(AnimationData, TurnInPlaceTakesTimeByItsAngle) {
    PreparedPath path({lineAnchor(0, 0, 0), lineAnchor(0, 0, 0, noTime, pi / 2, {0, 0, 1})});
    // A quarter turn, pi / 2, at 2 rad/s takes pi / 4 seconds.
    EXPECT_NEAR(path.data.totalTime(), pi / 4, placeTolerance);
}

struct PlaceAtTimeCase {
    const char* name;
    double t;
    DCoordinate3d position;
    // Where the placement turns the x axis.
    DCoordinate3d facing;
};

TEST(AnimationData, PlacementAtTimeFindsTheSegmentAndInterpolates) {
    // Along x for 10 s turning a quarter about z, then along y for 5 s without turning further.
    PreparedPath path({lineAnchor(0, 0, 0), lineAnchor(10, 0, 0, 5, pi / 2, {0, 0, 1}),
                       lineAnchor(10, 5, 0, noTime, pi / 2, {0, 0, 1})});
    // Halfway through the quarter turn the angle is 45 degrees, whose sine and cosine are both
    // sqrt(0.5).
    const double h = std::sqrt(0.5);
    const PlaceAtTimeCase cases[] = {
        {"before the start stands at the start", -3, {0, 0, 0}, {1, 0, 0}},
        {"at the start", 0, {0, 0, 0}, {1, 0, 0}},
        {"inside the first segment", 5, {5, 0, 0}, {h, h, 0}},
        {"at the segment boundary", 10, {10, 0, 0}, {0, 1, 0}},
        {"inside the second segment", 12.5, {10, 2.5, 0}, {0, 1, 0}},
        {"at the end", 15, {10, 5, 0}, {0, 1, 0}},
        {"after the end stands at the end", 99, {10, 5, 0}, {0, 1, 0}},
    };
    for (const PlaceAtTimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix4d placement;
        path.data.placeAtTime(placement, c.t, {});
        expectNear(placedAt(placement), c.position, placeTolerance);
        // The transformed point carries the placed position as well as the turn, so the position
        // is added to the facing before the two are compared.
        expectNear(transformed(placement, {1, 0, 0}), VectorArithmetic::plus(c.position, c.facing),
                   placeTolerance);
    }
}

TEST(AnimationData, ScalingMovesThePlacedPoint) {
    PreparedPath path({lineAnchor(0, 0, 0), lineAnchor(10, 0, 0)});
    Matrix4d placement;
    // The last argument is a scale and a shift: the path's point (5, 0, 0) is doubled in x to 10,
    // and the shift adds 3 in z.
    path.data.placeAtTime(placement, 5, {{2, 1, 1}, {0, 0, 3}});
    expectNear(placedAt(placement), {10, 0, 3}, placeTolerance);
}

TEST(AnimationData, PlacementAtFractionKeepsTheSegmentStartsOrientation) {
    PreparedPath path({lineAnchor(0, 0, 0), lineAnchor(10, 0, 0, noTime, pi / 2, {0, 0, 1}),
                       lineAnchor(20, 0, 0)});
    Matrix4d placement;
    // Fractions are of the whole length, 20, so 0.5 falls on the anchor at 10. That point still
    // counts as the end of the first segment, so the anchor's quarter turn does not show yet.
    path.data.placeAtFraction(placement, 0.5, {});
    expectNear(placedAt(placement), {10, 0, 0}, placeTolerance);
    expectNear(transformed(placement, {1, 0, 0}), {11, 0, 0}, placeTolerance);
    // 0.75 is 15 along the path. The quarter turn of the segment's start holds in full there,
    // where placeAtTime would blend it with the orientation at the end.
    path.data.placeAtFraction(placement, 0.75, {});
    expectNear(placedAt(placement), {15, 0, 0}, placeTolerance);
    expectNear(transformed(placement, {1, 0, 0}), {15, 1, 0}, placeTolerance);
    path.data.placeAtFraction(placement, 2, {});
    expectNear(placedAt(placement), {20, 0, 0}, placeTolerance);
}

TEST(AnimationData, MissingDefinitionGivesOneEntryAtTheOrigin) {
    StoredDefinitions definitions;
    AnimationData data("Gone", &definitions);
    EXPECT_EQ(data.totalLength(), 0);
    EXPECT_EQ(data.totalTime(), 0);
    EXPECT_EQ(data.lengths().size(), 1u);
    expectNear(data.directions()[0], {1, 0, 0}, 0);
    EXPECT_TRUE(data.orientations().empty());
    Matrix4d placement;
    // A leftover value shows that the placement is overwritten even when there is no path to
    // follow.
    placement[12] = 7;
    data.placeAtTime(placement, 3, {});
    expectNear(placement, Matrix4d(), 0);
}

TEST(AnimationData, EmptyDefinitionStandsAtTheOrigin) {
    PreparedPath path({});
    // Unlike a missing name, a definition without rows is replaced by one default anchor, which
    // also brings an orientation.
    EXPECT_EQ(path.data.points(), (PolylinePoints{lineAnchor(0, 0, 0)}));
    EXPECT_EQ(path.data.orientations().size(), 1u);
    EXPECT_EQ(path.data.totalTime(), 0);
}

TEST(AnimationData, SinglePointTakesItsDuration) {
    PreparedPath path({lineAnchor(1, 2, 3, 6)});
    EXPECT_EQ(path.data.totalTime(), 6);
    Matrix4d placement;
    path.data.placeAtTime(placement, 2, {});
    expectNear(placedAt(placement), {1, 2, 3}, placeTolerance);
}

TEST(AnimationData, ChangedDefinitionIsPreparedAgain) {
    PreparedPath path({lineAnchor(0, 0, 0), lineAnchor(10, 0, 0)});
    // This query prepares the path from the first rows. The result is kept, so the rows changed
    // below go unnoticed until invalidate is called.
    EXPECT_EQ(path.data.totalLength(), 10);
    path.definitions.rows["Path"] = {lineAnchor(0, 0, 0), lineAnchor(0, 4, 0)};
    EXPECT_EQ(path.data.totalLength(), 10);
    path.data.invalidate();
    EXPECT_EQ(path.data.totalLength(), 4);
}

TEST(AnimationData, SplineDefinitionIsSampledAndMovesAtUnitSpeed) {
    PreparedPath path({{0, 0, 0, noTime}, {5, 5, 0, noTime}, {10, 0, 0, noTime}});
    path.data.setCurvePrecision(0.1);
    const PolylinePoints& points = path.data.points();
    ASSERT_GT(points.size(), 10u);
    for (const auto& p : points)
        ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(points.front(), lineAnchor(0, 0, 0));
    EXPECT_NEAR(path.data.totalTime(), path.data.totalLength(), placeTolerance);
}

TEST(AnimationData, SplineDurationsGoToTheFirstSampleOfEachAnchor) {
    PreparedPath path({{0, 0, 0, 8}, {5, 5, 0, noTime}, {10, 0, 0, noTime}});
    path.data.setCurvePrecision(0.1);
    const PolylinePoints& points = path.data.points();
    const double anchorsPerSample = 3.0 / double(points.size());
    // The anchor's 8 s are shared out over the average number of samples per anchor: with 30
    // samples for 3 anchors the first would get 8 * 3 / 30 = 0.8 s. The next sample has no time of
    // its own.
    EXPECT_DOUBLE_EQ(points[0][7], 8 * anchorsPerSample);
    EXPECT_EQ(points[1][7], noTime);
}

TEST(AnimationData, PolycurveWithoutDurationsMovesAtUnitSpeed) {
    // A start record, 3 straight along x, a half circle of radius 1 and 2 straight again.
    PreparedPath path(
        {{0, 0, 0, 0, noTime}, {0, 0, 3, 0, noTime}, {0, pi, -1, 0, noTime}, {0, 0, 2, 0, noTime}});
    path.data.setCurvePrecision(0.05);
    // Chords between samples are a little shorter than the half circle's pi, hence the wider
    // tolerance.
    EXPECT_NEAR(path.data.totalLength(), 5 + pi, 0.01);
    EXPECT_NEAR(path.data.totalTime(), path.data.totalLength(), placeTolerance);
    Matrix4d placement;
    path.data.placeAtTime(placement, 1e9, {});
    // The half circle leads from (3, 0) to (3, -2) and turns the path back along x, so the last 2
    // units end at (1, -2).
    expectNear(placedAt(placement), {1, -2, 0}, 1e-9);
}

TEST(AnimationData, PolycurveDurationCoversItsAnchorsSpan) {
    // The start's duration is the time to the next anchor: 3 along x in 6 s; the next straight
    // keeps that speed.
    PreparedPath path({{0, 0, 0, 0, 6}, {0, 0, 3, 0, noTime}, {0, 0, 1, 0, noTime}});
    // 3 units in 6 s is 0.5 per second, so the last unit takes 2 s more.
    EXPECT_EQ(path.data.times(), (std::vector<double>{6, 8}));
}

TEST(AnimationData, UnitsStandOnTheCellsOfAnArea) {
    AnimationData area("", nullptr);
    Matrix4d cells;
    cells[0] = 1;
    cells[5] = -1;
    cells[12] = -1.5;
    cells[13] = 1.5;
    // Cell (i, j) lies at (-1.5 + i, 1.5 - j), so (2, 1) stands at (0.5, 0.5). The rotation turns
    // a unit there by a quarter about z.
    area.prepareArea(cells, {{0, 0, 1}, pi / 2});
    Matrix4d placement;
    area.placeOnArea(placement, 2, 1, {});
    expectNear(placedAt(placement), {0.5, 0.5, 0}, placeTolerance);
    expectNear(transformed(placement, {1, 0, 0}), {0.5, 1.5, 0}, placeTolerance);
    area.placeOnArea(placement, 1, 2, {{2, 2, 2}, {0, 0, 1}});
    // Cell (1, 2) lies at (-0.5, -0.5); the scale doubles that and the shift lifts it by 1,
    // unscaled.
    expectNear(placedAt(placement), {-1, -1, 1}, placeTolerance);
}

TEST(AnimationData, LinksToTheDataEmptyWhenItGoes) {
    auto data = std::make_unique<AnimationData>("Path", nullptr);
    GenObjLink<AnimationData> link(data.get());
    EXPECT_EQ(link.object(), data.get());
    data.reset();
    EXPECT_EQ(link.object(), nullptr);
}

TEST(AnimationData, AFramePathTakesThePlacementsOfTheInstancesUpToAFolder) {
    GraphObject* cls = GraphObject::createGraphObject(nullptr, nullptr, 4);
    NwObjFolder3D* folder = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    GraphObject* outer = GraphObject::createGraphObject(folder, cls, 0);
    GraphObject* container = GraphObject::createGraphObject(outer, cls, 0);
    GraphObject* frame = GraphObject::createGraphObject(container, cls, 0);
    const std::pair<GraphObject*, DCoordinate3d> positions[] = {
        {frame, {1, 0, 0}}, {container, {0, 2, 0}}, {outer, {0, 0, 5}}};
    for (const auto& [object, position] : positions)
        static_cast<Attribute_Coordinate*>(object->attribute(GraphObject::positionAttribute))
            ->set(position);
    AnimationData data("Frame", nullptr);
    data.prepareFramePath(*frame);
    ASSERT_EQ(data.orientations().size(), 1u);
    // The frame gives 1 in x and its container 2 in y. The outer instance stands directly in the
    // folder, so its own 5 in z is left out.
    Matrix4d expected;
    expected[12] = 1;
    expected[13] = 2;
    expectNear(data.orientations()[0], expected, 1e-12);
    EXPECT_EQ(data.totalLength(), 0);
    folder->deleteObject();
    cls->deleteObject();
}

} // namespace
