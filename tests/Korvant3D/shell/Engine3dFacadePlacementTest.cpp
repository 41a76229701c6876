/*
 * Places objects through the facade and reads the result back as single values, as a
 * sixteen-element matrix, as a world position and as a bounding box. The fixture holds a root, a
 * class below it and an heir derived from that class, so a test can change the class and watch the
 * heir follow or keep its own value. Object rotations are given as an angle in radians and an
 * axis, while concatenateRotations works in degrees. The matrix holds its translation in elements
 * 12 to 14. The last tests need no object: they join rotations and generate flat profile outlines.
 */
#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/Vantrix3dAPI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;

// A class under a root and an object derived from it, as the facade finds them in a model.
class PlacementOfObjects : public ::testing::Test {
protected:
    // The objects below come from member initialisers, so they already exist when this runs before
    // each test.
    void SetUp() override { facade->doDelayedInitialization(); }
    // The model is deleted while the 3D side still runs; terminate3D comes last. Tests therefore
    // leave what they hang below root to this delete and free only objects without a parent
    // themselves.
    void TearDown() override {
        delete root;
        facade->terminate3D();
    }

    // Turning by pi / 2 leaves remainders near 1e-17 where the exact result is 0, so coordinates
    // are compared within 1e-9.
    void expectCoordinate(const DCoordinate3d& actual, const DCoordinate3d& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-9);
        EXPECT_NEAR(actual.y, expected.y, 1e-9);
        EXPECT_NEAR(actual.z, expected.z, 1e-9);
    }
    // Starts from nines, so a getCoord that writes nothing fails the comparison instead of passing
    // as the origin.
    DCoordinate3d coordOf(const GraphObject* object) {
        DCoordinate3d position{9, 9, 9};
        facade->getCoord(object, position);
        return position;
    }
    // The connected flag decides whether some calls are accepted: setRotation with a last argument
    // of false returns false for an attribute that is not connected.
    void connect(GraphObject* object, int index) { object->attribute(index)->setConnected(true); }
    void disconnect(GraphObject* object, int index) {
        object->attribute(index)->setConnected(false);
    }

    Vantrix3dAPI* facade = GetVantrix3dAPI();
    // Members are initialised in the order of declaration: root has to stand before station, its
    // child, and station before heir, which takes it as origin.
    GraphObject* root = GraphObject::createGraphObject(nullptr, nullptr, 4);
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    GraphObject* heir = GraphObject::create<StationaryObject>(root, station, 0);
};

TEST_F(PlacementOfObjects, EachTransformationReadsBack) {
    // The inputs of one round, and the parts of the local matrix that can be worked out by hand
    // from them.
    struct Case {
        DCoordinate3d position;
        std::array<double, 4> rotation; // angle in radians, axis
        DCoordinate3d scale;
        int mirror;
        // The local matrix's first row and translation.
        std::array<double, 3> row0;
        std::array<double, 3> translation;
    };
    // The first row is where the object's x axis ends up, scaled and mirrored. A quarter turn
    // about z sends x to y, so scale 3 gives (0, 3, 0); mirror 1 gives (-1, 0, 0); the half turn
    // about x with mirror 4 leaves x alone, and scale 0.5 gives (0.5, 0, 0).
    const Case cases[] = {
        {{1, 2, 3}, {0, 0, 0, -1}, {2, 2, 2}, 0, {2, 0, 0}, {1, 2, 3}},
        {{0, 0, 0}, {pi / 2, 0, 0, 1}, {1, 1, 1}, 0, {0, 1, 0}, {0, 0, 0}},
        {{-4, 0.5, 0}, {pi / 2, 0, 0, 1}, {3, 1, 1}, 0, {0, 3, 0}, {-4, 0.5, 0}},
        {{0, 0, 1}, {0, 0, 0, -1}, {1, 1, 1}, 1, {-1, 0, 0}, {0, 0, 1}},
        {{5, 5, 5}, {pi, 1, 0, 0}, {0.5, 2, 1}, 4, {0.5, 0, 0}, {5, 5, 5}},
    };
    for (const Case& c : cases) {
        // Names the round in a failure, for example 403.14 for the last one. The second and third
        // both show 1.5708 and differ only in the values reported.
        SCOPED_TRACE(c.mirror * 100 + c.rotation[0]);
        // Needed because setRotation is called with false below and would otherwise be refused.
        connect(station, GraphObject::rotationAttribute);
        facade->setCoord(station, c.position, false, false);
        ASSERT_TRUE(facade->setRotation(
            station, {c.rotation[0], c.rotation[1], c.rotation[2], c.rotation[3]}, false));
        facade->setScale(station, c.scale);
        facade->setMirroring(station, c.mirror);

        expectCoordinate(coordOf(station), c.position);
        std::vector<double> rotation;
        facade->getRotation(station, rotation);
        ASSERT_EQ(rotation.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(rotation[i], c.rotation[i], 1e-12);
        DCoordinate3d scale;
        facade->getScale(station, scale);
        expectCoordinate(scale, c.scale);
        EXPECT_EQ(facade->getMirroring(station), c.mirror);

        std::vector<double> matrix;
        facade->getObjectTransformation(station, matrix);
        ASSERT_EQ(matrix.size(), 16u);
        // Only the x row and the translation are compared with numbers. The other rows are covered
        // by the round trip through the heir, which compares all sixteen.
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(matrix[i], c.row0[i], 1e-12);
            EXPECT_NEAR(matrix[12 + i], c.translation[i], 1e-12);
        }
        // The matrix set on the heir gives it the same placement.
        ASSERT_TRUE(facade->setObjectTransformation(heir, matrix));
        std::vector<double> again;
        facade->getObjectTransformation(heir, again);
        ASSERT_EQ(again.size(), 16u);
        for (std::size_t i = 0; i < 16; ++i)
            EXPECT_NEAR(again[i], matrix[i], 1e-9) << i;
        // The matrix alone does not settle this: a mirror in x equals a mirror in y followed by a
        // half turn about z. The mirroring is therefore checked apart from the elements.
        EXPECT_EQ(facade->getMirroring(heir), c.mirror);
    }
}

// The station's quarter turn about (0, 0, -1) takes the child's (1, 0, 0) to (0, -1, 0); adding
// the station's (10, 0, 0) gives (10, -1, 0).
TEST_F(PlacementOfObjects, TheWorldPositionPassesThroughTheParents) {
    GraphObject* child = GraphObject::create<StationaryObject>(station, nullptr, 4);
    facade->setCoord(station, {10, 0, 0}, false, false);
    connect(station, GraphObject::rotationAttribute);
    ASSERT_TRUE(facade->setRotation(station, pi / 2, false)); // about (0, 0, -1)
    facade->setCoord(child, {1, 0, 0}, false, false);
    DCoordinate3d world;
    facade->getMUInstanceCoord(child, world);
    expectCoordinate(world, {10, -1, 0});
}

TEST_F(PlacementOfObjects, RefusalsLeaveThePlacementAsItIs) {
    // This root has no parent, so the fixture's TearDown does not reach it and the test deletes it
    // itself.
    auto* modelRoot = new RootObject(nullptr);
    facade->setCoord(modelRoot, {1, 1, 1}, false, false);
    expectCoordinate(coordOf(modelRoot), {0, 0, 0});
    facade->setCoord(modelRoot, {1, 1, 1}, false, true); // forced
    expectCoordinate(coordOf(modelRoot), {1, 1, 1});
    // Force does not help here: a root accepts a forced position but no rotation.
    EXPECT_FALSE(facade->setRotation(modelRoot, 1.0, true));
    delete modelRoot;

    disconnect(station, GraphObject::positionAttribute);
    disconnect(station, GraphObject::rotationAttribute);
    // With the third argument true the call depends on the connected flag. The same call succeeds
    // below once the position is connected again.
    facade->setCoord(station, {1, 2, 3}, true, false); // the core does not hold the position
    expectCoordinate(coordOf(station), {0, 0, 0});
    connect(station, GraphObject::positionAttribute);
    facade->setCoord(station, {1, 2, 3}, true, false);
    expectCoordinate(coordOf(station), {1, 2, 3});

    EXPECT_FALSE(facade->setRotation(station, 1.0, false)); // the rotation is not connected
    EXPECT_TRUE(facade->setRotation(station, 1.0, true));
    std::vector<double> rotation;
    facade->getRotation(station, rotation);
    EXPECT_EQ(rotation, (std::vector<double>{1.0, 0, 0, -1}));

    // Elements 0, 5 and 15 are 1 but element 10 is 0, so the determinant is 0 and no rotation can
    // be derived for z. Had the matrix been taken, its zero translation would show in the last
    // check, which still expects (1, 2, 3).
    std::vector<double> flat(16, 0.0);
    flat[0] = 1;
    flat[5] = 1;
    flat[15] = 1; // the z column is zero
    EXPECT_FALSE(facade->setObjectTransformation(station, flat));
    EXPECT_FALSE(facade->setObjectTransformation(station, {1, 0, 0}));
    expectCoordinate(coordOf(station), {1, 2, 3});
}

TEST_F(PlacementOfObjects, TheHeirFollowsItsClassWhileItInheritsAndKeepsItsOwnAfter) {
    facade->setCoord(station, {1, 0, 0}, false, false);
    expectCoordinate(coordOf(heir), {1, 0, 0});
    EXPECT_FALSE(facade->isPositionOwned(heir));

    // Setting a value on the heir makes it the heir's own, so the class's next change to (2, 0, 0)
    // passes it by.
    facade->setCoord(heir, {5, 5, 0}, false, false);
    EXPECT_TRUE(facade->isPositionOwned(heir));
    facade->setCoord(station, {2, 0, 0}, false, false);
    expectCoordinate(coordOf(heir), {5, 5, 0});

    // Giving up the own position takes the class's present value, (2, 0, 0), not the one in effect
    // when the heir was given its own.
    facade->inheritPosition(heir);
    EXPECT_FALSE(facade->isPositionOwned(heir));
    expectCoordinate(coordOf(heir), {2, 0, 0});
    facade->setCoord(station, {3, 0, 0}, false, false);
    expectCoordinate(coordOf(heir), {3, 0, 0});

    facade->setMirroring(heir, 2);
    facade->setMirroring(station, 1);
    EXPECT_EQ(facade->getMirroring(heir), 2);
    facade->inheritMirroring(heir, true);
    EXPECT_EQ(facade->getMirroring(heir), 1);
    EXPECT_FALSE(facade->isMirroringOwned(heir));

    connect(station, GraphObject::rotationAttribute);
    ASSERT_TRUE(facade->setRotation(heir, 0.5, true));
    EXPECT_TRUE(facade->isRotationOwned(heir));
    facade->inheritRotation(heir, false);
    EXPECT_FALSE(facade->isRotationOwned(heir));
    std::vector<double> rotation;
    facade->getRotation(heir, rotation);
    EXPECT_EQ(rotation[0], 0);

    // An object without origin has nothing to inherit from, so it keeps its value and still counts
    // as owner.
    facade->inheritPosition(station); // no origin: nothing
    expectCoordinate(coordOf(station), {3, 0, 0});
    EXPECT_TRUE(facade->isPositionOwned(station));
}

TEST_F(PlacementOfObjects, InheritingAgainNeedsAgreeingAxesAndMirrorings) {
    EXPECT_FALSE(facade->canInheritRotation(station)); // no origin
    disconnect(station, GraphObject::rotationAttribute);
    EXPECT_FALSE(facade->canInheritRotation(heir)); // rotation not connected
    connect(station, GraphObject::rotationAttribute);
    EXPECT_TRUE(facade->canInheritRotation(heir));
    // The class still has its initial axis (0, 0, -1). An heir turned by 0.3 about that axis may
    // inherit again; one turned about (0, 1, 0) may not.
    ASSERT_TRUE(facade->setRotation(heir, {0.3, 0, 0, -1}, true));
    EXPECT_TRUE(facade->canInheritRotation(heir)); // the angle may differ
    ASSERT_TRUE(facade->setRotation(heir, {0.3, 0, 1, 0}, true));
    EXPECT_FALSE(facade->canInheritRotation(heir));

    facade->setMirroring(heir, 1); // only x differs
    EXPECT_TRUE(facade->canInheritMirroring(heir));
    facade->setMirroring(heir, 4);
    EXPECT_FALSE(facade->canInheritMirroring(heir));
    EXPECT_FALSE(facade->canInheritRotationAndMirroring(heir));
    // The combined query needs both halves to agree, so the axis is put back as well as the
    // mirroring.
    ASSERT_TRUE(facade->setRotation(heir, {0.3, 0, 0, -1}, true));
    facade->setMirroring(heir, 1);
    EXPECT_TRUE(facade->canInheritRotationAndMirroring(heir));
}

TEST(Engine3dFacadeRotations, ConcatenateFirstThenSecondInDegrees) {
    Vantrix3dAPI* facade = GetVantrix3dAPI();
    std::vector<double> out;
    ASSERT_EQ(facade->concatenateRotations({90, 0, 0, 1}, {90, 0, 0, 1}, out), 0);
    ASSERT_EQ(out.size(), 4u);
    // A half turn about an axis equals one about its opposite, so only the magnitudes are fixed.
    EXPECT_NEAR(std::abs(out[0]), 180, 1e-9);
    EXPECT_NEAR(std::abs(out[3]), 1, 1e-9);

    // About x, then about z: the point (0, 1, 0) goes to (0, 0, 1) and stays there.
    ASSERT_EQ(facade->concatenateRotations({90, 1, 0, 0}, {90, 0, 0, 1}, out), 0);
    // Together the two quarter turns send x to y, y to z and z to x. That is a turn of 120 degrees
    // about (1, 1, 1), whose unit vector has 1 / sqrt(3) in each component.
    EXPECT_NEAR(std::abs(out[0]), 120, 1e-9);
    const double third = 1 / std::sqrt(3.0);
    EXPECT_NEAR(std::abs(out[1]), third, 1e-9);
    EXPECT_NEAR(std::abs(out[2]), third, 1e-9);
    EXPECT_NEAR(std::abs(out[3]), third, 1e-9);

    // An axis of length zero has no direction. The return value tells which argument was refused,
    // 1 or 2, and the output keeps its 7.
    out = {7};
    EXPECT_EQ(facade->concatenateRotations({90, 0, 0, 0}, {90, 0, 0, 1}, out), 1);
    EXPECT_EQ(facade->concatenateRotations({90, 0, 0, 1}, {90, 0, 0, 0}, out), 2);
    EXPECT_EQ(out, std::vector<double>{7});
}

} // namespace

namespace {

TEST_F(PlacementOfObjects, TheBoxLosesRoundingNoiseButNoRealFraction) {
    struct Case {
        DCoordinate3d size;
        DCoordinate3d expectedMaximum;
    };
    // The box is centred in x and y and stands on z = 0, so its maximum is half the size in x and
    // y and the full size in z. A width of 0.1000000004 must come out as exactly 0.05, while
    // 0.1004 must keep its fourth decimal.
    const Case cases[] = {
        {{0.1000000004, 1, 2}, {0.05, 0.5, 2}},
        {{0.2008, 1, 0.1004}, {0.1004, 0.5, 0.1004}},
    };
    for (const Case& c : cases) {
        KvGraphic* graphic = getDefaultGraphicGroup(*station->sceneNode());
        ASSERT_NE(graphic, nullptr);
        // Without this the first round's box, 2 high, would still set the maximum in the second
        // round.
        graphic->removeAllChildren();
        graphic->appendChild(createBoxPrimitive({c.size.x, c.size.y, c.size.z}));
        DCoordinate3d minimum{9, 9, 9};
        DCoordinate3d maximum{9, 9, 9};
        facade->getBoundingBox(station, minimum, maximum);
        EXPECT_EQ(maximum.x, c.expectedMaximum.x);
        EXPECT_EQ(maximum.y, c.expectedMaximum.y);
        EXPECT_EQ(maximum.z, c.expectedMaximum.z);
        EXPECT_EQ(minimum.x, -c.expectedMaximum.x);
        EXPECT_EQ(minimum.z, 0.0);
        // EXPECT_EQ takes -0.0 for 0.0, so the sign is tested on its own.
        EXPECT_FALSE(std::signbit(minimum.z));
    }
    // With no graphics left the box is written as zeros; the nines must not survive.
    getDefaultGraphicGroup(*station->sceneNode())->removeAllChildren();
    DCoordinate3d minimum{9, 9, 9};
    DCoordinate3d maximum{9, 9, 9};
    facade->getBoundingBox(station, minimum, maximum);
    expectCoordinate(minimum, {0, 0, 0});
    expectCoordinate(maximum, {0, 0, 0});
}

TEST_F(PlacementOfObjects, APositionRelativeToAnotherObjectIsInItsFrame) {
    GraphObject* child = GraphObject::create<StationaryObject>(station, nullptr, 4);
    GraphObject* other = GraphObject::create<StationaryObject>(root, nullptr, 4);
    facade->setCoord(station, {10, 0, 0}, false, false);
    facade->setCoord(child, {1, 2, 0}, false, false);
    facade->setCoord(other, {0, 5, 0}, false, false);
    ASSERT_TRUE(facade->setRotation(other, pi / 2, true)); // about (0, 0, -1)
    DCoordinate3d relative;
    // Turning back a quarter about (0, 0, -1) takes (x, y) to (-y, x), so (11, -3) becomes (3,
    // 11).
    facade->getObjectPositionRelativeToAnotherObject(child, other, relative);
    // (11, 2, 0) world is (11, -3, 0) from the other's origin, turned back by a quarter.
    expectCoordinate(relative, {3, 11, 0});
}

} // namespace

namespace {

TEST(Engine3dFacadeProfiles, ProfilesComeFlatWithTheirSegmentLengthAndWallThickness) {
    Vantrix3dAPI* facade = GetVantrix3dAPI();
    std::vector<double> out;
    // Centre (1, 1), width 2 and height 1 give corners from (0, 0.5) to (2, 1.5). The first corner
    // is repeated at the end to close the outline.
    facade->generateProfile_Rectangle({1, 1}, 2, 1, out);
    EXPECT_EQ(out, (std::vector<double>{0, 0.5, 2, 0.5, 2, 1.5, 0, 1.5, 0, 0.5}));

    // 4·π·2/(2π)/0.1 = 40 segments with the length given, 20 with the generator's own.
    facade->generateProfile_Ellipse({0, 0}, 4, 4, 0.1, out);
    // Forty segments need 41 points of two numbers with the closing one. The size also shows that
    // the rectangle's ten numbers were replaced, not added to.
    EXPECT_EQ(out.size(), 2u * 41);
    EXPECT_NEAR(out[0], 2, 1e-12);
    facade->generateProfile_HollowEllipse({0, 0}, 4, 4, 0.5, 0.1, out);
    EXPECT_GT(out.size(), 2u * 41); // the inner outline follows the outer one

    facade->generateProfile_HollowRectangle({0, 0}, 2, 2, 0.25, out);
    // Outer loop and inner loop, closed: the inner one a quarter in from the outer corner.
    ASSERT_GE(out.size(), 2u * 10);
    EXPECT_EQ(out[0], -1);
    EXPECT_EQ(out[1], -1);
    // A wall of 0.25 grows inwards, from -1 to -0.75; growing outwards it would reach -1.25.
    EXPECT_TRUE(std::find(out.begin(), out.end(), -0.75) != out.end());
    EXPECT_TRUE(std::find(out.begin(), out.end(), -1.25) == out.end());
}

} // namespace
