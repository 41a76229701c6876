/*
 * Checks the geometry of placed objects on a three-level chain of root, parent and object:
 * matrices between frames, accumulated scales, bounding boxes and the points taken from them. The
 * helpers write the placement attributes, and the matrix methods then combine them up the parent
 * links. Points are row vectors multiplied from the left, so a move stands in the fourth row of a
 * matrix. A placement mirrors first, then turns, then moves; scale is kept out of the matrices and
 * accumulated on its own. Each test gets a fresh tree, which TearDown deletes from the root.
 */
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtString.h"
#include "tests/Korvant3D/model/DefaultGroupBox.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using Matrix4 = GraphObject::Matrix4;

constexpr double quarter = std::numbers::pi / 2;
constexpr double tolerance = 1e-12;

void setPosition(GraphObject* object, DCoordinate3d position) {
    static_cast<Attribute_Coordinate*>(object->attribute(GraphObject::positionAttribute))
        ->set(position);
}
void setRotation(GraphObject* object, DCoordinate3d axis, double angle) {
    static_cast<Attribute_Rotation*>(object->attribute(GraphObject::rotationAttribute))
        ->set(AxisRotation{axis, angle});
}
void setMirror(GraphObject* object, int mirror) {
    static_cast<Attribute_Int*>(object->attribute(GraphObject::mirrorAttribute))->set(mirror);
}
void setScale(GraphObject* object, DCoordinate3d scale) {
    static_cast<Attribute_Coordinate*>(object->attribute(GraphObject::scaleAttribute))->set(scale);
}
void setShowContent(GraphObject* object, bool show) {
    static_cast<Attribute_Bool*>(object->attribute(GraphObject::showContentAttribute))->set(show);
}

DCoordinate3d apply(const Matrix4& matrix, DCoordinate3d point) {
    // The 1 as fourth component lets the move in row 3 take effect; the image's fourth component
    // is dropped, which suits matrices that only mirror, turn and move.
    const Matrix4::Row image = matrix.multVecLeft({point.x, point.y, point.z, 1});
    return {image[0], image[1], image[2]};
}

void expectNear(DCoordinate3d actual, DCoordinate3d expected) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void expectBox(const JtBBox& box, JtBBox::Point min, JtBBox::Point max) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(box.min[axis], min[axis], tolerance) << "axis " << axis;
        EXPECT_NEAR(box.max[axis], max[axis], tolerance) << "axis " << axis;
    }
}

// The root A with the parent P below it and the object O below P.
class Placement : public ::testing::Test {
protected:
    void SetUp() override {
        root = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        parent = GraphObject::create<StationaryObject>(root, nullptr, 4);
        parent->setName("P");
        object = GraphObject::create<StationaryObject>(parent, nullptr, 4);
        object->setName("O");
    }
    void TearDown() override { root->deleteObject(); }

    GraphObject* root = nullptr;
    GraphObject* parent = nullptr;
    GraphObject* object = nullptr;
};

// The defaults mean an unplaced object: no move, no turn, no mirror, unit scale. Rows of a table
// name only what differs.
struct Placing {
    DCoordinate3d position;
    DCoordinate3d axis = AxisRotation::defaultAxis;
    double angle = 0;
    int mirror = 0;
    DCoordinate3d scale{1, 1, 1};
};

void place(GraphObject* object, const Placing& placing) {
    // All four attributes are written each time, so a table row leaves nothing behind for the next
    // one.
    setPosition(object, placing.position);
    setRotation(object, placing.axis, placing.angle);
    setMirror(object, placing.mirror);
    setScale(object, placing.scale);
}

TEST_F(Placement, WorldMatricesComposeMirrorThenTurnThenMoveUpTheParents) {
    struct Case {
        const char* what;
        Placing parent;
        Placing object;
        DCoordinate3d point; // in the object's frame
        DCoordinate3d world;
    };
    // Mirror values are bits: 1 for x, 2 for y, 4 for z, so 5 takes (1, 0, 1) to (-1, 0, -1),
    // which the quarter turn takes to (0, -1, -1). In the last row the object's turn about x takes
    // (0, 1, 0) to (0, 0, 1), its move gives (1, 0, 1), the parent's mirror (-1, 0, 1) and the
    // parent's move (-1, 0, 11).
    const Case cases[] = {
        {"nothing placed", {}, {}, {1, 2, 3}, {1, 2, 3}},
        {"moved", {}, {{5, 0, 0}}, {1, 0, 0}, {6, 0, 0}},
        {"quarter turn about z, then moved",
         {},
         {{5, 0, 0}, {0, 0, 1}, quarter},
         {1, 0, 0},
         {5, 1, 0}},
        {"the axis need not be normalised",
         {},
         {{0, 0, 0}, {0, 0, 7}, quarter},
         {1, 0, 0},
         {0, 1, 0}},
        {"the default axis points down",
         {},
         {{0, 0, 0}, AxisRotation::defaultAxis, quarter},
         {1, 0, 0},
         {0, -1, 0}},
        {"mirror 5 mirrors x and z before turning",
         {},
         {{0, 0, 0}, {0, 0, 1}, quarter, 5},
         {1, 0, 1},
         {0, -1, -1}},
        {"mirror 2 mirrors y", {}, {{0, 0, 0}, {0, 0, 1}, 0, 2}, {1, 2, 3}, {1, -2, 3}},
        {"scale stays out of the matrix",
         {{0, 0, 0}, {0, 0, 1}, 0, 0, {2, 3, 4}},
         {{1, 0, 0}, {0, 0, 1}, 0, 0, {5, 5, 5}},
         {1, 1, 1},
         {2, 1, 1}},
        {"nested: the parent turns the object's place",
         {{5, 0, 0}, {0, 0, 1}, quarter},
         {{0, 1, 0}},
         {0, 0, 0},
         {4, 0, 0}},
        {"nested: turn about x under a mirrored parent",
         {{0, 0, 10}, {1, 0, 0}, 0, 1},
         {{1, 0, 0}, {1, 0, 0}, quarter},
         {0, 1, 0},
         {-1, 0, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(parent, c.parent);
        place(object, c.object);
        Matrix4 world;
        object->getWorldMatrix(world);
        expectNear(apply(world, c.point), c.world);
        // The chain up to the root gives the same matrix as the world matrix.
        Matrix4 chain;
        // The first argument takes the object's own placement into the chain. Comparing with the
        // world matrix works because root has no parent and so adds nothing.
        ASSERT_TRUE(object->getChainMatrix(true, root, chain));
        expectNear(apply(chain, c.point), c.world);
        // The inverse chain carries the world point back.
        Matrix4 back;
        ASSERT_TRUE(object->getInverseChainMatrix(true, root, back));
        expectNear(apply(back, c.world), c.point);
        // The origin of the object in the root's frame is where its point (0, 0, 0) lands.
        expectNear(GraphObject::getPositionInFrameOf(root, object), apply(world, {0, 0, 0}));
    }
}

TEST_F(Placement, AnObjectWithoutParentStandsAtTheWorldsOrigin) {
    setPosition(root, {7, 8, 9});
    setRotation(root, {0, 0, 1}, quarter);
    Matrix4 world;
    // A placement is relative to a parent; root has none, so its position and rotation do not
    // enter even its own world matrix.
    root->getWorldMatrix(world);
    EXPECT_TRUE(world.isIdentity());
    Matrix4 untouched;
    // With no ancestor to stop at, the chain is refused by returning false rather than run to the
    // top.
    EXPECT_FALSE(root->getChainMatrix(true, nullptr, untouched));
}

// An empty box has no points: under a rotation its inverted bounds must not spread the box
// it is joined to over all space.
TEST_F(Placement, AnEmptyBoxLeavesTheTransformedBoxAsItWas) {
    setRotation(object, {0, 0, 1}, quarter);
    Matrix4 world;
    object->getWorldMatrix(world);
    JtBBox joined;
    joined.extend({1, 2, 3});
    joined.extend({4, 5, 6});
    const JtBBox before = joined;
    GraphObject::transformBox(world, joined, JtBBox());
    EXPECT_EQ(joined, before);
}

TEST_F(Placement, ChainMatricesRunUpToTheAncestorOnly) {
    // The object's origin lies at (0, 1, 0) in the parent's frame, the quarter turn makes that
    // (-1, 0, 0), and the parent's move ends at (4, 0, 0).
    setPosition(parent, {5, 0, 0});
    setRotation(parent, {0, 0, 1}, quarter);
    setPosition(object, {0, 1, 0});
    Matrix4 chain;
    ASSERT_TRUE(object->getChainMatrix(true, root, chain));
    expectNear(apply(chain, {0, 0, 0}), {4, 0, 0});
    Matrix4 back;
    ASSERT_TRUE(object->getInverseChainMatrix(true, root, back));
    expectNear(apply(back, {4, 0, 0}), {0, 0, 0});
    // Without the object itself the chain starts in the parent's frame.
    Matrix4 parentsFrame;
    ASSERT_TRUE(object->getChainMatrix(false, root, parentsFrame));
    expectNear(apply(parentsFrame, {0, 1, 0}), {4, 0, 0});
    // Up to the parent only the object's own placement counts.
    Matrix4 toParent;
    ASSERT_TRUE(object->getChainMatrix(true, parent, toParent));
    expectNear(apply(toParent, {0, 0, 0}), {0, 1, 0});
    // An object that is not above answers false.
    GraphObject* other = GraphObject::create<StationaryObject>(root, nullptr, 4);
    Matrix4 refused;
    EXPECT_FALSE(object->getChainMatrix(true, other, refused));
    EXPECT_FALSE(object->getInverseChainMatrix(true, other, refused));
}

TEST_F(Placement, PositionsBetweenBranchesGoThroughTheCommonAncestor) {
    setPosition(parent, {5, 0, 0});
    setRotation(parent, {0, 0, 1}, quarter);
    setPosition(object, {0, 1, 0});
    GraphObject* other = GraphObject::create<StationaryObject>(root, nullptr, 4);
    setPosition(other, {0, 0, 2});
    setRotation(other, {0, 0, 1}, -quarter);
    // O stands at (4, 0, 0) in the root; seen from the other object (turned back by a quarter
    // about z and lifted by 2), that is (0, 4, -2).
    expectNear(GraphObject::getPositionInFrameOf(other, object), {0, 4, -2});
    expectNear(object->getPositionRelativeTo(other), {0, 4, -2});
    // The parent seen from its child, and the child seen from its parent.
    expectNear(GraphObject::getPositionInFrameOf(object, parent), {0, -1, 0});
    // The parent's own placement has no part in this: object stands at (0, 1, 0) in the parent's
    // frame, whatever the parent's turn. The opposite view above is the inverse, (0, -1, 0).
    expectNear(GraphObject::getPositionInFrameOf(parent, object), {0, 1, 0});
    expectNear(GraphObject::getPositionInFrameOf(object, object), {0, 0, 0});
}

TEST_F(Placement, LocalMatrixRecordsAreOverwrittenByTheNextCall) {
    setPosition(parent, {1, 0, 0});
    setPosition(object, {2, 0, 0});
    // getLocalMatrix returns a reference to a record that its next call writes anew, even on
    // another object: first reads 1 for the parent, then 2 after the call on object. A caller who
    // needs the matrix longer has to copy it.
    const Matrix4& first = parent->getLocalMatrix();
    EXPECT_EQ(first(3, 0), 1);
    object->getLocalMatrix();
    EXPECT_EQ(first(3, 0), 2);
    const Matrix4& inverse = object->getInverseLocalMatrix();
    EXPECT_EQ(inverse(3, 0), -2);
}

TEST_F(Placement, FreeObjectsMultiplyTheirParentsWorldScaleBoundOnesStartAfresh) {
    // Up the chain x gives 2 * 3 * 5 = 30, y gives 1 * 2 * 1 = 2 and z gives 1 * 1 * 0.5 = 0.5;
    // the last three entries stay 0.
    setScale(root, {2, 1, 1});
    setScale(parent, {3, 2, 1});
    setScale(object, {5, 1, 0.5});
    GraphObject::WorldScale record = GraphObject::neutralWorldScale;
    object->accumulateWorldScale(record);
    EXPECT_EQ(record, (GraphObject::WorldScale{30, 2, 0.5, 0, 0, 0}));
    // A bound parent takes its own scale only, and the free child builds on it.
    parent->sceneNode()->setUnbound(false);
    record = GraphObject::neutralWorldScale;
    object->accumulateWorldScale(record);
    EXPECT_EQ(record, (GraphObject::WorldScale{15, 2, 0.5, 0, 0, 0}));
    object->sceneNode()->setUnbound(false);
    record = GraphObject::neutralWorldScale;
    object->accumulateWorldScale(record);
    EXPECT_EQ(record, (GraphObject::WorldScale{5, 1, 0.5, 0, 0, 0}));
}

TEST_F(Placement, ObjectsMadeWithoutOriginHaveTheUnitScale) {
    const DCoordinate3d scale =
        static_cast<Attribute_Coordinate*>(object->attribute(GraphObject::scaleAttribute))->value();
    EXPECT_EQ(scale.x, 1);
    EXPECT_EQ(scale.y, 1);
    EXPECT_EQ(scale.z, 1);
    // The record starts as all zeros and still comes out neutral, so the result does not rest on
    // the caller having filled it.
    GraphObject::WorldScale record{};
    object->accumulateWorldScale(record);
    EXPECT_EQ(record, GraphObject::neutralWorldScale);
}

TEST_F(Placement, BoundingBoxesHoldTheVisibleGraphicsAndShownContent) {
    giveBox(parent, {0, 0, 0}, {2, 1, 1});
    giveBox(object, {0, 0, 0}, {1, 1, 3});
    // The quarter turn maps the child's y range 0 to 1 onto x from -1 to 0, and the move by 10
    // gives 9 to 10.
    setPosition(object, {10, 0, 0});
    setRotation(object, {0, 0, 1}, quarter);
    // The child's box through its own placement: x from 9 to 10, z up to 3.
    setShowContent(parent, true);
    expectBox(parent->getBoundingBox(false), {0, 0, 0}, {10, 1, 3});
    setShowContent(parent, false);
    expectBox(parent->getBoundingBox(false), {0, 0, 0}, {2, 1, 1});
    // A hidden group adds nothing; movable children stay out of their parent's box.
    setShowContent(parent, true);
    getDefaultGraphicGroup(*object->sceneNode())->setGraphicFlag(KvGraphic::visible, false);
    expectBox(parent->getBoundingBox(false), {0, 0, 0}, {2, 1, 1});
    // object's group stays hidden from here on, so this box, 100 across, would stand out at once
    // if it were counted.
    GraphObject* unit = GraphObject::create<MovableObject>(parent, nullptr, 4);
    giveBox(unit, {-50, -50, -50}, {50, 50, 50});
    expectBox(parent->getBoundingBox(false), {0, 0, 0}, {2, 1, 1});
    // An internal group counts only while the object shows its content.
    getDefaultGraphicGroup(*parent->sceneNode())->setGraphicFlag(KvGraphic::internal, true);
    // The parent shows its content here, so its internal group counts; once it stops, no graphic
    // is left and the box is empty, as object's content is no longer taken in either.
    expectBox(parent->getBoundingBox(false), {0, 0, 0}, {2, 1, 1});
    setShowContent(parent, false);
    EXPECT_TRUE(parent->getBoundingBox(false).isEmpty());
}

TEST_F(Placement, BoxesLeaveOutInternalChildrenStatisticsAndCaptions) {
    // The items get sizes that tell them apart: 5 and 7 along x for the two children, 9 along z
    // for the state group, 20 along y for the caption. A wrong box thus shows which item got into
    // it.
    giveBox(parent, {0, 0, 0}, {1, 1, 1});
    setShowContent(parent, true);
    giveBox(object, {0, 0, 0}, {5, 1, 1});
    static_cast<Attribute_Bool*>(object->attribute(GraphObject::internalAttribute))->set(true);
    GraphObject* statistics = GraphObject::create<StationaryObject>(parent, nullptr, 4);
    giveBox(statistics, {0, 0, 0}, {7, 1, 1});
    statistics->setFlag(GraphObject::statisticsObject, true);
    expectBox(parent->getBoundingBox(true), {0, 0, 0}, {1, 1, 1});
    // Other nodes of the object count only when asked for, the caption group never.
    KvObject& node = *parent->sceneNode();
    JtRef<KvStateGroup> states(new KvStateGroup);
    JtRef<JtAggPrimSet> lamp(new JtAggPrimSet);
    ASSERT_TRUE(lamp->addBox({0, 0, 0}, {1, 1, 9}, 0));
    ASSERT_TRUE(states->appendChild(lamp));
    ASSERT_TRUE(node.insertChild(lastGraphicGroupIndex(node) + 1, states));
    KvCaptionGroup* caption = getOrCreateCaptionGroup(node);
    ASSERT_NE(caption, nullptr);
    JtRef<JtAggPrimSet> label(new JtAggPrimSet);
    ASSERT_TRUE(label->addBox({0, 0, 0}, {1, 20, 1}, 0));
    ASSERT_TRUE(caption->appendChild(label));
    expectBox(parent->getBoundingBox(false), {0, 0, 0}, {1, 1, 1});
    expectBox(parent->getBoundingBox(true), {0, 0, 0}, {1, 1, 9});
}

TEST_F(Placement, ABoxUnderAMatrixTakesTheLatticePointsThrough) {
    giveBox(object, {0, 0, 0}, {2, 2, 2});
    const Matrix4 identity;
    // As points are row vectors, this matrix takes (x, y, z) to (100 - y, x, z). The box from 0 to
    // 2 therefore lands on x 98 to 100 and y 0 to 2, and the point (1, 0, 0) on (100, 1, 0).
    const Matrix4 turned = [] {
        Matrix4 m;
        m(0, 0) = 0;
        m(0, 1) = 1;
        m(1, 0) = -1;
        m(1, 1) = 0;
        m(3, 0) = 100;
        return m;
    }();
    JtBBox out;
    object->getBoundingBoxIn(turned, out);
    expectBox(out, {98, 0, 0}, {100, 2, 2});
    // The out box is extended, not replaced.
    object->getBoundingBoxIn(identity, out);
    expectBox(out, {0, 0, 0}, {100, 2, 2});
    JtBBox single;
    GraphObject::extendBoxByTransformedPoint(turned, single, {1, 0, 0});
    expectBox(single, {100, 1, 0}, {100, 1, 0});
}

TEST_F(Placement, TheGraphicsBoxIsTheRawBoxOfTheGraphicGroups) {
    JtBBox box;
    // Without graphics the method returns false but still fills the box, with a flat unit square
    // centred on the origin, so the result alone tells whether real graphics were measured.
    EXPECT_FALSE(object->getGraphicsBox(box));
    expectBox(box, {-0.5, -0.5, 0}, {0.5, 0.5, 0});
    giveBox(object, {1, 2, 3}, {4, 5, 6});
    getDefaultGraphicGroup(*object->sceneNode())->setGraphicFlag(KvGraphic::visible, false);
    EXPECT_TRUE(object->getGraphicsBox(box)); // visible or not
    expectBox(box, {1, 2, 3}, {4, 5, 6});
}

TEST_F(Placement, PointsAlongTheSidesOfTheGraphicsBox) {
    // The box measures 4 by 20 by 8, with its middle height at 2. Sides 1 and 3 run along x, the
    // even ones along y; side 2 counts down from the high end, so 25 percent is 30 - 0.25 * 20 =
    // 25.
    giveBox(object, {0, 10, -2}, {4, 30, 6});
    struct Case {
        int side;
        double percent;
        DCoordinate3d point;
    };
    const Case cases[] = {
        {1, 25, {1, 30, 2}},  // along x at the high y
        {3, 100, {4, 10, 2}}, // along x at the low y
        {2, 25, {0, 25, 2}},  // along y from the high end at the low x
        {0, 50, {4, 20, 2}},  // along y at the high x
        {-2, 0, {0, 30, 2}},  // a non-zero even side stands at the low x
    };
    for (const Case& c : cases) {
        EXPECT_EQ(object->pointOnBoundingBoxSide(c.side, c.percent), c.point) << c.side;
        const GraphObject::Extent plan = object->pointOnBoundingBoxSidePlan(c.side, c.percent);
        EXPECT_EQ(plan.x, c.point.x) << c.side;
        EXPECT_EQ(plan.y, c.point.y) << c.side;
        EXPECT_EQ(plan.lowestZ, -2) << c.side;
        EXPECT_EQ(plan.highestZ, 6) << c.side;
    }
}

TEST_F(Placement, ReferencePointsAndExtentsLieOnTheBoundingBox) {
    giveBox(object, {0, 0, 0}, {4, 2, 6});
    struct Case {
        int type;
        DCoordinate3d point;
        GraphObject::Extent extent;
    };
    // Each named side gives the middle of its face, such as x = 4 with the middle y = 1 and z = 3
    // for sideHighX. The extent has the same x and y with the full height. Code 3 is answered like
    // sideNone.
    const Case cases[] = {
        {GraphObject::sideNone, {0, 0, 0}, {0, 0, 0, 6}},
        {GraphObject::sideLowX, {0, 1, 3}, {0, 1, 0, 6}},
        {GraphObject::sideHighX, {4, 1, 3}, {4, 1, 0, 6}},
        {GraphObject::sideHighY, {2, 2, 3}, {2, 2, 0, 6}},
        {GraphObject::sideLowY, {2, 0, 3}, {2, 0, 0, 6}},
        {GraphObject::sideTop, {2, 1, 6}, {2, 1, 0, 6}},
        {3, {0, 0, 0}, {0, 0, 0, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        expectNear(object->getReferencePoint(c.type, false, nullptr), c.point);
        const GraphObject::Extent extent = object->getExtent(c.type, false);
        EXPECT_DOUBLE_EQ(extent.x, c.extent.x);
        EXPECT_DOUBLE_EQ(extent.y, c.extent.y);
        EXPECT_DOUBLE_EQ(extent.lowestZ, c.extent.lowestZ);
        EXPECT_DOUBLE_EQ(extent.highestZ, c.extent.highestZ);
    }
}

TEST_F(Placement, TheRayTowardsAPointLeavesTheBoxAtItsNearestSide) {
    giveBox(object, {0, 0, 0}, {4, 2, 6});
    struct Case {
        DCoordinate3d target;
        DCoordinate3d point;
    };
    // The ray starts at the centre (2, 1, 3) and is cut or stretched until the first coordinate
    // reaches its side. Towards (6, 3, 3) the offset is (4, 2, 0) against half sizes 2 and 1, so
    // half of it reaches both sides at (4, 2, 3). For (2.5, 1, 3) the offset 0.5 is lengthened
    // fourfold. The centre itself gives no direction and is returned as it is.
    const Case cases[] = {
        {{10, 1, 3}, {4, 1, 3}},  // straight along x
        {{2, 1, 3}, {2, 1, 3}},   // the centre itself
        {{6, 3, 3}, {4, 2, 3}},   // x and y reach their sides at once
        {{2, -9, 3}, {2, 0, 3}},  // down y
        {{2.5, 1, 3}, {4, 1, 3}}, // a target inside the box leads to the side all the same
    };
    for (const Case& c : cases) {
        expectNear(object->getReferencePoint(GraphObject::sideTowards, false, &c.target), c.point);
    }
    expectNear(object->getReferencePoint(GraphObject::sideTowards, false, nullptr), {2, 1, 3});
}

TEST_F(Placement, AnchorsTurnAndMoveIntoTheParentsFrameWithoutMirrorOrScale) {
    setPosition(object, {5, 0, 1});
    setRotation(object, {0, 0, 1}, quarter);
    setMirror(object, 1);
    setScale(object, {3, 3, 3});
    // Turning (2, 0) by a quarter gives (0, 2), and the move by (5, 0) gives (5, 2); the heights 0
    // and 4 only rise by 1. The mirror would have made y -2, the scale 6.
    GraphObject::Extent extent{2, 0, 0, 4};
    object->placeAnchor(extent);
    EXPECT_NEAR(extent.x, 5, tolerance);
    EXPECT_NEAR(extent.y, 2, tolerance);
    EXPECT_DOUBLE_EQ(extent.lowestZ, 1);
    EXPECT_DOUBLE_EQ(extent.highestZ, 5);
}

TEST_F(Placement, TypeCodesNameTheKindsThatExist) {
    GraphObject* unit = GraphObject::create<MovableObject>(parent, nullptr, 4);
    GraphObject* plain = GraphObject::createGraphObject(parent, nullptr, 4);
    struct Case {
        int code;
        bool station;
        bool movable;
        bool plainObject;
    };
    // A kind can answer to several codes: the stationary object to 0, 11 and 12, the movable one
    // to 1 and 2. The object made by createGraphObject answers to none of the codes tried, and 3,
    // 4, 5 and 99 match none of the three objects.
    const Case cases[] = {
        {0, true, false, false},  {1, false, true, false},  {2, false, true, false},
        {3, false, false, false}, {4, false, false, false}, {11, true, false, false},
        {12, true, false, false}, {5, false, false, false}, {99, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(object->isOfType(c.code), c.station);
        EXPECT_EQ(unit->isOfType(c.code), c.movable);
        EXPECT_EQ(plain->isOfType(c.code), c.plainObject);
    }
}

TEST_F(Placement, MovingUnderANewParentSetsTheName) {
    GraphObject* other = GraphObject::create<StationaryObject>(root, nullptr, 4);
    GraphObject::setParentAndName(other, object, "Moved");
    EXPECT_EQ(object->parent(), other);
    EXPECT_EQ(other->firstChild(), object);
    // The object has to leave the old parent's list of children as it joins the new one; otherwise
    // it would be reached from both.
    EXPECT_EQ(parent->firstChild(), nullptr);
    EXPECT_STREQ(object->getName(), "Moved");
    EXPECT_EQ(other->findByPath("Moved"), object);
}

} // namespace
