/*
 * Checks how a path becomes a row of stations, each with a distance, position, heading, pitch and
 * factor. Distances and lengths are measured in plan view, without the rise. Stations are added
 * around corners, merged when they would overlap, and then looked up by distance or interpolated.
 * Further tests cover evenly spaced distances and the matching of corner points on a denser path.
 */
#include "Korvant3D/scene/ExtrusionStations.h"

#include "MatrixExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Path = std::vector<DCoordinate3d>;

// The path doubles as its own corner list and there are no elements, so only the station geometry
// is under test.
ExtrusionStations stationsOf(const Path& path, double width = 1) {
    return ExtrusionStations(path, path, {}, width);
}

std::vector<double> distancesOf(const ExtrusionStations& stations) {
    std::vector<double> distances;
    for (const ExtrusionStation& s : stations.stations())
        distances.push_back(s.distance);
    return distances;
}

void expectDistances(const std::vector<double>& actual, const std::vector<double>& expected) {
    // A size mismatch returns from this helper before the loop could read past the end of
    // expected, but the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "station " << i;
}

TEST(ExtrusionStations, AStraightRiseIsMeasuredInThePlane) {
    const ExtrusionStations stations = stationsOf({{0, 0, 0}, {3, 4, 5}});
    ASSERT_EQ(stations.stations().size(), 2u);
    const ExtrusionStation& last = stations.stations()[1];
    EXPECT_DOUBLE_EQ(last.distance, 5);
    EXPECT_DOUBLE_EQ(last.factor, 1);
    EXPECT_DOUBLE_EQ(last.heading, std::atan2(4.0, 3.0));
    EXPECT_DOUBLE_EQ(last.pitch, pi / 4);
    expectNear(last.position, {3, 4, 5}, 0);
    EXPECT_DOUBLE_EQ(stations.totalLength(), 5);
}

TEST(ExtrusionStations, ARightAngleGetsMitreStationsHalfAWidthAround) {
    const ExtrusionStations stations = stationsOf({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    expectDistances(distancesOf(stations), {0, 9.5, 10, 10.5, 20});
    const std::vector<ExtrusionStation>& s = stations.stations();
    // At a turn of 90 degrees the cross-section on the corner must be wider by 1/cos(45°) to keep
    // the width of both legs.
    EXPECT_NEAR(s[2].factor, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(s[2].heading, pi / 4, 1e-12);
    EXPECT_DOUBLE_EQ(s[1].heading, 0);
    EXPECT_DOUBLE_EQ(s[3].heading, pi / 2);
    expectNear(s[1].position, {9.5, 0, 0}, 1e-12);
    expectNear(s[3].position, {10, 0.5, 0}, 1e-12);
}

TEST(ExtrusionStations, AUTurnGetsNoHeadingMitre) {
    // For a half turn the factor 1/cos(90°) would have no bound, so just the three path points
    // remain.
    const ExtrusionStations stations = stationsOf({{0, 0, 0}, {10, 0, 0}, {5, 0, 0}});
    expectDistances(distancesOf(stations), {0, 10, 15});
}

TEST(ExtrusionStations, APitchCornerGetsPitchMitresOnly) {
    const ExtrusionStations stations = stationsOf({{0, 0, 0}, {10, 0, 0}, {20, 0, 5}});
    // Half the width times tan of half the pitch change.
    const double l = 0.5 * std::tan(std::atan(0.5) / 2);
    expectDistances(distancesOf(stations), {0, 10 - l, 10, 10 + l, 20});
    const std::vector<ExtrusionStation>& s = stations.stations();
    EXPECT_DOUBLE_EQ(s[1].pitch, 0);
    EXPECT_DOUBLE_EQ(s[3].pitch, std::atan(0.5));
    EXPECT_NEAR(s[2].pitch, std::atan(0.5) / 2, 1e-12);
    EXPECT_DOUBLE_EQ(s[2].factor, 1);
    expectNear(s[3].position, {10 + l, 0, l / 2}, 1e-12);
}

TEST(ExtrusionStations, OverlappingMitresAreMergedUntilDistancesAscend) {
    // The corners are 0.2 apart while their mitres reach 0.5 each way, so the four path points and
    // four mitres cannot all stay in ascending order.
    const ExtrusionStations stations = stationsOf({{0, 0, 0}, {1, 0, 0}, {1, 0.2, 0}, {2, 0.2, 0}});
    const std::vector<double> distances = distancesOf(stations);
    EXPECT_LT(distances.size(), 8u);
    for (std::size_t i = 1; i < distances.size(); ++i)
        EXPECT_GT(distances[i], distances[i - 1]) << i;
    EXPECT_NEAR(stations.totalLength(), 2.2, 1e-12);
}

TEST(ExtrusionStations, AVerticalFirstSegmentTakesTheNextHeading) {
    // A vertical segment has no direction in plan, so its heading has to come from a neighbour:
    // the following segment here, the preceding one when the vertical segment is last.
    const ExtrusionStations stations = stationsOf({{0, 0, 0}, {0, 0, 5}, {0, 10, 5}});
    EXPECT_DOUBLE_EQ(stations.stations().front().heading, pi / 2);
    EXPECT_DOUBLE_EQ(stations.stations().front().pitch, pi / 2);
}

TEST(ExtrusionStations, AVerticalLastSegmentKeepsTheHeadingBeforeIt) {
    const ExtrusionStations stations = stationsOf({{0, 0, 0}, {0, 10, 0}, {0, 10, 5}});
    EXPECT_DOUBLE_EQ(stations.stations().back().heading, pi / 2);
}

TEST(ExtrusionStations, DegeneratePathsGiveOneStation) {
    const ExtrusionStations empty = stationsOf({}, 0.8);
    ASSERT_EQ(empty.stations().size(), 1u);
    expectNear(empty.stations()[0].position, {0, 0, 0}, 0);
    // A one-point path keeps the width as its factor.
    const ExtrusionStations point = stationsOf({{1, 2, 3}, {1, 2, 3}}, 0.8);
    ASSERT_EQ(point.stations().size(), 1u);
    EXPECT_DOUBLE_EQ(point.stations()[0].factor, 0.8);
    EXPECT_DOUBLE_EQ(point.totalLength(), 0);
    expectNear(point.stationAt(5).position, {1, 2, 3}, 0);
    // A vertical two-point path heads along x.
    const ExtrusionStations riser = stationsOf({{0, 0, 0}, {0, 0, 2}});
    // Both stations are kept although the plan distance between them is 0.
    ASSERT_EQ(riser.stations().size(), 2u);
    EXPECT_DOUBLE_EQ(riser.stations()[0].heading, 0);
    EXPECT_DOUBLE_EQ(riser.totalLength(), 0);
}

TEST(ExtrusionStations, StationAtFindsOrInterpolates) {
    const ExtrusionStations stations = stationsOf({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    const ExtrusionStation end = stations.stationAt(100);
    EXPECT_DOUBLE_EQ(end.distance, 20);
    // A distance that meets a station gives back that station's position unchanged, hence the
    // tolerance of 0.
    const ExtrusionStation corner = stations.stationAt(10);
    EXPECT_DOUBLE_EQ(corner.factor, stations.stations()[2].factor);
    expectNear(corner.position, {10, 0, 0}, 0);
    const ExtrusionStation along = stations.stationAt(15);
    expectNear(along.position, {10, 5, 0}, 1e-12);
    EXPECT_DOUBLE_EQ(along.heading, pi / 2);
    EXPECT_NEAR(along.factor, 1, 1e-12);
    // Half way from the corner to its after-mitre the factor eases back.
    const ExtrusionStation easing = stations.stationAt(10.25);
    EXPECT_GT(easing.factor, 1);
    EXPECT_LT(easing.factor, std::sqrt(2.0));
}

TEST(ExtrusionStations, EvenDistancesEndAtTheTotal) {
    // Three whole spacings fit into 10, and the last distance moves from 9 to 10. When the spacing
    // exceeds the total, as in the next case, the start and the end are still given.
    expectDistances(ExtrusionStations::evenDistances(3, 10), {0, 3, 6, 10});
    expectDistances(ExtrusionStations::evenDistances(5, 3), {0, 3});
    expectDistances(ExtrusionStations::evenDistances(1, 10.5),
                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10.5});
    // Without a length or a positive spacing only the start is left.
    expectDistances(ExtrusionStations::evenDistances(1, 0), {0});
    expectDistances(ExtrusionStations::evenDistances(0, 5), {0});
    expectDistances(ExtrusionStations::evenDistances(-1, 5), {0});
    expectDistances(ExtrusionStations::evenDistances(1e-9, 1e6), {0});
    // Ten thousand spacings at most.
    EXPECT_EQ(ExtrusionStations::evenDistances(1, 1e4).size(), 10001u);
    expectDistances(ExtrusionStations::evenDistances(1e-6, 1), {0});
}

TEST(ExtrusionStations, CornersAreMatchedOnTheDensePath) {
    const Path dense{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 5, 0}};
    const Path corners{{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {99, 99, 99}};
    const ExtrusionStations stations(dense, corners, {}, 1);
    // The indices count points of the dense path. Its point (5, 0, 0) is no corner and is skipped,
    // and the corner that does not lie on the path is left out.
    EXPECT_EQ(stations.cornerIndices(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(stations.cornerPoints().size(), 3u);
    expectDistances(stations.cornerDistances(), {0, 10, 15});
    // The argument picks the stretch from that corner to the next. The last corner has none, so 2
    // gives 0 just as the negative index does.
    EXPECT_DOUBLE_EQ(stations.horizontalLengthBetween(0), 10);
    EXPECT_DOUBLE_EQ(stations.horizontalLengthBetween(2), 0);
    EXPECT_DOUBLE_EQ(stations.horizontalLengthBetween(-1), 0);
}

} // namespace
