// A crossing's arms edited in the 3D view: a handle at each arm's outer end, the star from the
// centre, clicks that add arms across the centre piece, handles that move and remove arms, and
// arms added since editing began that go again.
#include "Korvant3D/animation/VisualCrossing.h"

#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/objects/CrossingObject.h"
#include "tests/Korvant3D/model/OwnEngineState.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Paths = CrossingObject::Paths;

// The first path is the centre piece, the others are arms. An arm runs from its outer end to its
// inner end, 0.5 from the centre, so front() is the point a handle edits.
const Paths newCrossing{
    {{-0.5, 0, 0}, {0.5, 0, 0}}, {{-2, 0, 0}, {-0.5, 0, 0}}, {{2, 0, 0}, {0.5, 0, 0}}};

// Gives each test a root with one new crossing under it, in an engine state of its own. The live
// object count is taken before anything is created and compared after everything is gone, so a
// handle, line or editor object left behind by a test fails it.
class VisualCrossingTest : public ::testing::Test {
protected:
    void SetUp() override {
        liveAtStart = GraphObject::liveObjectCount();
        engine = std::make_unique<OwnEngineState>();
        registry = VisualAttributesList::current();
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        crossing = CrossingObject::createCrossingClassFromScratch(root);
    }
    void TearDown() override {
        // The order matters: the shown paths go while their objects still exist, then the model,
        // then the engine state, and the count is compared last.
        registry->clear();
        root->deleteObject();
        engine.reset();
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }
    // Uses EXPECT_NE because a fatal assertion cannot stand in a function that returns a value; on
    // failure the caller receives null.
    VisualCrossing* edit() {
        auto* made = dynamic_cast<VisualCrossing*>(registry->createCrossing(*crossing));
        EXPECT_NE(made, nullptr);
        return made;
    }
    // The cast is unchecked, so the object must have a coordinate as its position attribute, as
    // the handles do.
    static DCoordinate3d positionOf(const GraphObject& handle) {
        return static_cast<const Attribute_Coordinate*>(
                   handle.attribute(GraphObject::positionAttribute))
            ->value();
    }
    // Every handle stands at its arm's outer end, and there is one for each arm.
    void expectHandlesAtArms(const VisualCrossing& path) const {
        const Paths& paths = crossing->paths();
        // Handle i belongs to path i + 1, since path 0 is the centre piece and has no handle. The
        // fatal check keeps the loop from indexing past the paths, but it leaves this helper and
        // not the calling test.
        ASSERT_EQ(path.handleCount(), static_cast<int>(paths.size()) - 1);
        for (int i = 0; i < path.handleCount(); ++i) {
            ASSERT_NE(path.handle(i), nullptr) << i;
            EXPECT_EQ(positionOf(*path.handle(i)),
                      pointOfEntry(paths[static_cast<std::size_t>(i) + 1].front()))
                << i;
        }
    }

    int liveAtStart = 0;
    std::unique_ptr<OwnEngineState> engine;
    VisualAttributesList* registry = nullptr;
    GraphObject* root = nullptr;
    CrossingObject* crossing = nullptr;
};

TEST_F(VisualCrossingTest, ANewCrossingShowsTwoHandlesAndAStarThroughTheCentre) {
    VisualCrossing* path = edit();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->kind(), 4);
    EXPECT_EQ(path->name(), "CrossingPoints");
    EXPECT_EQ(path->colour(), 0xFF0000u);
    EXPECT_EQ(crossing->crossingPointsEditor(), path);
    EXPECT_EQ(path->getHandleParent(), crossing);
    expectHandlesAtArms(*path);
    EXPECT_EQ(positionOf(*path->handle(0)), (DCoordinate3d{-2, 0, 0}));
    EXPECT_EQ(positionOf(*path->handle(1)), (DCoordinate3d{2, 0, 0}));
    // The line passes through the centre between two arms, so n arms give 2n - 1 points: three
    // here, seven for four arms.
    EXPECT_EQ(path->linePoints(), (PolylinePoints{{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}}));
    ASSERT_NE(path->lineObject(), nullptr);
    EXPECT_EQ(path->lineObject()->parent(), crossing);
    // The two arms present when editing began count as committed, and the index of the last one is
    // 1.
    EXPECT_EQ(path->committedLastIndex(), 1);
}

TEST_F(VisualCrossingTest, ClicksAddAnArmOnEitherSideOfTheCentrePieceAndNoMore) {
    VisualCrossing* path = edit();
    // The new arm goes in front of the existing arms and moves them up by one. Its inner end lies
    // on the line to the clicked point, 0.5 from the centre: (0, 2, 0) gives (0, 0.5, 0).
    path->insertPoint({0, 2, 0});
    ASSERT_EQ(crossing->paths().size(), 4u);
    EXPECT_EQ(crossing->paths()[1], (CrossingObject::Path{{0, 2, 0}, {0, 0.5, 0}}));
    EXPECT_EQ(crossing->paths()[2], newCrossing[1]);
    EXPECT_EQ(crossing->paths()[3], newCrossing[2]);
    expectHandlesAtArms(*path);

    // On the opposite side the arm goes to the end of the list instead.
    path->insertPoint({0, -2, 0});
    ASSERT_EQ(crossing->paths().size(), 5u);
    EXPECT_EQ(crossing->paths()[4], (CrossingObject::Path{{0, -2, 0}, {0, -0.5, 0}}));
    expectHandlesAtArms(*path);

    // With an arm on both sides a further click changes neither the paths nor the handles.
    path->insertPoint({1, 1, 0});
    EXPECT_EQ(crossing->paths().size(), 5u);
    EXPECT_EQ(path->handleCount(), 4);
    // The star runs out to every arm and back to the centre.
    EXPECT_EQ(path->linePoints(),
              (PolylinePoints{
                  {0, 2, 0}, {0, 0, 0}, {-2, 0, 0}, {0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, -2, 0}}));
}

TEST_F(VisualCrossingTest, TheArmsAddedSinceEditingBeganGoAgain) {
    VisualCrossing* path = edit();
    path->insertPoint({0, 2, 0});
    path->insertPoint({0, -2, 0});
    // One added arm stands before the original ones and one after them, so cutting the list off at
    // the old count would not restore it.
    path->discardAddedPoints();
    EXPECT_EQ(crossing->paths(), newCrossing);
    expectHandlesAtArms(*path);

    // Arms there when editing ended stay.
    path->insertPoint({0, 2, 0});
    // Commits the three arms present now, so the later discard takes back just the arm added after
    // it.
    path->endEditing();
    path->insertPoint({0, -2, 0});
    path->discardAddedPoints();
    ASSERT_EQ(crossing->paths().size(), 4u);
    EXPECT_EQ(crossing->paths()[1].front(), (std::vector<double>{0, 2, 0}));
}

TEST_F(VisualCrossingTest, DraggingAHandleMovesItsArmsOuterEndAndRemovingItTakesTheArm) {
    VisualCrossing* path = edit();
    GraphObject* handle = path->handle(1);
    // Setting the position attribute is enough to reach the path. The outer end takes the new
    // point while the inner end stays at (0.5, 0, 0), even though the arm no longer lies on the
    // axis.
    static_cast<Attribute_Coordinate*>(handle->attribute(GraphObject::positionAttribute))
        ->set({3, 0.5, 0.2});
    EXPECT_EQ(crossing->paths()[2], (CrossingObject::Path{{3, 0.5, 0.2}, {0.5, 0, 0}}));
    EXPECT_EQ(positionOf(*path->handle(1)), (DCoordinate3d{3, 0.5, 0.2}));

    // Handle 0 stands for path 1. Once that arm is gone the moved one takes its place, and the
    // centre piece stays untouched.
    ASSERT_TRUE(path->removePoint(0));
    EXPECT_EQ(crossing->paths(), (Paths{newCrossing[0], {{3, 0.5, 0.2}, {0.5, 0, 0}}}));
    expectHandlesAtArms(*path);
}

TEST_F(VisualCrossingTest, TheHandlesFollowArmsChangedElsewhere) {
    VisualCrossing* path = edit();
    // One outer end moves and one arm is new, so the editor has to shift an existing handle and
    // also make another.
    Paths moved = newCrossing;
    moved[1].front() = {-3, 1, 0};
    moved.push_back({{0, 2, 0}, {0, 0.5, 0}});
    crossing->setPaths(moved);
    expectHandlesAtArms(*path);
}

TEST_F(VisualCrossingTest, TheEditorGoesWithItsCrossing) {
    edit();
    ASSERT_EQ(registry->count(), 1);
    crossing->deleteObject();
    // Cleared so that no dangling pointer is left; TearDown works from the root and does not need
    // the crossing.
    crossing = nullptr;
    EXPECT_EQ(registry->count(), 0);
}

TEST_F(VisualCrossingTest, ANewEditorReplacesTheCrossingsOldOne) {
    edit();
    // The first editor's pointer is not kept, because creating the second one takes the first out
    // of the registry.
    VisualCrossing* second = edit();
    EXPECT_EQ(registry->count(), 1);
    EXPECT_EQ(crossing->crossingPointsEditor(), second);
    // Removing the editor also has to clear the crossing's pointer to it, which would otherwise
    // dangle.
    registry->remove(second);
    EXPECT_EQ(crossing->crossingPointsEditor(), nullptr);
}

} // namespace
