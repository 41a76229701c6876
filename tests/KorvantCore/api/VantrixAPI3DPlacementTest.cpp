/*
 * Checks that positions, rotations and mirroring set through VantrixAPI3D end up in an icon's
 * coordinates and its 2x2 icon matrix, and that an object with an origin can take the origin's
 * placement back. Tests first give an icon a placement that differs from the expected one, then
 * call the facade and compare the numbers. Refused calls are checked by their return value and,
 * for an icon, by an unchanged matrix.
 */
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// An icon class in the root and an object derived from it in a folder of its own.
class PlacementFrom3D : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        station = new TestIcon("Station");
        root->adopt(station, false);
        derived = static_cast<TestIcon*>(station->cloneObject(NwObj::modeDerive));
        folder(root, "Derived")->adopt(derived, false);
    }
    // The expected matrix row by row, as cos, -sin, sin, cos. A turn by pi/2 gives about {0, -1,
    // 1, 0}.
    static std::array<float, 4> turned(double angle) {
        return {float(std::cos(angle)), float(-std::sin(angle)), float(std::sin(angle)),
                float(std::cos(angle))};
    }
    // Compares with a tolerance because the entries are floats that may have been reached through
    // several turns, each adding some rounding.
    static void expectPlacement(const NwIcon& icon, const std::array<float, 4>& expected) {
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(icon.icons().matrix()[i], expected[i], 1e-6) << "entry " << i;
    }

    TestIcon* station = nullptr;
    TestIcon* derived = nullptr;
};

TEST_F(PlacementFrom3D, APositionBecomesTheObjectsOwnAndInheritingTakesTheOriginsAgain) {
    VantrixAPI3D::setPosition(station, {1.5, -2, 0.25});
    EXPECT_DOUBLE_EQ(station->coordinateX(), 1.5);
    EXPECT_DOUBLE_EQ(station->coordinateY(), -2);
    EXPECT_DOUBLE_EQ(station->coordinateZ(), 0.25);
    EXPECT_TRUE(station->hasFlag(NwObj::flagOwnPosition));

    // The derived object first gets a position unlike the origin's; otherwise inheriting would
    // pass without having changed anything.
    VantrixAPI3D::setPosition(derived, {7, 8, 9});
    ASSERT_TRUE(VantrixAPI3D::inheritPosition(derived));
    EXPECT_DOUBLE_EQ(derived->coordinateX(), 1.5);
    EXPECT_DOUBLE_EQ(derived->coordinateY(), -2);
    EXPECT_DOUBLE_EQ(derived->coordinateZ(), 0.25);

    // Without an origin there is nothing to inherit: the position stays.
    EXPECT_FALSE(VantrixAPI3D::inheritPosition(station));
    EXPECT_DOUBLE_EQ(station->coordinateX(), 1.5);
    EXPECT_FALSE(VantrixAPI3D::inheritPosition(nullptr));
}

TEST_F(PlacementFrom3D, ARotationAboutTheVerticalAxisTurnsTheIconToTheAngle) {
    struct Case {
        double angle;
        DCoordinate3d axis;
        double turn;
    };
    // About the downward axis the angle is the icon's turn; about the upward one it turns back.
    const Case cases[] = {
        {pi / 2, {0, 0, -1}, pi / 2},
        {pi / 6, {0, 0, -3}, pi / 6},
        {pi / 4, {0, 0, 1}, -pi / 4},
        {0, {0, 0, -1}, 0},
    };
    for (const Case& c : cases) {
        // The angle labels a failure in this loop; the four angles differ, so it identifies the
        // case.
        SCOPED_TRACE(c.angle);
        // From a turned placement: the angle is where the icon ends, not a turn by it.
        station->changePlacement(NwIcon::turnBy, 0.3);
        // The turns would add up if the call were relative: the first case would end at pi/2 + 0.3
        // instead of pi/2. The axis of length 3 in the second case shows that its length does not
        // scale the angle.
        ASSERT_TRUE(VantrixAPI3D::setRotation(station, c.angle, c.axis));
        expectPlacement(*station, turned(c.turn));
    }
}

TEST_F(PlacementFrom3D, AMirroredIconIsTurnedToTheAngleAndStaysMirrored) {
    VantrixAPI3D::setMirrored(station, true);
    // Mirroring an unturned icon negates the first entry of the identity matrix and leaves the
    // rest.
    expectPlacement(*station, {-1, 0, 0, 1});
    // Mirroring twice in the same sense changes nothing.
    VantrixAPI3D::setMirrored(station, true);
    expectPlacement(*station, {-1, 0, 0, 1});

    ASSERT_TRUE(VantrixAPI3D::setRotation(station, pi / 2, {0, 0, -1}));
    const std::array<float, 4>& m = station->icons().matrix();
    // The determinant tells mirrored from turned: a pure turn has +1, a mirrored one -1. For this
    // placement the entries are about {0, 1, 1, 0}, which gives 0 * 0 - 1 * 1 = -1.
    EXPECT_LT(double(m[0]) * m[3] - double(m[1]) * m[2], 0) << "still mirrored";
    // Mirroring has flipped the sign of the first entry, so it is negated again before the angle
    // is taken: atan2(1, 0) is pi/2.
    EXPECT_NEAR(std::atan2(double(m[2]), -double(m[0])), pi / 2, 1e-6);

    VantrixAPI3D::setMirrored(station, false);
    const std::array<float, 4>& back = station->icons().matrix();
    EXPECT_GT(double(back[0]) * back[3] - double(back[1]) * back[2], 0);
}

TEST_F(PlacementFrom3D, ARotationTheIconCannotShowIsRefusedAndChangesNothing) {
    station->changePlacement(NwIcon::turnBy, 0.5);
    // A copy, not a reference, so that it keeps the old entries whatever the calls below do to the
    // icon.
    const std::array<float, 4> before = station->icons().matrix();
    // Two axes lying off the vertical, one without a direction and one tilted by just a
    // thousandth: even the small tilt is refused rather than rounded to the vertical.
    const DCoordinate3d tilted[] = {{1, 0, 0}, {0, 1, 1}, {0, 0, 0}, {1e-3, 0, -1}};
    for (const DCoordinate3d& axis : tilted) {
        EXPECT_FALSE(VantrixAPI3D::setRotation(station, 1, axis));
        // Exact comparison is right here, since a refused call must leave the stored floats alone.
        EXPECT_EQ(station->icons().matrix(), before);
    }
    NwObj* plain = object(root, "Plain");
    EXPECT_FALSE(VantrixAPI3D::isIcon(plain));
    EXPECT_FALSE(VantrixAPI3D::setRotation(plain, 1, {0, 0, -1}));
    EXPECT_FALSE(VantrixAPI3D::setRotation(nullptr, 1, {0, 0, -1}));
    EXPECT_TRUE(VantrixAPI3D::isIcon(station));
}

TEST_F(PlacementFrom3D, InheritingRotationOrMirroringTakesTheOriginsPlacementAgain) {
    station->changePlacement(NwIcon::turnBy, pi / 3);
    // Both functions are held to the same result: inheriting one part of the placement brings back
    // the whole matrix, turn and mirroring together.
    for (bool (*inherit)(NwObj*) :
         {VantrixAPI3D::inheritRotation, VantrixAPI3D::inheritMirroring}) {
        // Each pass makes the placement the object's own again, because the pass before has left
        // it inherited.
        VantrixAPI3D::setMirrored(derived, true);
        ASSERT_TRUE(VantrixAPI3D::setRotation(derived, 1, {0, 0, -1}));
        ASSERT_TRUE(inherit(derived));
        EXPECT_EQ(derived->icons().matrix(), station->icons().matrix());
        // Equal matrices alone could be a mere copy; the cleared local bits show that neither
        // rotation nor scale still counts as the object's own.
        EXPECT_EQ(
            derived->icons().matrixFlags() & (IconTable::rotationLocal | IconTable::scaleLocal), 0);
    }
    // An object without an origin icon cannot inherit; its placement stays.
    const std::array<float, 4> own = station->icons().matrix();
    EXPECT_FALSE(VantrixAPI3D::inheritRotation(station));
    EXPECT_FALSE(VantrixAPI3D::inheritMirroring(station));
    EXPECT_EQ(station->icons().matrix(), own);
}

} // namespace
