/*
 * Checks the conversion between a rectangular area and the named grid of places that stands for
 * it, in both directions. appendGeneratedPlaces divides the area into cells and adds a place at
 * the centre of each, with row and column in its name; areaFromPlaces reads the names back and
 * recovers centre, size, orientation and rotation. The names therefore carry the grid, and places
 * named otherwise take no part. The store test adds the step from fractions of the owner to
 * lengths and back.
 */
#include "Korvant3D/model/MUPlaceGrid.h"

#include "tests/Korvant3D/scene/MatrixExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr double gridTolerance = 1e-12;

// The pointer refers into the vector and holds until the vector changes; a missing name gives
// nullptr.
const MUPlace* placeNamed(const std::vector<MUPlace>& places, const std::string& name) {
    const auto found = std::find_if(places.begin(), places.end(),
                                    [&name](const MUPlace& p) { return p.name == name; });
    return found == places.end() ? nullptr : &*found;
}

TEST(MUPlaceGrid, FloorAreaBecomesOnePlacePerCell) {
    std::vector<MUPlace> places;
    appendGeneratedPlaces({1, 2, 3}, {4, 6}, 2, 2, 3, places);
    // Six places in total, with six different names found below, leave no room for a duplicate or
    // a stray one.
    ASSERT_EQ(places.size(), 6u);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
            const MUPlace* place =
                placeNamed(places, "#" + std::to_string(i) + "#" + std::to_string(j));
            ASSERT_NE(place, nullptr);
            // x spaced by w / 2 around cx, y by h / 3 around cy, all at cz.
            EXPECT_EQ(place->point, (std::vector<double>{1 - 1 + i * 2.0, 2 - 2 + j * 2.0, 3, 0, 0,
                                                         0, -1, -99.99}));
        }
}

struct GridRoundTrip {
    const char* name;
    std::uint8_t orientation;
    DCoordinate3d centre;
    DCoordinate2d size;
};

TEST(MUPlaceGrid, PlacesGiveTheirAreaBack) {
    const GridRoundTrip cases[] = {
        {"side wall", 0, {0.5, 1, 2}, {3, 1.5}},
        {"front wall", 1, {-1, 0.25, 1}, {2, 1}},
        {"floor", 2, {1, 2, 3}, {4, 6}},
    };
    for (const GridRoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        // Entry and Exit lie far outside the area and have no generated names. If they were
        // counted, the recovered centre would shift.
        std::vector<MUPlace> places{{"Entry", {9, 9, 9, 0, 0, 0, -1, -99.99}}};
        appendGeneratedPlaces(c.centre, c.size, c.orientation, 2, 3, places);
        places.push_back({"Exit", {-9, -9, -9, 0, 0, 0, -1, -99.99}});
        const std::optional<PlacedArea> found = areaFromPlaces(places, 0, 2, 3);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->orientation, c.orientation);
        expectNear(found->centre, c.centre, gridTolerance);
        EXPECT_NEAR(found->size.x, c.size.x, gridTolerance);
        EXPECT_NEAR(found->size.y, c.size.y, gridTolerance);
        expectNear(found->rotation.axis, {0, 0, -1}, gridTolerance);
        EXPECT_EQ(found->rotation.angle, 0);
    }
}

TEST(MUPlaceGrid, FewerThanTwoRowsOrColumnsGiveNoArea) {
    std::vector<MUPlace> row;
    // These places share y 0, so nothing in them tells that the area was 1 wide. A spacing needs
    // at least two places along its direction.
    appendGeneratedPlaces({0, 0, 0}, {4, 1}, 2, 3, 1, row);
    EXPECT_FALSE(areaFromPlaces(row, 0, 3, 1));
    std::vector<MUPlace> column;
    appendGeneratedPlaces({0, 0, 0}, {1, 4}, 2, 1, 3, column);
    EXPECT_FALSE(areaFromPlaces(column, 0, 1, 3));
    EXPECT_FALSE(areaFromPlaces({{"Path", {0, 0, 0}}}, 0, 2, 2));
}

TEST(MUPlaceGrid, OnlyExactPlaceNamesAreRead) {
    struct NameCase {
        const char* name;
        bool generated;
        int row;
        int column;
    };
    // An accepted name is a mark, digits, a mark and digits, with nothing after them. Signs are
    // refused, and so is 99999999999, which does not fit a 32-bit int.
    const NameCase cases[] = {
        {"#0#0", true, 0, 0},   {"#12#3", true, 12, 3},
        {"#1#", false, 0, 0},   {"##1", false, 0, 0},
        {"#a#1", false, 0, 0},  {"#1#2x", false, 0, 0},
        {"1#2", false, 0, 0},   {"#-1#2", false, 0, 0},
        {"#+1#2", false, 0, 0}, {"#99999999999#1", false, 0, 0},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto index = parseGeneratedPlaceName(c.name);
        ASSERT_EQ(index.has_value(), c.generated);
        if (index) {
            EXPECT_EQ(index->row, c.row);
            EXPECT_EQ(index->column, c.column);
            // Writing the parsed row and column must give the very name that was read.
            EXPECT_EQ(generatedPlaceName(c.row, c.column), c.name);
        }
    }
    // The mark counts at the start of a name only, and it does not need a row and column after it.
    EXPECT_TRUE(hasPlaceMark("#Anything"));
    EXPECT_FALSE(hasPlaceMark("Path#1#1"));
}

TEST(MUPlaceGrid, StoreAreaIsStoredAsFractionsOfTheStore) {
    AreaOwnerMeasure store;
    store.kind = AreaOwnerMeasure::Kind::store;
    store.store = {4, 2, 1};
    MUAnimationArea area;
    area.relativeCenter = {0.5, 0.5, 1};
    area.relativeSize = {0.5, 0.5};
    // Fractions times the store's sizes: the centre is 0.5 * 4 = 2, 0.5 * 2 = 1 and 1 * 1 = 1, the
    // size 0.5 * 4 = 2 by 0.5 * 2 = 1.
    const DCoordinate3d centre = placesCentre(area, store);
    const DCoordinate2d size = placesSize(area, store);
    expectNear(centre, {2, 1, 1}, gridTolerance);
    EXPECT_EQ(size, (DCoordinate2d{2, 1}));
    std::vector<MUPlace> places;
    // The places stand at x 1.5 and 2.5 and at y 0.75 and 1.25. Spacings of 1 and 0.5 over two
    // cells give the size of 2 by 1 back.
    appendGeneratedPlaces(centre, size, area.orientation, 2, 2, places);
    const std::optional<PlacedArea> found = areaFromPlaces(places, 0, 2, 2);
    ASSERT_TRUE(found);
    const MUAnimationArea back = areaRecordFromPlaces(*found, store);
    EXPECT_TRUE(back.enabled);
    EXPECT_EQ(back.orientation, 2);
    expectNear(back.relativeCenter, {0.5, 0.5, 1}, gridTolerance);
    EXPECT_NEAR(back.relativeSize.x, 0.5, gridTolerance);
    EXPECT_NEAR(back.relativeSize.y, 0.5, gridTolerance);
}

TEST(MUPlaceGrid, PolyCurvePlacesStandAlongTheirTurn) {
    // Form 1: the distance p2 along x, turned by p0 about the downward axis.
    const double quarter = pi / 2;
    // A turn of -pi / 2 about the downward axis leads from x towards y, so the distances 1 and 3
    // land on (0, 1) and (0, 3).
    const std::vector<MUPlace> places{{"#0#0", {0, 0, 1, 0, -99.99}},
                                      {"#1#0", {0, 0, 3, 0, -99.99}},
                                      {"#0#1", {-quarter, 0, 1, 0, -99.99}},
                                      {"#1#1", {-quarter, 0, 3, 0, -99.99}}};
    const std::optional<PlacedArea> found = areaFromPlaces(places, 1, 2, 2);
    ASSERT_TRUE(found);
    // Rows run from (1, 0) and (0, 1) to (3, 0) and (0, 3); columns from x to y.
    expectNear(found->rotation.axis, {0, 0, -1}, gridTolerance);
    // The middles of the two rows are (0.5, 0.5) and (1.5, 1.5). The line through them lies at 45
    // degrees, hence half the quarter turn, and the mean of the four points is (1, 1).
    EXPECT_NEAR(found->rotation.angle, -quarter / 2, gridTolerance);
    expectNear(found->centre, {1, 1, 0}, gridTolerance);
}

} // namespace
