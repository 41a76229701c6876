// Moving, turning and snapping in a view: the grid plane, the snapping of positions, the live
// moves and turns of the selection and how they reach the objects' settings.
#include "Korvant3D/animation/VisualAttributes.h"
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/PickPathTransform.h"
#include "KorvantCore/api/GridConfigurationData.h"
#include "tests/Korvant3D/animation/TwoPointPath.h"
#include "tests/Korvant3D/model/OwnEngineState.h"
#include "tests/Korvant3D/scene/PickScene.h"

#include <cmath>
#include <numbers>

namespace {

// The scene, the view and the objects come from the base. The helpers set and show the grid and
// read an object's position in two ways: position gives the committed setting, while placedX gives
// where the node stands now, with a move that is still pending.
class MovingInAView : public PickScene {
protected:
    // The property keys are initialised before the base sets up its scene.
    void SetUp() override {
        initPropertyKeys();
        PickScene::SetUp();
    }
    void setGrid(double spacing, bool snap) {
        GridConfigurationData grid = GridConfigurationData::defaults();
        // The second entry gives the snapping step. With a spacing of 2 the lines lie 0.2 and 2
        // apart, and the tests below see 2.9 go to 2, not to 2.8 or 3.
        grid.lines = {{true, 0, spacing / 10}, {true, 0, spacing}};
        // The lowest bit alone makes the difference between snapping (3) and not snapping (2).
        grid.flags = snap ? 3 : 2;
        static_cast<Attr<GridConfigurationData>*>(
            root->attribute(RootObject::gridConfigurationAttribute))
            ->set(grid);
    }
    // Works on the traversal mask of the grid's node, so the snapping flag stays as setGrid left
    // it.
    void showGrid(bool on) { view->gridGroup()->setTravMask(on ? JtNode::allViews : 0); }
    // The cast is unchecked: it relies on the object holding an Attribute_Coordinate as its
    // position.
    static Attribute_Coordinate& position(GraphObject* object) {
        return *static_cast<Attribute_Coordinate*>(
            object->attribute(GraphObject::positionAttribute));
    }
    // Row 3 of the matrix holds the translation, so (3, 0) is x and, further below, (3, 2) is z.
    static double placedX(GraphObject* object) {
        return getPlacementWithSelection(*object->sceneNode())(3, 0);
    }
    static KvPath objectPath(GraphObject* object) { return pathOf({object->sceneNode()}); }
};

TEST_F(MovingInAView, TheGridTakesThePlaneCoordinatesOntoItsStepsAndKeepsFourDecimalsAcross) {
    setGrid(2, true);
    struct Case {
        DCoordinate3d point;
        bool ontoPlane;
        DCoordinate3d snapped;
    };
    // With a step of 2, 2.9 is 1.45 steps and goes to 2, and -3.1 is -1.55 steps and goes to -4.
    // With ontoPlane set, x and y only lose their decimals beyond the fourth and z drops to 0.
    const Case cases[] = {
        {{2.9, -3.1, 0.12346}, false, {2, -4, 0.1235}},
        // Halves go away from zero.
        {{1, -1, 0}, false, {2, -2, 0}},
        {{2.9, -3.12346, 0.7}, true, {2.9, -3.1235, 0}},
    };
    for (const Case& c : cases) {
        DCoordinate3d point = c.point;
        view->snapToGrid(point, c.ontoPlane, {0, 0, 0});
        EXPECT_NEAR(point.x, c.snapped.x, 1e-12);
        EXPECT_NEAR(point.y, c.snapped.y, 1e-12);
        EXPECT_NEAR(point.z, c.snapped.z, 1e-12);
    }
    // 2.9 lies 2.4 from the origin 0.5, which rounds to one step of 2 and gives 2.5. Counted from
    // zero it would be 2.
    DCoordinate3d aboutOrigin{2.9, 0, 0};
    view->snapToGrid(aboutOrigin, false, {0.5, 0, 0});
    EXPECT_NEAR(aboutOrigin.x, 2.5, 1e-12) << "the steps count from the origin";
}

TEST_F(MovingInAView, APositionSnapsToTheGridOnlyWhileSnappingIsOnAndTheGridShows) {
    struct Case {
        bool snap;
        bool shown;
        double x;
    };
    // 1.23456 is 0.62 steps of 2 and goes to 2. If either condition is missing, it is only rounded
    // to four decimals. The last case leaves snapping off, which the check of the offset after the
    // loop relies on.
    const Case cases[] = {{true, true, 2}, {true, false, 1.2346}, {false, true, 1.2346}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        setGrid(2, c.snap);
        showGrid(c.shown);
        DCoordinate3d point{1.23456, 0, 0};
        view->snapPoint(point, {0, 0, 0});
        EXPECT_NEAR(point.x, c.x, 1e-12);
    }
    DCoordinate3d shifted{1, 0, 0};
    view->snapPoint(shifted, {0.5, 0, 0});
    EXPECT_NEAR(shifted.x, 1.5, 1e-12) << "the offset comes first";
}

TEST_F(MovingInAView, TheGridPlaneIsMetUnderTheCursor) {
    DCoordinate3d point;
    ASSERT_TRUE(view->getGridPlanePoint(75, 50, point));
    // Half of 15 * 0.2493 is about 1.87. The cursor is at mid height, so y stays 0.
    EXPECT_NEAR(point.x, 15 * 0.24932800284318069 / 2, 1e-4) << "half way to the right edge";
    EXPECT_NEAR(point.y, 0, 1e-9);
    EXPECT_NEAR(point.z, 0, 1e-9);
    EXPECT_EQ(view->getGridPlaneNormal(), (DCoordinate3d{0, 0, -1}));
}

TEST_F(MovingInAView, MovesKeepFourDecimalsAndRevertingTellsWhetherSomethingMoved) {
    const KvPath path = objectPath(conveyor);
    // With no move pending there is nothing to take back, hence false.
    EXPECT_FALSE(PickPathTransform::revert(path));
    PickPathTransform::moveBy(path, {0.12346, 0, 0}, line);
    EXPECT_DOUBLE_EQ(placedX(conveyor), 0.1235);
    // The move so far shows only in the placement that includes the selection's transform. The
    // setting follows with a commit, so a revert needs to undo nothing there.
    EXPECT_EQ(position(conveyor).value().x, 0) << "nothing committed yet";
    EXPECT_TRUE(PickPathTransform::revert(path));
    EXPECT_EQ(placedX(conveyor), 0);
    EXPECT_FALSE(PickPathTransform::mayMove(objectPath(sensor))) << "a sensor never moves freely";
    EXPECT_TRUE(PickPathTransform::mayMove(objectPath(unit)));
    // Moving and turning are allowed separately: this object may do the first but not the second.
    EXPECT_FALSE(PickPathTransform::mayTurnAboutPoint(objectPath(unit)));
}

TEST_F(MovingInAView, ACommitWritesTheMoveIntoThePositionAndLeavesNoPendingChange) {
    view->selectObject(conveyor);
    view->moveSelection({1.5, -0.5, 0});
    view->commitSelectionTransforms(false);
    EXPECT_EQ(position(conveyor).value(), (DCoordinate3d{1.5, -0.5, 0}));
    // Read without the selection's part, so the 1.5 must have reached the node's own transform.
    // The failing revert then shows that the move is not counted a second time as pending.
    EXPECT_NEAR(getNodeTransform(*conveyor->sceneNode())(3, 0), 1.5, 1e-12);
    EXPECT_FALSE(PickPathTransform::revert(objectPath(conveyor)));
}

TEST_F(MovingInAView, HandlesMovedTogetherReachTheirAnimationOnceAllHaveMoved) {
    // Declared before the path so that it is destroyed after it.
    const OwnEngineStateBesideRoot engine;
    const TwoPointPath made(*pallet, AnimationPathRow::muPaths, VisualAttributesList::muAnimations,
                            "Path", VisualAttributesList::muColour, true);
    AttrIndexedAnimations* list = made.list;
    VisualAttributes* path = made.shown;
    ASSERT_NE(path, nullptr);
    // The last argument of the path, true here, leaves both handles selected, so the test selects
    // nothing itself.
    EXPECT_EQ(view->selection().size(), 2) << "the new path's handles are selected";
    view->moveSelection({0, 2, 0});
    view->commitSelectionTransforms(true);
    // The commit must also end the deferring of moves, or later moves of handles would still be
    // held back.
    EXPECT_FALSE(VisualAttributesList::current()->deferringMoves());
    // Both points get the same 2 along y in one commit: (0, 0, 1) and (1, 0, 1) become (0, 2, 1)
    // and (1, 2, 1).
    EXPECT_EQ(list->getAnimation("Path")->points, (PolylinePoints{{0, 2, 1}, {1, 2, 1}}));
    EXPECT_EQ(position(path->handle(1)).value(), (DCoordinate3d{1, 2, 1}));
}

TEST_F(MovingInAView, AHandleMovedByKeysReachesItsAnimation) {
    const OwnEngineStateBesideRoot engine;
    const TwoPointPath made(*pallet, AnimationPathRow::muPaths, VisualAttributesList::muAnimations,
                            "Path", VisualAttributesList::muColour, false);
    AttrIndexedAnimations* list = made.list;
    VisualAttributes* path = made.shown;
    ASSERT_NE(path, nullptr);
    // Only the second handle is selected, so in the result the first point keeps its z of 1 and
    // the second goes from 1 to 2.
    view->selectObject(path->handle(1));
    // The keys commit their moves without announcing them.
    view->moveSelection({0, 0, 1});
    view->commitSelectionTransforms(false);
    EXPECT_EQ(list->getAnimation("Path")->points, (PolylinePoints{{0, 0, 1}, {1, 0, 2}}));
}

TEST_F(MovingInAView, TurningTheSelectionTurnsItAboutTheMiddleOfWhatMayTurn) {
    position(conveyor).set({-2, 0, 0});
    position(pallet).set({2, 0, 0});
    view->selectObject(conveyor);
    view->selectObject(pallet);
    // The middle between x = -2 and x = 2 is the origin, so a quarter turn about z brings both
    // objects to x = 0, each still 2 away from it.
    view->rotateSelection({0, 0, 1}, std::numbers::pi / 2);
    view->commitSelectionTransforms(true);
    const DCoordinate3d left = position(conveyor).value();
    const DCoordinate3d right = position(pallet).value();
    EXPECT_NEAR(left.x, 0, 1e-9);
    EXPECT_NEAR(right.x, 0, 1e-9);
    // The sense of the turn is left open: the checks ask only that the two end on opposite sides.
    EXPECT_NEAR(std::abs(left.y), 2, 1e-9);
    EXPECT_NEAR(left.y, -right.y, 1e-9);
}

TEST_F(MovingInAView, AnAltDragMovesAlongTheNormalByTheWorldSizeOfThePixels) {
    view->selectObject(conveyor);
    const double pixel = view->perspectivePixelSizeAt();
    ASSERT_GT(pixel, 1e-6);
    // The mouse went up by 10 pixels: previous less current height is -10.
    view->dragMoveAlongNormal(-10);
    // The tolerance leaves room for the rounding of moves to four decimals, which can shift the
    // height by up to 0.00005.
    EXPECT_NEAR(getPlacementWithSelection(*conveyor->sceneNode())(3, 2), 10 * pixel, 1e-4);
    view->setProjection(OptView::planning);
    // Read after the switch of projection, so that only the effect of the second drag is compared.
    const double height = getPlacementWithSelection(*conveyor->sceneNode())(3, 2);
    view->dragMoveAlongNormal(-10);
    EXPECT_EQ(getPlacementWithSelection(*conveyor->sceneNode())(3, 2), height)
        << "not in the planning view";
}

} // namespace
