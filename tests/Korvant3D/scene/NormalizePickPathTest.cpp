/*
 * Feeds raw pick paths to normalizePickPath and compares the outcome with the short path that
 * should be meant. A raw path runs from the scene root through the view root to the picked node;
 * the outcome starts at the scene node of an object, or is empty when nothing is meant. The
 * fixture's objects are shared by the steps of a test, so a pickable flag stays changed for the
 * steps after it.
 */
#include "Korvant3D/scene/NormalizePickPath.h"

#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "tests/Korvant3D/scene/PickScene.h"

namespace {

class NormalizedPicks : public PickScene {
protected:
    // The path handed in already holds the line's node, so a length of 0 afterwards proves that it
    // was emptied and not just left alone.
    KvPath normalized(const JtPath& raw, bool altHeld = false) const {
        KvPath out = pathOf({line->sceneNode()});
        normalizePickPath(raw, out, altHeld);
        return out;
    }
    static KvPath objectPath(GraphObject* object) { return pathOf({object->sceneNode()}); }
};

struct MeantCase {
    const char* pointedAt;
    // The list doesn't own its pointers. Their array lives as long as the table it is written in,
    // so a case must not outlive that table.
    std::initializer_list<GraphObject*> along;
    bool altHeld;
    GraphObject* meant;
};

TEST_F(NormalizedPicks, APickIntoTheContentMeansTheObjectAsItsKindAndTheKeysSay) {
    const MeantCase cases[] = {
        {"a unit moving on a conveyor", {conveyor, unit}, false, unit},
        {"the same with ALT", {conveyor, unit}, true, unit},
        {"a sensor on a conveyor", {conveyor, sensor}, false, sensor},
        {"the conveyor itself", {conveyor}, false, conveyor},
        {"a press in a frame", {frame, press}, false, frame},
        {"the same with ALT", {frame, press}, true, press},
        {"a bolt with a model object in a pure 3D board of a pure 3D pallet",
         {pallet, board, bolt},
         false,
         board},
        {"the same with ALT", {pallet, board, bolt}, true, board},
        {"the board", {pallet, board}, false, board},
    };
    for (const MeantCase& c : cases) {
        SCOPED_TRACE(c.pointedAt);
        EXPECT_TRUE(normalized(rawPathTo(c.along), c.altHeld).compare(objectPath(c.meant)));
    }
}

TEST_F(NormalizedPicks, AnObjectThatCannotBePickedIsPassedOverOrMeansNothing) {
    // The steps build on each other: with the unit passed over the conveyor is meant, and once
    // that is barred too no object on the path is left.
    unit->sceneNode()->setPickable(false);
    EXPECT_TRUE(normalized(rawPathTo({conveyor, unit})).compare(objectPath(conveyor)));
    conveyor->sceneNode()->setPickable(false);
    EXPECT_EQ(normalized(rawPathTo({conveyor, unit})).length(), 0);
    board->sceneNode()->setPickable(false);
    // The pure 3D pallet stops at the board it may not pick.
    EXPECT_TRUE(normalized(rawPathTo({pallet, board})).compare(objectPath(pallet)));
}

TEST_F(NormalizedPicks, AGraphicOfTheShownObjectIsMeantWithItsGroupAndShape) {
    // The four nodes become three: the scene root and view root give way to the line's own node,
    // and the rest follows unchanged.
    const KvPath raw = pathOf({sceneRoot(), view->root(), lineGraphic, lineBox.get()});
    EXPECT_TRUE(normalized(raw).compare(pathOf({line->sceneNode(), lineGraphic, lineBox.get()})));
}

TEST_F(NormalizedPicks, TheStateGroupOfTheShownObjectIsMeantWithoutWhatLiesBelowIt) {
    auto states = makeJtRef<KvStateGroup>();
    ASSERT_TRUE(line->sceneNode()->appendChild(states));
    // The same state group hangs under both parents, so the raw path reaches it through the view
    // root while the outcome names it under the line's node.
    ASSERT_TRUE(view->root()->appendChild(states));
    auto mark = boxShape({0, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(states->appendChild(mark));
    const KvPath raw = pathOf({sceneRoot(), view->root(), states.get(), mark.get()});
    EXPECT_TRUE(normalized(raw).compare(pathOf({line->sceneNode(), states.get()})));
}

TEST_F(NormalizedPicks, PathsThatMeetNoGraphicOrObjectMeanNothing) {
    auto grid = boxShape({0, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(view->gridGroup()->appendChild(grid));
    const std::vector<KvPath> raws = {
        pathOf({sceneRoot(), view->root()}),
        pathOf({sceneRoot(), view->root(), view->gridGroup(), grid.get()}),
        pathOf({sceneRoot(), view->root(), contentOf(line)}),
    };
    // The raw length printed on failure tells the cases apart.
    for (const KvPath& raw : raws)
        EXPECT_EQ(normalized(raw).length(), 0) << raw.length();
}

} // namespace
