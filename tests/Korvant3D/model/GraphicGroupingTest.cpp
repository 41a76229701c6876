/*
 * Checks that grouping moves selected scene nodes out of a station's default group into a new
 * group, and that ungrouping hands them back without shifting them in the world. The fixture
 * builds a station with two boxes inside a fresh engine state and describes nodes by the way down
 * from the station's scene node. Grouping takes the paths of the selected nodes and the path of
 * the base group, and returns the path of the new group, or an empty path when it declines. That
 * returned path is also what ungrouping takes.
 */
#include "Korvant3D/model/GraphicGrouping.h"

#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "platform/jt/JtInstance.h"
#include "platform/jt/JtShape.h"
#include "tests/Korvant3D/model/OwnEngineState.h"
#include "tests/Korvant3D/scene/MatrixExpectations.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A station whose default group holds two boxes of 1 m, one 2 m along x, one 2 m up.
class GroupingGraphics : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the engine state exists, so that TearDown compares against a count without
        // this test's objects.
        liveAtStart = GraphObject::liveObjectCount();
        engineState = std::make_unique<OwnEngineState>();
        RootObject* root = RootObject::createRoot(true);
        station = GraphObject::create<StationaryObject>(root, nullptr, 4);
        group = getDefaultGraphicGroup(*station->sceneNode());
        along = box({2, 0, 0});
        up = box({0, 0, 2});
    }
    void TearDown() override {
        // The engine state has to go before the count is read: the root and the station are not
        // deleted separately, so until then they would still be counted.
        engineState.reset();
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }
    // The group's reference keeps the box alive once made goes out of scope; the bare pointer is
    // valid as long as some parent holds the node.
    JtNode* box(const DCoordinate3d& at) {
        const JtRef<JtAggPrimSet> made = createBoxPrimitive({1, 1, 1});
        setNodeTransform(*made, makeTranslation(at));
        group->appendChild(made);
        return made.get();
    }
    // With an empty list the path ends at the default group, which is how the tests name the base
    // group; pathTo({along}) has three nodes: scene node, group and box.
    KvPath pathTo(std::initializer_list<JtNode*> below) const {
        KvPath path;
        path.append(JtRef<JtNode>(station->sceneNode()));
        path.append(JtRef<JtNode>(group));
        for (JtNode* node : below)
            path.append(JtRef<JtNode>(node));
        return path;
    }

    int liveAtStart = 0;
    std::unique_ptr<OwnEngineState> engineState;
    GraphObject* station = nullptr;
    KvGraphic* group = nullptr;
    JtNode* along = nullptr;
    JtNode* up = nullptr;
};

TEST_F(GroupingGraphics, TheNodesMoveIntoANewGroupInTheOrderOfThePaths) {
    // The second child is passed first, so that the order of the paths can be told apart from the
    // order of the children.
    const KvPath result =
        GraphicGrouping::groupGraphics({pathTo({up}), pathTo({along})}, pathTo({}), false);
    // Scene node, base group and new group: one node more than the base path.
    ASSERT_EQ(result.length(), 3);
    ASSERT_EQ(group->numChildren(), 1);
    auto* made = static_cast<JtGroup*>(group->child(0));
    EXPECT_EQ(result.last(), made);
    ASSERT_EQ(made->numChildren(), 2);
    EXPECT_EQ(made->child(0), up);
    EXPECT_EQ(made->child(1), along);
    EXPECT_TRUE(getNodeTransform(*made).isIdentity());
}

TEST_F(GroupingGraphics, ANodeSelectedTwiceIsGroupedOnce) {
    const KvPath result = GraphicGrouping::groupGraphics(
        {pathTo({along}), pathTo({along}), pathTo({up})}, pathTo({}), false);
    auto* made = static_cast<JtGroup*>(result.last());
    ASSERT_EQ(made->numChildren(), 2);
    EXPECT_EQ(made->child(0), along);
    EXPECT_EQ(made->child(1), up);
    EXPECT_EQ(group->numChildren(), 1);
}

TEST_F(GroupingGraphics, ANodeThatIsNoChildOfTheBaseGroupChangesNothing) {
    const JtRef<JtGroup> elsewhere(new JtGroup);
    const JtRef<JtAggPrimSet> stray = createBoxPrimitive({1, 1, 1});
    elsewhere->appendChild(stray);
    const KvPath result = GraphicGrouping::groupGraphics(
        {pathTo({along}), pathTo({elsewhere.get(), stray.get()})}, pathTo({}), false);
    // One path that does not fit turns down the whole call, so along stays where it is although
    // its own path is valid.
    EXPECT_EQ(result.length(), 0);
    ASSERT_EQ(group->numChildren(), 2);
    EXPECT_EQ(group->child(0), along);
    EXPECT_EQ(GraphicGrouping::groupGraphics({}, pathTo({}), false).length(), 0);
    EXPECT_EQ(GraphicGrouping::groupGraphics({pathTo({along})}, KvPath{}, false).length(), 0);
}

TEST_F(GroupingGraphics, ANodeSharedWithAnotherParentIsGroupedAsAnInstance) {
    const JtRef<JtGroup> other(new JtGroup);
    // This gives along a second parent. Grouping then puts an instance around the node, and the
    // other parent keeps holding the node itself.
    other->appendChild(JtRef<JtNode>(along));
    const KvPath result = GraphicGrouping::groupGraphics({pathTo({along})}, pathTo({}), false);
    auto* made = static_cast<JtGroup*>(result.last());
    ASSERT_EQ(made->numChildren(), 1);
    ASSERT_EQ(made->child(0)->type(), JtInstance::classType());
    EXPECT_EQ(static_cast<JtGroup*>(made->child(0))->child(0), along);
    EXPECT_EQ(other->child(0), along);
}

TEST_F(GroupingGraphics, ACentredPivotStandsAtTheBottomCentreAndNothingMovesInTheWorld) {
    const JtBBox before = group->bBoxRaw();
    const KvPath result =
        GraphicGrouping::groupGraphics({pathTo({along}), pathTo({up})}, pathTo({}), true);
    auto* made = static_cast<JtGroup*>(result.last());
    // The boxes span x from -0.5 to 2.5, y from -0.5 to 0.5 and z from 0 to 3.
    expectNear(getNodeTransform(*made), makeTranslation({1, 0, 0}), 1e-12);
    // The group now carries a shift of 1 along x, so the boxes must have taken the opposite shift:
    // the one at x = 2 sits at x = 1 below it.
    const JtBBox after = group->bBoxRaw();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(after.min[i], before.min[i], 1e-12);
        EXPECT_NEAR(after.max[i], before.max[i], 1e-12);
    }
}

TEST_F(GroupingGraphics, APivotAtTheOriginLeavesTheChildrenAsTheyWere) {
    JtNode* opposite = box({-2, 0, 0});
    const Matrix4d placed = getNodeTransform(*along);
    const KvPath result =
        GraphicGrouping::groupGraphics({pathTo({along}), pathTo({opposite})}, pathTo({}), true);
    auto* made = static_cast<JtGroup*>(result.last());
    // The boxes span x from -2.5 to 2.5 and stand on z = 0, so the bottom centre is the origin and
    // the children need no counter-shift; the exact comparison below relies on that.
    EXPECT_TRUE(getNodeTransform(*made).isIdentity());
    EXPECT_EQ(getNodeTransform(*along), placed);
}

TEST_F(GroupingGraphics, UngroupingHandsTheChildrenWithTheTransformBackToTheParent) {
    const KvPath grouped =
        GraphicGrouping::groupGraphics({pathTo({along}), pathTo({up})}, pathTo({}), true);
    const JtBBox before = group->bBoxRaw();
    // The result counts the children handed back. The group's shift of 1 along x has to be merged
    // into them, or the bounds would move by 1 m.
    EXPECT_EQ(GraphicGrouping::ungroupGraphic(grouped), 2);
    ASSERT_EQ(group->numChildren(), 2);
    EXPECT_EQ(group->child(0), along);
    EXPECT_EQ(group->child(1), up);
    const JtBBox after = group->bBoxRaw();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(after.min[i], before.min[i], 1e-12);
        EXPECT_NEAR(after.max[i], before.max[i], 1e-12);
    }
}

TEST_F(GroupingGraphics, UngroupingBelowAnInstanceLetsItPlaceTheFirstChildOnly) {
    const JtRef<JtGroup> inner(new JtGroup);
    const JtRef<JtAggPrimSet> first = createBoxPrimitive({1, 1, 1});
    inner->appendChild(first);
    inner->appendChild(createBoxPrimitive({2, 2, 2}));
    const JtRef<JtInstance> instance(new JtInstance);
    instance->appendChild(inner);
    group->appendChild(instance);
    // The instance keeps a single child, so first takes the place of inner and the 2 m box is not
    // handed over; hence 1 and not 2.
    EXPECT_EQ(GraphicGrouping::ungroupGraphic(pathTo({instance.get(), inner.get()})), 1);
    ASSERT_EQ(instance->numChildren(), 1);
    EXPECT_EQ(instance->child(0), first.get());
}

TEST_F(GroupingGraphics, OnlyAPlainGroupWithChildrenIsUngrouped) {
    const JtRef<JtGroup> empty(new JtGroup);
    group->appendChild(empty);
    // A result of 0 means nothing was taken apart: here there are no children, next the node is a
    // box, and last the path ends at the default group itself.
    EXPECT_EQ(GraphicGrouping::ungroupGraphic(pathTo({empty.get()})), 0);
    EXPECT_EQ(GraphicGrouping::ungroupGraphic(pathTo({along})), 0);
    EXPECT_EQ(GraphicGrouping::ungroupGraphic(pathTo({})), 0) << "a graphic group stays";
    EXPECT_EQ(group->numChildren(), 3);
}

} // namespace
