/*
 * Checks the conversion of a unit area's centre and size between stored, absolute and relative
 * values, and the placement of its cells. MUAnimationAreaGeometry works on the caller's area, so
 * setters are checked by reading that area afterwards. How a value converts depends on the owner's
 * measure: a store multiplies by its dimensions, a unit also counts from its reference point, and
 * other objects use scale, offset and box size. The helpers at the top build one measure for each
 * of these kinds.
 */
#include "Korvant3D/model/MUAnimationAreaGeometry.h"

#include "tests/Korvant3D/scene/MatrixExpectations.h"

#include <gtest/gtest.h>

namespace {

// Tight enough to tell a value rounded to six decimals from an unrounded one, so the tests with
// such values also check the rounding.
constexpr double areaTolerance = 1e-12;

// The store's dimensions are width, depth and height, in this order.
AreaOwnerMeasure storeOwner(DCoordinate3d dimensions) {
    AreaOwnerMeasure m;
    m.kind = AreaOwnerMeasure::Kind::store;
    m.store = dimensions;
    return m;
}

// The six numbers are pairs of a measure and the reference point's fraction of it: 2 and 0.5 for
// x, 1 and 0.25 for y, 0.5 and 0 for z.
AreaOwnerMeasure unitOwner() {
    AreaOwnerMeasure m;
    m.kind = AreaOwnerMeasure::Kind::unit;
    m.unit = {2, 0.5, 1, 0.25, 0.5, 0};
    return m;
}

// The kind is left at its default, which makes scale, offset and box size the values that count.
AreaOwnerMeasure otherOwner(DCoordinate3d scale, DCoordinate3d offset, DCoordinate3d box) {
    AreaOwnerMeasure m;
    m.scale = scale;
    m.offset = offset;
    m.boxSize = box;
    return m;
}

// Counterpart for two coordinates of the expectNear with three; its tolerance is fixed.
void expectNear(const DCoordinate2d& actual, const DCoordinate2d& expected) {
    EXPECT_NEAR(actual.x, expected.x, areaTolerance);
    EXPECT_NEAR(actual.y, expected.y, areaTolerance);
}

// Forwards, (0.5, 0.5, 1) of (4, 2, 1) is (2, 1, 1). Backwards, (1, 1.5, 0.5) is divided by the
// same dimensions and stored as (0.25, 0.75, 0.5).
TEST(MUAnimationAreaGeometry, StoreCentreIsAFractionOfItsDimensions) {
    MUAnimationArea area;
    area.relativeCenter = {0.5, 0.5, 1};
    const AreaOwnerMeasure m = storeOwner({4, 2, 1});
    MUAnimationAreaGeometry geometry(area, m);
    expectNear(geometry.toAbsoluteCenter(), {2, 1, 1}, areaTolerance);
    geometry.fromAbsoluteCenter({1, 1.5, 0.5});
    expectNear(area.relativeCenter, {0.25, 0.75, 0.5}, areaTolerance);
    // The relative form of a store is the stored one.
    expectNear(geometry.getRelativeCenter(), {0.25, 0.75, 0.5}, areaTolerance);
}

// Only type '1' with a last argument other than 0 changes the height, here from 1 to 2 / 2.5 =
// 0.8. Otherwise the dimensions come back exactly, hence the tolerance 0.
TEST(MUAnimationAreaGeometry, StoreOfTypeOneLowersItsHeightMeasure) {
    const DCoordinate3d d = AreaOwnerMeasure::storeDimensions({4, 2, 1}, '1', 2);
    expectNear(d, {4, 2, 2 / 2.5}, areaTolerance);
    expectNear(AreaOwnerMeasure::storeDimensions({4, 2, 1}, '0', 2), {4, 2, 1}, 0);
    expectNear(AreaOwnerMeasure::storeDimensions({4, 2, 1}, '1', 0), {4, 2, 1}, 0);
}

// A plane and the absolute size that a relative size of one half in both directions has in it.
struct AreaSizeCase {
    const char* name;
    std::uint8_t orientation;
    DCoordinate2d absolute;
};

// The orientation picks the two dimensions that the size refers to: (2, 1), (4, 1) or (4, 2) for
// 0, 1 and 2. Half of them is the expected size, and setting twice that has to store exactly (1,
// 1).
TEST(MUAnimationAreaGeometry, SizesUseThePlanesAxes) {
    const AreaSizeCase cases[] = {
        {"side wall: depth and height", 0, {1, 0.5}},
        {"front wall: width and height", 1, {2, 0.5}},
        {"floor: width and depth", 2, {2, 1}},
    };
    const AreaOwnerMeasure m = storeOwner({4, 2, 1});
    for (const AreaSizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        MUAnimationArea area;
        area.orientation = c.orientation;
        area.relativeSize = {0.5, 0.5};
        MUAnimationAreaGeometry geometry(area, m);
        expectNear(geometry.toAbsoluteSize(), c.absolute);
        geometry.fromAbsoluteSize({c.absolute.x * 2, c.absolute.y * 2});
        expectNear(area.relativeSize, {1, 1});
    }
}

// In x and y the centre is (stored + 0.5 - reference) × measure, in z (stored - reference) ×
// measure. With the reference at 0.5, a stored x of 0 is therefore 0, and 0.25 is 0.25 × 2 = 0.5.
TEST(MUAnimationAreaGeometry, UnitCentreFollowsItsReferencePoint) {
    MUAnimationArea area;
    const AreaOwnerMeasure m = unitOwner();
    MUAnimationAreaGeometry geometry(area, m);
    area.relativeCenter = {0, 0, 0};
    EXPECT_NEAR(geometry.toAbsoluteCenter().x, 0, areaTolerance);
    area.relativeCenter = {0.25, 0, 0};
    EXPECT_NEAR(geometry.toAbsoluteCenter().x, 0.5, areaTolerance);
    // y: (0 + 0.5 - 0.25) × 1; z: (0 - 0) × 0.5.
    expectNear(geometry.toAbsoluteCenter(), {0.5, 0.25, 0}, areaTolerance);
    // The inverse for y is 0.75 / 1 - 0.5 + 0.25 = 0.5. For a unit, centerForMeasure gives the
    // same absolute point back.
    geometry.fromAbsoluteCenter({1, 0.75, 0.25});
    expectNear(area.relativeCenter, {0.5, 0.5, 0.5}, areaTolerance);
    expectNear(geometry.centerForMeasure(), {1, 0.75, 0.25}, areaTolerance);
    geometry.setCenterFromMeasure({-1, 0, 0.5});
    expectNear(area.relativeCenter, {-0.5, -0.25, 1}, areaTolerance);
}

TEST(MUAnimationAreaGeometry, OtherObjectsAreRelativeToTheirBox) {
    MUAnimationArea area;
    area.relativeCenter = {1, 2, 0};
    area.relativeSize = {2, 1};
    // The absolute centre is stored × scale + offset, so x is 1 × 2 + 1 = 3, and the relative one
    // is that over the box, 3 / 6 = 0.5. Sizes leave the offset out: 2 × 2 / 6 gives 0.666667
    // after rounding.
    const AreaOwnerMeasure m = otherOwner({2, 2, 1}, {1, 0, 0}, {6, 4, 2});
    MUAnimationAreaGeometry geometry(area, m);
    expectNear(geometry.getRelativeCenter(), {0.5, 1, 0}, areaTolerance);
    expectNear(geometry.getRelativeSize(), {0.666667, 0.5});
    expectNear(geometry.toAbsoluteCenter(), {3, 4, 0}, areaTolerance);
    expectNear(geometry.toAbsoluteSize(), {4, 2});
    // The way back takes the offset off before dividing by the scale: x is (0.5 × 6 - 1) / 2 = 1.
    geometry.setRelativeCenter({0.5, 0.5, 0.5});
    expectNear(area.relativeCenter, {1, 1, 1}, areaTolerance);
    geometry.setRelativeSize({1, 1});
    expectNear(area.relativeSize, {3, 2});
}

TEST(MUAnimationAreaGeometry, WithoutBoxOrMeasureTheStoredValuesAreRounded) {
    MUAnimationArea area;
    area.relativeCenter = {0.12345649, -0.0000007, 2.0000006};
    area.relativeSize = {1.2345676, -3.0000016};
    AreaOwnerMeasure m;
    // A box without width cannot be divided by, so the stored values themselves are returned,
    // rounded to six decimals.
    m.boxSize = DCoordinate3d{0, 1, 1};
    MUAnimationAreaGeometry geometry(area, m);
    expectNear(geometry.getRelativeCenter(), {0.123456, -0.000001, 2.000001}, areaTolerance);
    expectNear(geometry.getRelativeSize(), {1.234568, -3.000002});
}

TEST(MUAnimationAreaGeometry, AlmostTheSameValueLeavesTheStoredOne) {
    MUAnimationArea area;
    area.relativeCenter = {0.1, 0.2, 0.3};
    area.relativeSize = {1, 2};
    const AreaOwnerMeasure m;
    MUAnimationAreaGeometry geometry(area, m);
    const DCoordinate3d before = area.relativeCenter;
    // A change of 5e-7 is below what the rounded display values can show and must not disturb the
    // stored number. The comparison is exact; a change of 2e-6 is stored, and without rounding.
    geometry.setRelativeCenter({0.1 + 5e-7, 0.2, 0.3});
    EXPECT_EQ(area.relativeCenter, before);
    geometry.setRelativeSize({1, 2 + 5e-7});
    EXPECT_EQ(area.relativeSize, (DCoordinate2d{1, 2}));
    geometry.setRelativeCenter({0.1 + 2e-6, 0.2, 0.3});
    EXPECT_EQ(area.relativeCenter.x, 0.1 + 2e-6);
}

TEST(MUAnimationAreaGeometry, ZeroScaleLeavesTheStoredValue) {
    MUAnimationArea area;
    area.relativeSize = {1, 2};
    // The x scale of 0 rules out the division. The size is then left as a whole, although y alone
    // could be converted.
    const AreaOwnerMeasure m = otherOwner({0, 1, 1}, {}, {1, 1, 1});
    MUAnimationAreaGeometry geometry(area, m);
    geometry.fromAbsoluteSize({3, 3});
    EXPECT_EQ(area.relativeSize, (DCoordinate2d{1, 2}));
}

// A size of 2 by 2 split into two columns and two rows gives cells of 1 by 1. The matrix maps cell
// numbers counted from 1 to cell centres, and a higher row number lies at a lower y.
TEST(MUAnimationAreaGeometry, FloorCellsSpreadAroundTheCentre) {
    MUAnimationArea area;
    area.relativeCenter = {0, 0, 0};
    area.relativeSize = {2, 2};
    const AreaOwnerMeasure m;
    Matrix4d t;
    MUAnimationAreaGeometry(area, m).cellPlacement(2, 2, {1, 1, 1}, {}, t);
    expectNear(transformed(t, {1, 1, 0}), {-0.5, 0.5, 0}, areaTolerance);
    expectNear(transformed(t, {2, 2, 0}), {0.5, -0.5, 0}, areaTolerance);
}

// Expected centres of the cells (1, 1) and (2, 2) for one plane.
struct AreaCellCase {
    const char* name;
    std::uint8_t orientation;
    DCoordinate3d first;
    DCoordinate3d last;
};

// On the floor the second cell number runs towards lower y, but on the walls it runs upwards in z.
// The side wall's first number runs towards lower y, and the coordinate across a plane stays at
// the centre's (2, 2, 3).
TEST(MUAnimationAreaGeometry, WallCellsLieInTheirPlanes) {
    // Size (2, 1) at scale 2: cells of 2 × 1 around the centre (1, 1, 1) × 2 + (0, 0, 1).
    const AreaCellCase cases[] = {
        {"side wall", 0, {2, 3, 2.5}, {2, 1, 3.5}},
        {"front wall", 1, {1, 2, 2.5}, {3, 2, 3.5}},
        {"floor", 2, {1, 2.5, 3}, {3, 1.5, 3}},
    };
    for (const AreaCellCase& c : cases) {
        SCOPED_TRACE(c.name);
        MUAnimationArea area;
        area.orientation = c.orientation;
        area.relativeCenter = {1, 1, 1};
        area.relativeSize = {2, 1};
        const AreaOwnerMeasure m;
        Matrix4d t;
        MUAnimationAreaGeometry(area, m).cellPlacement(2, 2, {2, 2, 2}, {0, 0, 1}, t);
        expectNear(transformed(t, {1, 1, 0}), c.first, areaTolerance);
        expectNear(transformed(t, {2, 2, 0}), c.last, areaTolerance);
    }
}

// The offset for y is (0.5 - 0.25) × 1 / 0.5 = 0.5, and for x ((0.5 - 0.5) × 2 - 1) / 2 = -0.5,
// since the owner's own offset is taken off before unscaling.
TEST(MUAnimationAreaGeometry, EditorFrameFollowsTheOwnersMeasure) {
    AreaOwnerMeasure unit = unitOwner();
    unit.scale = {2, 0.5, 1};
    unit.offset = {1, 0, 0.5};
    const AreaFrame unitFrame = areaEditorFrame(unit);
    // Measures (2, 1, 0.5) with reference fractions (0.5, 0.25, 0), unscaled by (1/2, 2, 1).
    expectNear(unitFrame.size, {1, 2, 0.5}, areaTolerance);
    expectNear(unitFrame.offset, {-0.5, 0.5, -0.5}, areaTolerance);

    // A store's frame is its dimensions without an offset. For the other object, neither the scale
    // of 3 nor the offset of 1 enters the frame.
    const AreaFrame storeFrame = areaEditorFrame(storeOwner({4, 2, 0.8}));
    expectNear(storeFrame.size, {4, 2, 0.8}, 0);
    expectNear(storeFrame.offset, {0, 0, 0}, 0);

    const AreaFrame otherFrame = areaEditorFrame(otherOwner({3, 3, 3}, {1, 1, 1}, {1, 1, 1}));
    expectNear(otherFrame.size, {1, 1, 1}, 0);
    expectNear(otherFrame.offset, {0, 0, 0}, 0);
}

} // namespace
