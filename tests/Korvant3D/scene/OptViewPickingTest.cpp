// Picks of a view at its cursor, through the toolkit's pick along the camera's ray.
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvSankeyFlows.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "tests/Korvant3D/scene/PickScene.h"

#include <thread>

namespace {

// Tests aim at a scene point with pointAt and then pick. The view remembers between picks: its
// last raw path, its redraw requests and its hover path all outlive one call. pickAt hands in an
// empty path, so tests about what happens to a path the caller already holds call pickAtCursor
// themselves.
class PicksInAView : public PickScene {
protected:
    KvPath pickAt(double x, double y, double height) {
        pointAt(x, y, height);
        KvPath out;
        view->pickAtCursor(out);
        return out;
    }
    static KvPath objectPath(GraphObject* object) { return pathOf({object->sceneNode()}); }
};

TEST_F(PicksInAView, PointingAtAPartMeansWhatTheUserMeans) {
    struct Case {
        const char* pointedAt;
        double x, y, height;
        GraphObject* meant;
    };
    const Case cases[] = {
        {"a unit on the conveyor", -2.5, 0, 1.5, unit},
        {"a sensor on the conveyor", -1.25, 0, 1.5, sensor},
        {"the conveyor between them", -1.75, 0, 1, conveyor},
        {"a press in a frame", 0, 0, 1, frame},
        {"a bolt on a pure 3D board", 2, 0, 1, board},
        {"the board beside the bolt", 3, 0, 0, board},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointedAt);
        const KvPath picked = pickAt(c.x, c.y, c.height);
        EXPECT_TRUE(picked.compare(objectPath(c.meant)));
        EXPECT_EQ(view->objectAtCursor(), c.meant);
        // A raw path runs from the scene root down to the shape met, so node 1 is the view's own
        // root. The length is asserted first because node(1) needs at least two nodes.
        ASSERT_GT(view->lastRawPickPath().length(), 1);
        EXPECT_EQ(view->lastRawPickPath().node(1), view->root());
    }
}

TEST_F(PicksInAView, PointingAtTheShownFramesGraphicMeansTheGraphicAndNoObject) {
    EXPECT_TRUE(pickAt(0, 3, 1).compare(pathOf({line->sceneNode(), lineGraphic, lineBox.get()})));
    EXPECT_EQ(view->objectAtCursor(), nullptr);
}

TEST_F(PicksInAView, PointingAtNothingMeansNothingAndForgetsTheLastPick) {
    EXPECT_GT(pickAt(-2.5, 0, 1.5).length(), 0);
    // The path goes in filled, so the length of 0 afterwards shows that a miss empties the
    // caller's path and does not merely leave it alone.
    KvPath out = objectPath(unit);
    pointAt(0, -3.2, 1);
    view->pickAtCursor(out);
    EXPECT_EQ(out.length(), 0);
    EXPECT_EQ(view->lastRawPickPath().length(), 0);
    EXPECT_EQ(view->objectAtCursor(), nullptr);
}

TEST_F(PicksInAView, ALockedGroupIsNotMetButWhatLiesBehindItIs) {
    // The press's own group, locked, lies over the frame.
    auto* group = static_cast<KvGraphic*>(defaultGraphicOf(press));
    group->setGraphicFlag(KvGraphic::locked, true);
    // A locked group of the shown frame is not met at all.
    lineGraphic->setGraphicFlag(KvGraphic::locked, true);
    // At this very point the frame's box is met while its group is unlocked, so the empty path
    // comes from the lock alone.
    EXPECT_EQ(pickAt(0, 3, 1).length(), 0);
    // A locked group of an object inside counts only at the shown object's graphics.
    EXPECT_TRUE(pickAt(0, 0, 1).compare(objectPath(frame)));
}

TEST_F(PicksInAView, TheGridAndTheGhostOfTheObjectToPlaceDoNotHideWhatLiesBelowThem) {
    // The grid's box fills heights 4 to 5 and the ghost's 6 to 7, both over x and y from -4 to 4.
    // The unit, aimed at in height 1.5, lies under both.
    ASSERT_TRUE(view->gridGroup()->appendChild(boxShape({-4, -4, 4}, {4, 4, 5})));
    view->gridGroup()->setTravMask(JtNode::allViews);
    auto* toPlace = boxed(GraphObject::create<StationaryObject>(nullptr, nullptr, 4), nullptr,
                          {-4, -4, 6}, {4, 4, 7});
    view->setPlacementObject(toPlace);
    // Without this check the pick could succeed simply because no ghost was there to be passed
    // over.
    ASSERT_EQ(view->clipboardGroup()->numChildren(), 1);
    EXPECT_TRUE(pickAt(-2.5, 0, 1.5).compare(objectPath(unit)));
    view->setPlacementObject(nullptr);
    toPlace->deleteObject();
}

TEST_F(PicksInAView, RepeatedPicksAlongTheSameRawPathKeepThePathTheyGaveUntilItIsForgotten) {
    // The cursor stays put for all three picks. A caller should hand in either the path it got
    // last time or an empty one: any other filled path comes back unchanged, as the second pick
    // shows with the conveyor.
    pointAt(-2.5, 0, 1.5);
    KvPath out;
    view->pickAtCursor(out);
    ASSERT_TRUE(out.compare(objectPath(unit)));
    // Not normalised again: what the caller holds stays.
    out = objectPath(conveyor);
    view->pickAtCursor(out);
    EXPECT_TRUE(out.compare(objectPath(conveyor)));
    // An empty path is always filled.
    KvPath empty;
    view->pickAtCursor(empty);
    EXPECT_TRUE(empty.compare(objectPath(unit)));
}

TEST_F(PicksInAView, TheObjectUnderTheCursorIsPickedOnlyWhenNoneIsKnown) {
    pointAt(-2.5, 0, 1.5);
    EXPECT_EQ(view->objectUnderCursor(), unit);
    EXPECT_TRUE(view->hoverPath().compare(objectPath(unit)));
    // The cursor now points at the sensor, yet objectUnderCursor still answers the unit it found
    // before. Only objectAtCursor looks again, so code that needs the current object after a move
    // must not rely on the first.
    pointAt(-1.25, 0, 1.5);
    EXPECT_EQ(view->objectUnderCursor(), unit);
    EXPECT_EQ(view->objectAtCursor(), sensor);
}

TEST_F(PicksInAView, WhileADragRunsTheSelectedObjectsAreNotMet) {
    ASSERT_TRUE(view->selection().add(objectPath(unit)));
    // Without a drag the selection is met like anything else.
    EXPECT_TRUE(pickAt(-2.5, 0, 1.5).compare(objectPath(unit)));
    // The drag data stays empty: that it is set is enough for the selection to be passed over. The
    // ray then goes through the selected unit and meets the conveyor beneath it.
    CDragDropData dragged;
    view->setDragData(&dragged);
    EXPECT_TRUE(pickAt(-2.5, 0, 1.5).compare(objectPath(conveyor)));
    view->setDragData(nullptr);
    EXPECT_TRUE(pickAt(-2.5, 0, 1.5).compare(objectPath(unit)));
}

TEST_F(PicksInAView, APickThatMustDrawFirstDoesNothingOnAnotherThread) {
    pointAt(-2.5, 0, 1.5);
    view->requestRedraw();
    KvPath out = objectPath(conveyor);
    // Joined at once, so the pick has ended before the path is read and the two threads never use
    // the view at the same time.
    std::thread([this, &out] { view->pickAtCursor(out); }).join();
    EXPECT_TRUE(out.compare(objectPath(conveyor)));
    EXPECT_EQ(view->lastRawPickPath().length(), 0);
    // A view that never drew has nothing drawn: on its own thread it draws, then picks.
    view->pickAtCursor(out);
    EXPECT_TRUE(out.compare(objectPath(unit)));
}

TEST_F(PicksInAView, AViewWithoutDrawingAreaPicksNothingAndAsksToDraw) {
    view->resize(0, 0);
    // Cleared after the resize, so that the request found below can only come from the pick.
    view->clearRedrawRequests();
    KvPath out = objectPath(conveyor);
    view->pickAtCursor(out);
    EXPECT_TRUE(out.compare(objectPath(conveyor)));
    EXPECT_TRUE(view->redrawRequested());
}

TEST_F(PicksInAView, CaptionsFlowsAuxiliaryGroupsAndUnpickableNodesCannotBePicked) {
    KvCaptionGroup* captions = getOrCreateCaptionGroup(*conveyor->sceneNode());
    auto captionShape = boxShape({0, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(captions->appendChild(captionShape));
    auto flowShape = boxShape({0, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(view->flows()->appendChild(flowShape));
    auto gridShape = boxShape({0, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(view->gridGroup()->appendChild(gridShape));
    struct Case {
        const char* path;
        KvPath nodes;
        bool pickable;
    };
    const Case cases[] = {
        {"the conveyor's box", rawPathTo({conveyor}), true},
        {"the conveyor's caption",
         pathOf({sceneRoot(), view->root(), contentOf(line), conveyor->sceneNode(), captions,
                 captionShape.get()}),
         false},
        {"the flows of the view",
         pathOf({sceneRoot(), view->root(), view->flows(), flowShape.get()}), false},
        {"the grid of the view",
         pathOf({sceneRoot(), view->root(), view->gridGroup(), gridShape.get()}), false},
        {"the shown content itself", pathOf({sceneRoot(), view->root(), contentOf(line)}), false},
        {"the unit's node",
         pathOf({sceneRoot(), view->root(), contentOf(line), conveyor->sceneNode(),
                 contentOf(conveyor), unit->sceneNode()}),
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view->isPickable(c.nodes), c.pickable) << c.path;
    unit->sceneNode()->setPickable(false);
    // Index 5 is the row of the unit's node. A row put in before it would make this line ask about
    // another path.
    EXPECT_FALSE(view->isPickable(cases[5].nodes));
    // The unit's box stays pickable; the unit itself is passed over when the pick is meant.
    EXPECT_TRUE(view->isPickable(rawPathTo({conveyor, unit})));
    EXPECT_TRUE(pickAt(-2.5, 0, 1.5).compare(objectPath(conveyor)));
}

} // namespace
