// Anchor lists: rows outside the list are refused, the selection follows the anchors it names,
// lines and spline paths measure their segments (a fixed one moves the next anchor), a profile
// stays closed and path rows go in and out as the animation pages hold them.
#include "Korvant3D/animation/AnchorList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The anchors stand one unit apart, so an anchor's x tells which row it started in after rows have
// moved. recompute comes last because segment lengths are measured from the positions.
template <class Anchor> AnchorList<Anchor> listAlongX(int count) {
    AnchorList<Anchor> list;
    list.resize(count);
    for (int row = 0; row < count; ++row)
        list.anchors()[static_cast<std::size_t>(row)].x = row;
    list.recompute();
    return list;
}

std::vector<double> xs(const auto& list) {
    std::vector<double> values;
    for (const auto& anchor : list.anchors())
        values.push_back(anchor.x);
    return values;
}

TEST(AnchorListTest, RowsOutsideTheListAreRefused) {
    auto list = listAlongX<AnchorData_Coordinate>(3);
    EXPECT_FALSE(list.insertBefore(3));
    EXPECT_FALSE(list.duplicate(-1));
    EXPECT_FALSE(list.moveUp(0)) << "the first row cannot go up";
    EXPECT_FALSE(list.moveDown(2)) << "the last row cannot go down";
    EXPECT_FALSE(list.select(5));
    EXPECT_EQ(xs(list), (std::vector<double>{0, 1, 2}));
}

TEST(AnchorListTest, TheSelectionFollowsTheAnchorsItNames) {
    auto list = listAlongX<AnchorData_Coordinate>(4);
    list.select(1);
    list.select(3);
    EXPECT_TRUE(list.insertBefore(2));
    // The selection holds row numbers in the order they were chosen. The new row 2 pushes the
    // anchor in row 3 to row 4, while row 1 above it stays.
    EXPECT_EQ(list.selection(), (std::vector<std::int32_t>{1, 4}));
    list.clearSelection();
    list.select(1);
    EXPECT_TRUE(list.moveUp(1));
    EXPECT_EQ(list.selection(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(list.anchors()[0].x, 1);
    EXPECT_TRUE(list.moveDown(0));
    EXPECT_EQ(list.selection(), (std::vector<std::int32_t>{1}));
    list.select(0);
    list.select(2);
    // The argument is a row, not a place in the selection. Row 1 stands first in {1, 0, 2}, and
    // the last entry fills its gap, so the order of choosing is not kept.
    list.deselect(1);
    EXPECT_EQ(list.selection(), (std::vector<std::int32_t>{2, 0})) << "the last takes its place";
}

TEST(AnchorListTest, DuplicatingTheLastAnchorAppendsItsCopyAndSelectsBoth) {
    auto list = listAlongX<AnchorData_Lines>(3);
    list.anchors()[2].rotationAngle = 0.25;
    list.select(2);
    EXPECT_TRUE(list.duplicate(2));
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.anchors()[3].rotationAngle, 0.25);
    EXPECT_EQ(list.selection(), (std::vector<std::int32_t>{2, 3}));
    const std::vector<AnchorData_Lines*> chosen = list.selectedAnchors();
    ASSERT_EQ(chosen.size(), 2u);
    // The pointers lead into the list itself, in selection order, so an edit made through one
    // reaches the list's anchor.
    EXPECT_EQ(chosen[1], &list.anchors()[3]);
}

TEST(AnchorListTest, DeletingEveryRowOfALinesPathLeavesOneAnchorButPointsMayGo) {
    auto lines = listAlongX<AnchorData_Lines>(3);
    for (int row = 0; row < 3; ++row)
        lines.select(row);
    EXPECT_TRUE(lines.deleteSelected());
    EXPECT_EQ(lines.count(), 1);
    EXPECT_TRUE(lines.selection().empty());
    auto points = listAlongX<AnchorData_Coordinate>(2);
    // These rows are chosen last first, the ones above in rising order; deletion has to take out
    // the right rows either way.
    points.select(1);
    points.select(0);
    EXPECT_TRUE(points.deleteSelected());
    EXPECT_EQ(points.count(), 0);
}

TEST(AnchorListTest, LinesSegmentsAreMeasuredAndAFixedOneMovesTheNextAnchor) {
    auto list = listAlongX<AnchorData_Lines>(3);
    EXPECT_EQ(list.anchors()[0].segmentLength, 1);
    EXPECT_EQ(list.anchors()[2].segmentLength, 0);
    list.anchors()[1].segmentLength = 4;
    list.anchors()[1].segmentFixed = 1;
    list.recompute();
    // Row 1 stands at x = 1 with a fixed segment of 4, so row 2 moves from 2 to 1 + 4 = 5. The
    // flag is then cleared, so the fixing holds for one recompute.
    EXPECT_EQ(list.anchors()[2].x, 5);
    EXPECT_EQ(list.anchors()[1].segmentFixed, 0);
    EXPECT_EQ(list.anchors()[1].segmentLength, 4);
    // A fixed segment of no known length cannot be kept: it is measured, nothing moves.
    list.anchors()[0].segmentFixed = 1;
    list.anchors()[0].segmentLength = -99.99;
    list.recompute();
    EXPECT_EQ(list.anchors()[1].x, 1);
    EXPECT_EQ(list.anchors()[0].segmentLength, 1);
}

TEST(AnchorListTest, SplineSegmentsShareTheCurvesLength) {
    auto two = listAlongX<AnchorData_Spline>(2);
    EXPECT_EQ(two.anchors()[0].segmentLength, 1);
    AnchorList<AnchorData_Spline> bent;
    bent.resize(3);
    bent.anchors()[1].x = 1;
    bent.anchors()[2].x = 1;
    bent.anchors()[2].y = 1;
    bent.recompute();
    const double first = bent.anchors()[0].segmentLength;
    EXPECT_EQ(first, bent.anchors()[1].segmentLength) << "equal straight segments, equal shares";
    EXPECT_LT(first, 1) << "the curve cuts the corner";
    // The corners (0, 0), (1, 0), (1, 1) are 2 apart along straight lines and the ends are sqrt(2)
    // apart. The curve's length lies between the two, so half of it lies between sqrt(2) / 2 and
    // 1.
    EXPECT_GT(first, std::sqrt(2.0) / 2);
    EXPECT_EQ(bent.anchors()[2].segmentLength, 0);
}

TEST(AnchorListTest, AProfileStaysClosed) {
    AnchorList<AnchorData_Profile> profile;
    profile.recompute();
    ASSERT_EQ(profile.count(), 1);
    EXPECT_EQ(profile.anchors()[0].position(), (DCoordinate3d{0, 0, 0}));
    auto& anchors = profile.anchors();
    anchors.resize(3);
    anchors[0].x = 1; // A
    anchors[1].y = 1; // B
    anchors[2].x = 2; // C
    profile.recompute();
    ASSERT_EQ(profile.count(), 4);
    EXPECT_EQ(anchors[3].position(), anchors[0].position());
    anchors[0].x = 5; // A' after editing the first point
    profile.recompute();
    // A copy of the first point is appended when the last one differs from it. With A moved to 5,
    // the old closing point at 1 no longer matches, so it stays as an ordinary point and a new one
    // at 5 follows.
    EXPECT_EQ(xs(profile), (std::vector<double>{5, 0, 2, 1, 5}));
}

TEST(AnchorListTest, PathRowsGoInAndOutWithAnUnsetTimeAsItsMarker) {
    AnchorList<AnchorData_Lines> lines;
    // A row holds x, y, z, angle, the axis and the time. The length is not among them: it is
    // measured on loading, here 5 from (0, 0, 0) to (3, 4, 0).
    lines.load({{0, 0, 0, 0.5, 1, 0, 0, -5}, {3, 4, 0, 0, 0, 0, -1, 2}});
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.anchors()[0].segmentLength, 5);
    EXPECT_EQ(lines.anchors()[0].rotationAxis, (DCoordinate3d{1, 0, 0}));
    const PolylinePoints rows = lines.store();
    EXPECT_EQ(rows[0], (std::vector<double>{0, 0, 0, 0.5, 1, 0, 0, -99.99}));
    EXPECT_EQ(rows[1], (std::vector<double>{3, 4, 0, 0, 0, 0, -1, 2}));
    AnchorList<AnchorData_Spline> spline;
    // Spline rows hold x, y, z and time. In the short one the missing z becomes 0, but the missing
    // time becomes the unset mark.
    spline.load({{1, 2, 3, -1}, {1, 2}});
    EXPECT_EQ(spline.store()[0], (std::vector<double>{1, 2, 3, -99.99}));
    EXPECT_EQ(spline.store()[1], (std::vector<double>{1, 2, 0, -99.99})) << "short rows read as 0";
}

} // namespace
