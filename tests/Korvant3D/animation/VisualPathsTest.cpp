// Animation paths edited in the 3D view: handles made from a prototype and moved, points
// appended and discarded, the animation's data after each edit, the registry's replacements
// and removals, and the inheritance of an animation list whose edit changed nothing.
#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/animation/PolycurveEditingState.h"
#include "Korvant3D/animation/VisualAnimationPath.h"
#include "Korvant3D/animation/VisualAnimationPolycurve.h"
#include "Korvant3D/animation/VisualAnimationSpline.h"
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "tests/Korvant3D/model/OwnEngineState.h"
#include "tests/Korvant3D/model/RootBlockText.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Gives each test a root with a station and that station's animation list of kind 0. A test adds
// an animation, opens a path on it with edit(), changes handles or data and compares the stored
// points with the handles and the drawn lines. The live object count taken first and compared last
// catches prototypes, handles and lines that were not deleted.
class VisualPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        liveAtStart = GraphObject::liveObjectCount();
        engine = std::make_unique<OwnEngineState>();
        registry = VisualAttributesList::current();
        root = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        station = stationary(root, "Station");
        animations = station->getAnimationsAttribute(0);
    }
    void TearDown() override {
        // Shown paths are cleared while their objects and lists still exist; the model and then
        // the engine state follow.
        registry->clear();
        root->deleteObject();
        engine.reset();
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }

    // Without an origin the object stands on its own. With an origin and mode 0 it becomes an
    // instance that inherits the origin's animation list until that list is made its own.
    static StationaryObject* stationary(GraphObject* parent, const char* name,
                                        GraphObject* origin = nullptr, int mode = 4) {
        auto* object = GraphObject::create<StationaryObject>(parent, origin, mode);
        object->setName(name);
        return object;
    }
    // An MU animation of the points on the object.
    static void addAnimation(GraphObject& object, const char* name, const PolylinePoints& points) {
        AttrIndexedAnimations* list = object.getAnimationsAttribute(0);
        // The list is made the object's own first, so that the animation is added to this object's
        // value and not to an inherited one.
        list->makeOwn(false);
        list->addAnimation(name, points);
    }
    // Makes the tool that handles are copied from and named after. Creating a path consumes it;
    // when the creation is refused it stays under its parent, and the caller has to delete it.
    PathTool* prototype(GraphObject* under, const char* name = "Anchor_12") {
        PathTool* tool = PathTool::createPathTool(under, nullptr, nullptr);
        tool->setName(name);
        return tool;
    }
    // Opens a path on the station unless another object is given. listKind decides what kind of
    // path is made, but the list handed over is the owner's kind 0 list in either case, so the
    // tests can find the data with pointsOf().
    VisualAttributes* edit(const char* name, int shape = VisualAttributesList::lines,
                           GraphObject* object = nullptr, int listKind = 0) {
        GraphObject* owner = object ? object : station;
        return registry->createAnimationPath(listKind, shape, name, prototype(owner),
                                             VisualAttributesList::muColour,
                                             owner->getAnimationsAttribute(0), false);
    }
    // The animation must exist, since the result is dereferenced unchecked. The reference points
    // into the list, so the tests fetch it again after an edit. The const_cast is needed because
    // the lookup is not const.
    const PolylinePoints& pointsOf(const GraphObject& object, const char* name) const {
        return const_cast<GraphObject&>(object)
            .getAnimationsAttribute(0)
            ->getAnimation(name)
            ->points;
    }
    static DCoordinate3d positionOf(const GraphObject& handle) {
        return static_cast<const Attribute_Coordinate*>(
                   handle.attribute(GraphObject::positionAttribute))
            ->value();
    }
    // Setting the attribute stands in for a drag: the handle's path is told of the change and
    // writes its point.
    static void moveHandle(GraphObject& handle, const DCoordinate3d& to) {
        static_cast<Attribute_Coordinate*>(handle.attribute(GraphObject::positionAttribute))
            ->set(to);
    }
    // The drawn polylines of the line object: the path first, then its drop lines.
    static std::vector<std::vector<DCoordinate3d>> drawnLines(const VisualPath& path) {
        // Walks the graphic depth first, so the lines come out in drawing order, and a strip set
        // with several strips gives several lines. The path must have a line object.
        std::vector<std::vector<DCoordinate3d>> lines;
        const KvGraphic* group = path.lineObject()->getDefaultGraphic();
        // A std::function rather than a plain lambda, because the body calls itself by name for
        // nested groups.
        const std::function<void(const JtNode&)> collect = [&](const JtNode& node) {
            if (node.isA(JtLineStripSet::classType())) {
                const JtPrimitiveList& list = static_cast<const JtLineStripSet&>(node).primitives();
                for (int i = 0; i < list.size(); ++i) {
                    std::vector<DCoordinate3d> line;
                    for (const auto& vertex : list.data(i).vertices)
                        line.push_back({vertex[0], vertex[1], vertex[2]});
                    lines.push_back(line);
                }
            } else if (node.isA(JtGroup::classType())) {
                const auto& children = static_cast<const JtGroup&>(node);
                for (int i = 0; i < children.numChildren(); ++i)
                    collect(*children.child(i));
            }
        };
        collect(*group);
        return lines;
    }

    int liveAtStart = 0;
    std::unique_ptr<OwnEngineState> engine;
    VisualAttributesList* registry = nullptr;
    GraphObject* root = nullptr;
    GraphObject* station = nullptr;
    AttrIndexedAnimations* animations = nullptr;
};

TEST_F(VisualPathsTest, AnAnimationWithoutAnchorsGetsOneAtTheOriginWithItsHandle) {
    addAnimation(*station, "Path", {});
    VisualAttributes* path = edit("Path");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(registry->currentPath(), path);
    EXPECT_EQ(registry->count(), 1);
    // A full anchor row has eight values: position, angle, axis and time. The new one has angle 0
    // about (0, 0, -1) and no time set.
    EXPECT_EQ(pointsOf(*station, "Path"),
              (PolylinePoints{{0, 0, 0, 0, 0, 0, -1.0, VisualAnimationPath::unsetTime}}));
    ASSERT_EQ(path->handleCount(), 1);
    GraphObject* handle = path->handle(0);
    EXPECT_EQ(handle->parent(), station);
    EXPECT_EQ(positionOf(*handle), (DCoordinate3d{0, 0, 0}));
    EXPECT_STREQ(handle->getName(), "Anchor_1");
    ASSERT_NE(path->lineObject(), nullptr);
    EXPECT_STREQ(path->lineObject()->getName(), VisualPath::lineObjectName);
    // Two children at most, and the handle and the line object are both there, so the consumed
    // prototype cannot be a third.
    EXPECT_EQ(path->lineObject()->parent(), station);
    // The prototype went; one point at the ground draws itself and no drop line.
    EXPECT_EQ(station->firstChild()->nextSibling()->nextSibling(), nullptr);
    EXPECT_EQ(drawnLines(*path), (std::vector<std::vector<DCoordinate3d>>{{{0, 0, 0}}}));
}

TEST_F(VisualPathsTest, HandlesAreNamedAfterThePrototypeByTheirOneBasedIndex) {
    // Trailing digits and underscores are cut off before "_" and the index are added, so "a__9_"
    // with index 2 gives "a_2". A missing or empty name falls back to "Pathtool". "7" would be cut
    // to nothing and is therefore kept whole.
    const struct {
        const char* prototype;
        int index;
        const char* name;
    } cases[] = {
        {"Pathtool3", 3, "Pathtool_3"},
        {"Pathtool_7", 3, "Pathtool_3"},
        {"Anchor_12", 1, "Anchor_1"},
        {"", 2, "Pathtool_2"},
        {nullptr, 1, "Pathtool_1"},
        {"7", 4, "7_4"},
        {"a__9_", 2, "a_2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VisualAttributes::handleName(c.prototype, c.index), c.name)
            << (c.prototype ? c.prototype : "(none)");

    addAnimation(*station, "Path", {{0, 0, 0}, {1, 0, 2}, {2, 0, 0}});
    VisualAttributes* path = edit("Path");
    ASSERT_EQ(path->handleCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(path->handle(i)->getName(), "Anchor_" + std::to_string(i + 1));
        // Handle and index have to map both ways, and the handle has to know its path, because an
        // event on a handle arrives without either.
        EXPECT_EQ(path->handleIndex(path->handle(i)), i);
        EXPECT_EQ(dynamic_cast<PathTool*>(path->handle(i))->visualPath(), path);
    }
    EXPECT_EQ(positionOf(*path->handle(1)), (DCoordinate3d{1, 0, 2}));
    // The polyline through the points and one drop line from the raised point.
    const auto lines = drawnLines(*path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<DCoordinate3d>{{0, 0, 0}, {1, 0, 2}, {2, 0, 0}}));
    EXPECT_EQ(lines[1], (std::vector<DCoordinate3d>{{1, 0, 2}, {1, 0, 0}}));
}

TEST_F(VisualPathsTest, ADraggedHandleWritesItsPointAndKeepsTheOtherValues) {
    // Both rows have their own angle, axis and time, so a drag that rewrote the whole row with
    // defaults would show up.
    addAnimation(*station, "Path", {{0, 0, 0, 0.5, 0, 0, 1, 4}, {3, 0, 0, 0, 0, 0, -1, 2}});
    VisualAttributes* path = edit("Path");
    moveHandle(*path->handle(1), {3, 1, 2});
    EXPECT_EQ(pointsOf(*station, "Path"),
              (PolylinePoints{{0, 0, 0, 0.5, 0, 0, 1, 4}, {3, 1, 2, 0, 0, 0, -1, 2}}));
    const auto lines = drawnLines(*path);
    // The moved point is now at height 2 and gains a drop line; before the drag both points lay on
    // the ground and had none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<DCoordinate3d>{{0, 0, 0}, {3, 1, 2}}));
    // The first handle shows the anchor's turn; turning it writes the turn back.
    const auto* turn = static_cast<const Attribute_Rotation*>(
        path->handle(0)->attribute(GraphObject::rotationAttribute));
    EXPECT_EQ(turn->value(), (AxisRotation{{0, 0, 1}, 0.5}));
    // A turn replaces values 3 to 6, angle first and then axis. The position from the earlier drag
    // and the time 2 stay.
    static_cast<Attribute_Rotation*>(path->handle(1)->attribute(GraphObject::rotationAttribute))
        ->set(AxisRotation{{1, 0, 0}, 0.25});
    EXPECT_EQ(pointsOf(*station, "Path")[1], (std::vector<double>{3, 1, 2, 0.25, 1, 0, 0, 2}));
}

TEST_F(VisualPathsTest, HandlesMovedTogetherReachThePathWhenAllHaveMoved) {
    addAnimation(*station, "Path", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    VisualAttributes* path = edit("Path");
    // From here on moved handles are just remembered. The stored points stay as they were until
    // the flush, so the path is not rewritten from a half-moved selection.
    registry->beginDeferredMoves();
    for (int i = 0; i < 3; ++i)
        moveHandle(*path->handle(i), {double(i), 5, 0});
    EXPECT_EQ(pointsOf(*station, "Path"), (PolylinePoints{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    // Writes the pending moves and also ends the deferral, so later moves take effect at once
    // again.
    registry->flushDeferredMoves();
    EXPECT_FALSE(registry->deferringMoves());
    EXPECT_EQ(pointsOf(*station, "Path"), (PolylinePoints{{0, 5, 0}, {1, 5, 0}, {2, 5, 0}}));
    EXPECT_EQ(drawnLines(*path)[0], (std::vector<DCoordinate3d>{{0, 5, 0}, {1, 5, 0}, {2, 5, 0}}));
}

TEST_F(VisualPathsTest, AppendedPointsGetHandlesAndAreDiscardedBackToTheCommittedOnes) {
    addAnimation(*station, "Path", {{0, 0, 0, 0, 0, 0, -1, 1}});
    VisualAttributes* path = edit("Path");
    // The committed index is that of the last point present when editing began. Discarding cuts
    // the list back to it: with index 0, one of three points remains.
    EXPECT_EQ(path->committedLastIndex(), 0);
    path->insertPoint({1, 2, 0});
    path->insertPoint({4, 2, 1});
    ASSERT_EQ(path->handleCount(), 3);
    EXPECT_EQ(positionOf(*path->handle(2)), (DCoordinate3d{4, 2, 1}));
    // An appended point takes the clicked position and default values for the rest, not those of
    // the point before it.
    EXPECT_EQ(pointsOf(*station, "Path")[2],
              (std::vector<double>{4, 2, 1, 0, 0, 0, -1.0, VisualAnimationPath::unsetTime}));
    path->discardAddedPoints();
    EXPECT_EQ(pointsOf(*station, "Path"), (PolylinePoints{{0, 0, 0, 0, 0, 0, -1, 1}}));
    EXPECT_EQ(path->handleCount(), 1);
    // Ending the edit commits what is there.
    path->insertPoint({1, 1, 1});
    // Returns the new committed index, 1 for two points, so the discard that follows finds nothing
    // to take back.
    EXPECT_EQ(path->endEditing(), 1);
    path->discardAddedPoints();
    EXPECT_EQ(pointsOf(*station, "Path").size(), 2u);
}

TEST_F(VisualPathsTest, ADeletedHandleTakesItsPointAndTheLastOneThePath) {
    addAnimation(*station, "Path", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    VisualAttributes* path = edit("Path");
    // Deleting the handle object itself is enough: its path notices and removes the matching
    // point.
    path->handle(1)->deleteObject();
    EXPECT_EQ(pointsOf(*station, "Path"), (PolylinePoints{{0, 0, 0}, {2, 0, 0}}));
    ASSERT_EQ(path->handleCount(), 2);
    // The handle that had index 2 has moved down to 1. Valid indices are now 0 and 1, so 2 and -1
    // are both refused without a change.
    EXPECT_EQ(path->handleIndex(path->handle(1)), 1);
    EXPECT_FALSE(path->removePoint(2));
    EXPECT_FALSE(path->removePoint(-1));
    // Deleted from the back, so the remaining handle still has index 0. With the last point the
    // path leaves the registry, after which its pointer must not be used; the animation itself
    // stays, without points.
    path->handle(1)->deleteObject();
    path->handle(0)->deleteObject();
    EXPECT_EQ(registry->count(), 0);
    EXPECT_EQ(registry->currentPath(), nullptr);
    EXPECT_TRUE(pointsOf(*station, "Path").empty());
}

TEST_F(VisualPathsTest, PathsOfOneObjectAreReplacedByNameAndGoWithTheObject) {
    addAnimation(*station, "First", {{0, 0, 0}});
    addAnimation(*station, "Second", {{1, 0, 0}});
    VisualAttributes* first = edit("First");
    VisualAttributes* second = edit("Second");
    EXPECT_EQ(registry->count(), 2);
    EXPECT_EQ(registry->findFor(station), second);
    // The same animation in other letter case replaces its path.
    VisualAttributes* again = edit("FIRST");
    EXPECT_EQ(registry->count(), 2);
    EXPECT_EQ(registry->at(0), second);
    EXPECT_EQ(registry->at(1), again);
    (void)first;
    // A spline path of the same animation is a path of another kind.
    edit("Second", VisualAttributesList::spline);
    EXPECT_EQ(registry->count(), 3);
    // Takes both line paths of the station in one call and leaves the spline path. The second call
    // finds none of that kind and reports it.
    EXPECT_TRUE(registry->removeFor(station, VisualAnimationPath::muLines));
    EXPECT_EQ(registry->count(), 1);
    EXPECT_FALSE(registry->removeFor(station, VisualAnimationPath::muLines));
    station->deleteObject();
    // The spline path went with its object. The pointer is cleared because the fixture's station
    // no longer exists.
    station = nullptr;
    EXPECT_EQ(registry->count(), 0);
}

TEST_F(VisualPathsTest, AnUnchangedInheritedAnimationIsInheritedAgainWhenEditingEnds) {
    GraphObject* type = stationary(root, "Type");
    addAnimation(*type, "Path", {{0, 0, 0}, {1, 0, 0}});
    GraphObject* instance = stationary(root, "Instance", type, 0);
    AttrIndexedAnimations* list = instance->getAnimationsAttribute(0);
    // A precondition of the test: if the instance owned its list from the start, the return to
    // inheritance below would prove nothing.
    ASSERT_FALSE(list->hasFlag(Attribute::owned));

    VisualAttributes* path = edit("Path", VisualAttributesList::lines, instance);
    // Opening the path takes a list of the instance's own, so that edits cannot reach the type.
    EXPECT_TRUE(list->hasFlag(Attribute::owned));
    // Removing the path ends its edit. The points still equal the inherited ones, so the list is
    // given back and shares the type's value again.
    EXPECT_TRUE(registry->remove(path));
    EXPECT_FALSE(list->hasFlag(Attribute::owned));
    EXPECT_TRUE(list->sharesValueWith(*type->getAnimationsAttribute(0)));
    EXPECT_FALSE(registry->remove(path));

    path = edit("Path", VisualAttributesList::lines, instance);
    // Now there is a real change, so the instance has to keep its own list after the path is
    // removed, and the type's points must stay as they were.
    moveHandle(*path->handle(1), {1, 1, 0});
    registry->removeAllFor(instance);
    EXPECT_TRUE(list->hasFlag(Attribute::owned));
    EXPECT_EQ(pointsOf(*instance, "Path"), (PolylinePoints{{0, 0, 0}, {1, 1, 0}}));
    EXPECT_EQ(pointsOf(*type, "Path"), (PolylinePoints{{0, 0, 0}, {1, 0, 0}}));
}

TEST_F(VisualPathsTest, ASplinePathDrawsTheSampledCurveAndAppendsTimedPoints) {
    addAnimation(*station, "Curve", {{0, 0, 0, 1}, {2, 2, 0, 1}, {4, 0, 0, 1}});
    VisualAttributes* path = edit("Curve", VisualAttributesList::spline);
    ASSERT_NE(dynamic_cast<VisualAnimationSpline*>(path), nullptr);
    EXPECT_EQ(path->kind(), VisualAnimationSpline::muSpline);
    EXPECT_FALSE(path->allowsAxisConstraint());
    // The line holds sampled curve points, more than the three anchors; joining the anchors
    // directly would give exactly three.
    EXPECT_GT(path->linePoints().size(), 3u);
    EXPECT_GT(drawnLines(*path)[0].size(), 3u);
    path->insertPoint({6, 0, 0});
    // Spline rows have four values, position and time, with no turn as in the rows of line paths.
    EXPECT_EQ(pointsOf(*station, "Curve")[3],
              (std::vector<double>{6, 0, 0, VisualAnimationPath::unsetTime}));
    EXPECT_EQ(path->handleCount(), 4);
}

TEST_F(VisualPathsTest, KindsOfListsAndShapesAndTheirRefusals) {
    const struct {
        int list;
        int shape;
        int kind;
    } cases[] = {{0, 0, 2},  {1, 0, 1},  {2, 0, 3},  {0, 2, 9}, {1, 2, 8},  {2, 2, 10},
                 {0, 1, 12}, {1, 1, 11}, {2, 1, 13}, {3, 0, 0}, {-1, 0, 0}, {0, 3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(VisualAttributesList::animationPathKind(c.list, c.shape), c.kind)
            << c.list << "/" << c.shape;
    addAnimation(*station, "Path", {{0, 0, 0}});
    PathTool* kept = prototype(station);
    // An unknown list, an unknown shape and a missing list are refused one after another. The
    // prototype can be passed again each time because a refused call leaves it alone.
    EXPECT_EQ(registry->createAnimationPath(5, 0, "Path", kept, 0, animations, true), nullptr);
    EXPECT_EQ(registry->createAnimationPath(0, 9, "Path", kept, 0, animations, true), nullptr);
    EXPECT_EQ(registry->createAnimationPath(0, 0, "Path", kept, 0, nullptr, true), nullptr);
    EXPECT_EQ(kept->parent(), station);
    EXPECT_EQ(registry->count(), 0);
    // No path took the tool over, so the test deletes it itself.
    kept->deleteObject();
}

TEST_F(VisualPathsTest, SelfAnimationHandlesStandBesideTheAnimatedObject) {
    GraphObject* arm = stationary(station, "Arm");
    addAnimation(*arm, "Swing", {{0, 0, 0}, {0, 0, 1}});
    // List kind 1 makes the animated object the target but puts the handles and the line under its
    // parent, so they stand beside the arm instead of beneath it.
    VisualAttributes* path = edit("Swing", VisualAttributesList::lines, arm, 1);
    EXPECT_EQ(path->kind(), VisualAnimationPath::selfLines);
    EXPECT_EQ(path->getTarget(), arm);
    EXPECT_EQ(path->getHandleParent(), station);
    EXPECT_EQ(path->handle(1)->parent(), station);
    EXPECT_EQ(path->lineObject()->parent(), station);
    std::string text;
    EXPECT_TRUE(path->describe(text));
    EXPECT_EQ(text, "Self Animation \"Swing\"");
    const std::string armPath = arm->getPath();
    // The tooltip counts from one, so handle 1 is "Anchor Point 2". An object that is not a handle
    // of the path gets the number 0.
    EXPECT_EQ(path->handleTooltip(path->handle(1)),
              "Self Animation \"Swing\"\nAnchor Point 2\n" + armPath);
    EXPECT_EQ(path->handleTooltip(station), "Self Animation \"Swing\"\nAnchor Point 0\n" + armPath);
}

TEST_F(VisualPathsTest, AnAnimationChangedElsewhereMovesTheHandles) {
    addAnimation(*station, "Path", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    VisualAttributes* path = edit("Path");
    // Replaces the list's contents from outside, with two points instead of three, so a handle has
    // to go and the others have to move.
    animations->setAnimations({{"Path", {{5, 0, 0}, {6, 0, 0}}}});
    ASSERT_EQ(path->handleCount(), 2);
    EXPECT_EQ(positionOf(*path->handle(0)), (DCoordinate3d{5, 0, 0}));
    EXPECT_EQ(positionOf(*path->handle(1)), (DCoordinate3d{6, 0, 0}));
    // Bringing the handles into line must not count as a drag: the rows keep their three values
    // and nothing is written back into the new data.
    EXPECT_EQ(pointsOf(*station, "Path"), (PolylinePoints{{5, 0, 0}, {6, 0, 0}}));
}

TEST_F(VisualPathsTest, SelectingAHandleMakesItsPathCurrentAndClearKeepsNothingTransient) {
    addAnimation(*station, "First", {{0, 0, 0}});
    addAnimation(*station, "Second", {{1, 0, 0}});
    VisualAttributes* first = edit("First");
    VisualAttributes* second = edit("Second");
    // Creating a path makes it the current one, so the path opened last is current before a
    // selection takes place.
    EXPECT_EQ(registry->currentPath(), second);
    first->handle(0)->select();
    EXPECT_EQ(registry->currentPath(), first);
    // Deselecting a handle of another path leaves the current path alone. Deselecting one of the
    // current path's own clears it.
    second->handle(0)->deselect();
    EXPECT_EQ(registry->currentPath(), first);
    first->handle(0)->deselect();
    EXPECT_EQ(registry->currentPath(), nullptr);
    registry->setCurrentPath(second);
    // Finds the path by one of its handles, and the current path is reset along with it. The
    // station is the parent of the handles but not one of them, so the next attempt is refused.
    EXPECT_TRUE(registry->removeContaining(second->handle(0)));
    EXPECT_EQ(registry->currentPath(), nullptr);
    EXPECT_FALSE(registry->removeContaining(station));
    registry->clear();
    EXPECT_EQ(registry->count(), 0);
}

TEST_F(VisualPathsTest, AModelWrittenWhileAPathIsShownKeepsNoHandles) {
    addAnimation(*station, "Path", {{0, 0, 0}, {1, 0, 1}});
    // Written before the path is opened, as the reference. The animation already has points, so
    // opening it adds no anchor, and a difference can come just from the handles, the line object
    // or rewritten data.
    KeywordTextFile before;
    const std::string unedited = writeRootBlock(before, *root);
    VisualAttributes* path = edit("Path");
    ASSERT_EQ(path->handleCount(), 2);
    ASSERT_NE(path->lineObject(), nullptr);
    KeywordTextFile during;
    const std::string written = writeRootBlock(during, *root);
    // Looks for the tool's class name first, which gives a clear message; the full comparison
    // after it also covers the line object and the points.
    EXPECT_EQ(written.find("PathTool"), std::string::npos) << written;
    EXPECT_EQ(written, unedited);
}

TEST_F(VisualPathsTest, PathsWhoseHandlesStandUnderAnObjectGoWithoutEndingTheirEdit) {
    GraphObject* type = stationary(root, "Type");
    addAnimation(*type, "Path", {{0, 0, 0}});
    GraphObject* instance = stationary(root, "Instance", type, 0);
    edit("Path", VisualAttributesList::lines, instance);
    addAnimation(*station, "Other", {{0, 0, 0}});
    edit("Other");
    // Removes paths by the object their handles stand under, so the station's path stays open.
    registry->removeByLineTarget(instance);
    ASSERT_EQ(registry->count(), 1);
    EXPECT_EQ(registry->at(0)->getTarget(), station);
    // The edit was not ended: the instance keeps the list it took for it.
    EXPECT_TRUE(instance->getAnimationsAttribute(0)->hasFlag(Attribute::owned));
    EXPECT_EQ(instance->firstChild(), nullptr) << "its handles and line went";
}

TEST_F(VisualPathsTest, APolycurveAnimationShowsItsSegmentEndsAndWritesMovesBack) {
    // Empty, it gets the start segment without duration.
    addAnimation(*station, "Empty", {});
    auto* empty =
        dynamic_cast<VisualAnimationPolycurve*>(edit("Empty", VisualAttributesList::polycurve));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->kind(), VisualAnimationPolycurve::muPolycurve);
    // A polycurve row has five values: the four of a segment and a duration. An empty animation
    // therefore gets one segment of zeros with no time set, which stands for the start point.
    EXPECT_EQ(empty->segments(), (std::vector<PolycurveSegment>{{0, 0, 0, 0}}));
    EXPECT_EQ(empty->durations(), (std::vector<double>{VisualAnimationPath::unsetTime}));
    EXPECT_EQ(pointsOf(*station, "Empty"),
              (PolylinePoints{{0, 0, 0, 0, VisualAnimationPath::unsetTime}}));

    // Two straight steps of 2 along x with times.
    addAnimation(*station, "Steps", {{0, 0, 0, 0, -99.99}, {0, 0, 2, 0, 3}, {0, 0, 2, 0, 4}});
    auto* path =
        dynamic_cast<VisualAnimationPolycurve*>(edit("Steps", VisualAttributesList::polycurve));
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->handleCount(), 3);
    EXPECT_EQ(positionOf(*path->handle(2)), (DCoordinate3d{4, 0, 0}));
    // The polycurve tool's click appends the step to the pointer; the last point goes again.
    PolycurveEditingState::current() = PolycurveEditingState{};
    // Returns the index of the new end. From (4, 0, 0) to (6, 0, 0) the segment is again a
    // straight step of length 2.
    EXPECT_EQ(path->appendPoint({6, 0, 0}), 3);
    EXPECT_EQ(path->segments().back(), (PolycurveSegment{0, 0, 2, 0}));
    EXPECT_TRUE(path->removeLastPoint());
    EXPECT_EQ(path->handleCount(), 3);
    // Directions follow from the segments, so a turned handle is not taken over.
    EXPECT_FALSE(path->handleRotated(path->handle(1)));
    // The last end moved sideways: its segment turns and grows, the times stay.
    moveHandle(*path->handle(2), {4, 2, 0});
    // Taken after the move and read before the next edit, so the reference still shows the current
    // rows.
    const PolylinePoints& stored = pointsOf(*station, "Steps");
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2][4], 4);
    std::vector<PolycurveSegment> segments;
    std::vector<double> durations;
    // Splits the rows back into segments and durations and computes the end anew, which shows that
    // the stored data, and not just the handle, leads to y = 2. The tolerance is wide because the
    // segment is fitted to the dragged point.
    segmentsFromAnchors(stored, segments, durations);
    EXPECT_NEAR(PolycurveEditor(&segments, nullptr, 0).pointAt(2).y, 2, 1e-3);
    EXPECT_NEAR(positionOf(*path->handle(2)).y, 2, 1e-3);
    // The start's handle cannot take the start away; the last end's handle takes its segment.
    path->handle(0)->deleteObject();
    EXPECT_EQ(path->handleCount(), 3);
    EXPECT_EQ(pointsOf(*station, "Steps").size(), 3u);
    path->handle(2)->deleteObject();
    EXPECT_EQ(pointsOf(*station, "Steps").size(), 2u);
    EXPECT_EQ(path->handleCount(), 2);
}

} // namespace
