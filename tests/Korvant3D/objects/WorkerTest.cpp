/*
 * Checks the worker in three layers: its own graphic lists, its binding to core objects, and its
 * motion along a walk. A phase and a carrying flag go into selectGraphics, which leaves one set of
 * graphic groups visible on the scene node, and listVisibleGraphicGroups reads that set back.
 * WorkerWalk feeds the same path: place turns a time into a walked length, a position, a heading
 * and a phase. The lists keep just the names for which the node has a group, so the groups must be
 * added before a list is set.
 */
#include "Korvant3D/objects/Worker.h"

#include "Korvant3D/animation/WorkerWalk.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/CoreChildKind.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/GraphObjectCreators.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Store.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/WalkPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Gives each test a fresh parent object with one worker under it.
class WorkerTree : public ::testing::Test {
protected:
    void SetUp() override {
        top = GraphObject::createGraphObject(nullptr, nullptr, 4);
        worker = Worker::createClassFromScratch(top);
    }
    // Just the parent is deleted here; the worker was made under it and gets no delete of its own.
    void TearDown() override { top->deleteObject(); }

    // Groups "Step1" .. "Step3" and "Carry" beside the default group, each with a box.
    void addGroups() {
        // The names matter to the tests: the lists set later must match them letter for letter, or
        // the names drop out.
        for (const char* name : {"Step1", "Step2", "Step3", "Carry"}) {
            KvGraphic* group =
                getOrCreateGraphicGroup(*worker->sceneNode(), JtString::fromUtf8(name));
            group->appendChild(createBoxPrimitive({0.1, 0.1, 0.1}));
        }
    }
    // The cast is unchecked, so index must be that of an attribute holding a string array. Both
    // graphic lists and VisibleGraphics are of that type.
    void setList(int index, const std::vector<std::string>& names) {
        static_cast<AttrStringArray*>(worker->attribute(index))->set(names);
    }
    std::vector<std::string> shown() const {
        return listVisibleGraphicGroups(*worker->sceneNode());
    }

    GraphObject* top = nullptr;
    Worker* worker = nullptr;
};

// The box of edge 0.4 is centred in x and y, from -0.2 to 0.2, but stands on the floor in z, from
// 0 to 0.4. The position of a worker is therefore the middle of its base.
TEST_F(WorkerTree, AClassFromScratchHasNoOriginAndOneBlueBoxOfEdgeFourTenths) {
    EXPECT_EQ(worker->originLink(), nullptr);
    EXPECT_TRUE(worker->isKindOf(MovableObject::myClass));
    KvGraphic* graphic = worker->getDefaultGraphic();
    ASSERT_NE(graphic, nullptr);
    ASSERT_EQ(graphic->numChildren(), 1);
    JtBBox box;
    ASSERT_TRUE(worker->getGraphicsBox(box));
    EXPECT_NEAR(box.min[0], -0.2, 1e-9);
    EXPECT_NEAR(box.max[0], 0.2, 1e-9);
    EXPECT_NEAR(box.min[1], -0.2, 1e-9);
    EXPECT_NEAR(box.min[2], 0, 1e-9);
    EXPECT_NEAR(box.max[2], 0.4, 1e-9);
    EXPECT_EQ(worker->lookupAttributeIndex("GraphicsWhenEmpty"),
              Worker::graphicsWhenEmptyAttribute);
    EXPECT_EQ(worker->lookupAttributeIndex("GraphicsWhenCarrying"),
              Worker::graphicsWhenCarryingAttribute);
}

// The phase times the number of names, cut to a whole number, gives the index: 0.5 * 3 = 1.5 picks
// index 1, "Step2", and 0.99 * 3 = 2.97 picks index 2, "Step3". A list with one name shows that
// name at any phase below 1.
TEST_F(WorkerTree, ThePhasePicksTheStepGraphicAndAnEmptyListShowsTheVisibleGroups) {
    addGroups();
    setList(Worker::graphicsWhenEmptyAttribute, {"Step1", "Step2", "Step3"});
    struct Case {
        double phase;
        bool carrying;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {0.5, false, {"Step2"}},
        {0.0, false, {"Step1"}},
        {0.99, false, {"Step3"}},
    };
    for (const Case& c : cases) {
        worker->selectGraphics(c.phase, c.carrying);
        EXPECT_EQ(shown(), c.shown) << c.phase;
    }
    // No carrying list: the groups of VisibleGraphics.
    const auto* visible = static_cast<const AttrStringArray*>(
        worker->attribute(GraphObject::visibleGraphicsAttribute));
    // Copied before the next selection, so the expectation can't follow a change that
    // selectGraphics might make.
    const std::vector<std::string> visibleGroups = visible->value();
    worker->selectGraphics(0.5, true);
    EXPECT_EQ(shown(), visibleGroups);
    // Once the carrying list has a name, the same call that fell back to the visible groups shows
    // "Carry" instead.
    setList(Worker::graphicsWhenCarryingAttribute, {"Carry"});
    worker->selectGraphics(0.5, true);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Carry"}));
}

// Unknown names are dropped and the known ones kept. When none is left, the list is empty but
// still owned: the setting counts as the worker's own rather than as one never made.
TEST_F(WorkerTree, AListOfNamesTheNodeDoesNotHaveEndsEmptyAndOwn) {
    addGroups();
    setList(Worker::graphicsWhenEmptyAttribute, {"Nope", "Step2", "Gone"});
    EXPECT_EQ(worker->graphicsWhenEmpty(), (std::vector<std::string>{"Step2"}));
    setList(Worker::graphicsWhenEmptyAttribute, {"Nope", "Gone"});
    EXPECT_TRUE(worker->graphicsWhenEmpty().empty());
    EXPECT_TRUE(worker->attribute(Worker::graphicsWhenEmptyAttribute)->hasFlag(Attribute::owned));
}

TEST_F(WorkerTree, NewGraphicSettingsApplyBothListsAgain) {
    addGroups();
    setList(Worker::graphicsWhenEmptyAttribute, {"Step1", "Step2"});
    setList(Worker::graphicsWhenCarryingAttribute, {"Carry"});
    KvObject& node = *worker->sceneNode();
    // Both lists were set while their groups existed, so they name groups that are now gone.
    node.removeChild(findGraphicGroup(node, JtString::fromUtf8("Step2")));
    node.removeChild(findGraphicGroup(node, JtString::fromUtf8("Carry")));
    // Sent by hand in place of a real change of the graphic settings. It makes the worker filter
    // both lists against the groups the node has now: "Step2" goes from the first, and the second
    // is left empty.
    worker->attribute(GraphObject::graphicSettingsAttribute)->notifyAfterChange(nullptr);
    EXPECT_EQ(worker->graphicsWhenEmpty(), (std::vector<std::string>{"Step1"}));
    EXPECT_TRUE(worker->graphicsWhenCarrying().empty());
}

// Creation goes by the text "Worker", so the class has to be registered under exactly that name.
// The core type check must tell a worker from a store, since linking relies on it to pair objects.
TEST_F(WorkerTree, WorkersAreMadeByTheirClassNameAndFitTheCoresWorkers) {
    GraphObject* read = GraphObjectCreators::createByClassName(top, "Worker");
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->isMemberOf(Worker::myClass));
    EXPECT_TRUE(fitsCoreType(*worker, VantrixAPI3D::workerType));
    EXPECT_FALSE(fitsCoreType(*worker, VantrixAPI3D::storeType));
}

// The core's workers and stores in a folder: linking binds the 3D workers and stores of their
// names, and a class of another class named as a core worker becomes a worker.
TEST(CoreWorkersAndStores, LinkingAFolderBindsItsWorkersAndStores) {
    RootObject* root = RootObject::createRoot(true);
    auto* folder = NwObjFolder3D::createFolderObject(root, nullptr, 4);
    folder->setName("Basis");
    // Made without a parent; addIndexedChild then puts it into the folder. The name is set first
    // because the link goes by name.
    Worker* worker = Worker::createClassFromScratch(nullptr);
    worker->setName("Worker");
    folder->addIndexedChild(worker, true);
    Store* store = Store::createStoreObject(nullptr, nullptr, 4);
    store->setName("Store");
    folder->addIndexedChild(store, true);
    // A stationary object whose name will belong to a core worker, so its class doesn't fit and it
    // has to be replaced.
    auto* clerk = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    clerk->setName("Clerk");
    folder->addIndexedChild(clerk, true);

    auto* core = new NwObjFolder("Basis", true);
    auto* coreWorker = new NwWorker(nullptr, NwObj::modeDerive);
    coreWorker->setName("Worker", 4);
    core->adopt(coreWorker, false);
    auto* coreStore = new NW_Store(nullptr, NwObj::modeDerive);
    coreStore->setName("Store", 4);
    core->adopt(coreStore, false);
    auto* coreClerk = new NwWorker(nullptr, NwObj::modeDerive);
    coreClerk->setName("Clerk", 4);
    core->adopt(coreClerk, false);

    // A link rather than the plain pointer: clerk may not be used once the folder is linked, while
    // the link reads null when its object has gone.
    const GenObjLink<GraphObject> stationaryClerk(clerk);
    folder->linkCoreObject(core, true);
    EXPECT_EQ(worker->coreObject(), coreWorker);
    EXPECT_EQ(store->coreObject(), coreStore);
    EXPECT_EQ(stationaryClerk.object(), nullptr);
    // Looked up again by name, because the replacement is a different object from clerk.
    GraphObject* newClerk = folder->findChild("Clerk");
    ASSERT_NE(newClerk, nullptr);
    EXPECT_TRUE(newClerk->isMemberOf(Worker::myClass));
    EXPECT_EQ(newClerk->coreObject(), coreClerk);
    // Taken apart from the leaves up: the children let go of their core objects, then the folder
    // does, then the 3D root is deleted and the core folder is destroyed last. Destroying the core
    // first would leave bound 3D objects pointing at freed ones.
    worker->unbindCoreObject();
    store->unbindCoreObject();
    newClerk->unbindCoreObject();
    folder->unbindCoreObject();
    delete currentRoot;
    core->destroyNow();
}

// A walk of 3 m along x, then 4 m along y, at 1 m/s from time 10.
WalkPath lShapedWalk() {
    WalkPath path;
    // Each point is the length walked so far, then x, y and z. The last one has 3 + 4 = 7 m behind
    // it.
    path.points = {{0, 0, 0, 0}, {3, 3, 0, 0}, {7, 3, 4, 0}};
    return path;
}

// The phase is the part of a step left after whole steps are taken off: 3.25 step lengths give
// 0.25.
TEST(WorkerWalkPhase, StepGraphicsCycleOncePerStepLength) {
    EXPECT_DOUBLE_EQ(WorkerWalk::stepPhase(0), 0);
    EXPECT_NEAR(WorkerWalk::stepPhase(WorkerWalk::stepLength / 2), 0.5, 1e-12);
    EXPECT_NEAR(WorkerWalk::stepPhase(3 * WorkerWalk::stepLength + 0.25 * WorkerWalk::stepLength),
                0.25, 1e-12);
    // Just short of a full step the phase must stay below 1, since 1 * 3 would give index 3 in a
    // list of three names.
    EXPECT_LT(WorkerWalk::stepPhase(WorkerWalk::stepLength - 1e-15), 1.0);
}

TEST_F(WorkerTree, OnAWalkTheWorkerStandsWhereTheTimeHasBroughtItFacingItsWay) {
    addGroups();
    setList(Worker::graphicsWhenEmptyAttribute, {"Step1", "Step2", "Step3"});
    const WalkPath path = lShapedWalk();
    const WorkerWalk walk(path, 10, 1);
    struct Case {
        double time;
        DCoordinate3d position;
        double heading;
    };
    // At 1 m/s from time 10, time 5 is before the start and holds the first point, and 15 is 5 m:
    // 3 along x and 2 along y, now facing y. Time 30 would be 20 m, beyond the 7 m of the path, so
    // the worker stays at the end with its last heading.
    const Case cases[] = {
        {5, {0, 0, 0}, 0},
        {11.5, {1.5, 0, 0}, 0},
        {15, {3, 2, 0}, std::numbers::pi / 2},
        {30, {3, 4, 0}, std::numbers::pi / 2},
    };
    for (const Case& c : cases) {
        walk.place(*worker, c.time, false);
        const Matrix4d matrix = getAnimationTransform(*worker->sceneNode());
        // Row vectors: the translation stands in the last row.
        EXPECT_NEAR(matrix(3, 0), c.position.x, 1e-6) << c.time;
        EXPECT_NEAR(matrix(3, 1), c.position.y, 1e-6) << c.time;
        EXPECT_NEAR(matrix(3, 2), c.position.z, 1e-6) << c.time;
        // With row vectors the first row is where the x axis points, (cos, sin), so atan2 of its
        // second and first entries is the heading.
        EXPECT_NEAR(std::atan2(matrix(0, 1), matrix(0, 0)), c.heading, 1e-9) << c.time;
    }
    // 1.5 m walked: the phase (1.5 mod 1.48176) / 1.48176 picks the first step graphic.
    walk.place(*worker, 11.5, false);
    // The remainder is 0.01824 m, a phase of about 0.012; times three names this is still index 0.
    EXPECT_EQ(shown(), (std::vector<std::string>{"Step1"}));
    // 0.75 m: half a step.
    walk.place(*worker, 10.75, false);
    // 0.75 / 1.48176 is about 0.506, times three 1.52, so index 1.
    EXPECT_EQ(shown(), (std::vector<std::string>{"Step2"}));
}

} // namespace
