/*
 * Drives the 3D engine through the Vantrix3dAPI interface and checks the effects on state shared
 * by the whole process, such as currentRoot, currentSpec, the type table, the live object count
 * and the list of views. Core objects (NwObjFolder, Piece) and their 3D objects are separate trees
 * tied by linkCoreObject; inqGraphObject leads from core to 3D, coreObject back. Because the
 * shared state outlives a test, object counts are compared with a number taken earlier, not with
 * zero. A model is taken down in a fixed order: close3D first, then destroyNow on the core model.
 */
#include "Korvant3D/shell/Engine3dFacade.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/ObjectBlockProgress.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/units/Piece.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/jt/JtFactory.h"
#include "tests/Korvant3D/scene/ImportScene.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Start-up goes through the pointer from the loaded library, while the type lookups run in the
// test program, so the expectations hold only if both see one type table. The engine must not be
// running yet: a type left registered by an earlier test in the same process stops this one at its
// first lookup.
TEST(Engine3dFacade, LoadedByNameItStartsAndEndsTheEngine) {
    std::string failure;
    void* library = DynamicLibrary::open(KORVANT_3D_LIBRARY, failure);
    ASSERT_NE(library, nullptr) << failure;
    using Factory = Vantrix3dAPI* (*)();
    // The symbol is looked up by this exact string, so the library has to export it unmangled. The
    // cast gives the bare address its signature, which the compiler cannot check.
    auto factory = reinterpret_cast<Factory>(DynamicLibrary::symbol(library, "GetVantrix3dAPI"));
    ASSERT_NE(factory, nullptr);
    Vantrix3dAPI* facade = factory();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(factory(), facade);

    ASSERT_EQ(JtFactory::findType(KvObject::classTypeID()), nullptr);
    facade->doDelayedInitialization();
    EXPECT_EQ(JtFactory::findType(KvObject::classTypeID()), KvObject::classType());
    facade->doDelayedInitialization(); // a second start-up changes nothing
    // One terminate3D undoes both start-ups: they are not counted against each other.
    facade->terminate3D();
    EXPECT_EQ(JtFactory::findType(KvObject::classTypeID()), nullptr);
    // What the engine does not offer yet answers as no engine would.
    EXPECT_FALSE(facade->hasOpenWindow());
    // The facade's code lives in the library, so the last call through the pointer has to come
    // before this.
    DynamicLibrary::close(library);
}

// Blocks nest. Two blocks give depth 2, so the first step is dropped; one release leaves depth 1
// and the second step is dropped too. The next release reaches 0, the surplus one stays there, and
// the third step brings the count to 1. Dropped steps are not made up later.
TEST(Engine3dFacade, ABlockedProgressBarCountsNoObjectBlocks) {
    Vantrix3dAPI* facade = GetVantrix3dAPI();
    ObjectBlockProgress::start(100);
    facade->blockProgressBar(true);
    facade->blockProgressBar(true);
    ObjectBlockProgress::step();
    facade->blockProgressBar(false);
    ObjectBlockProgress::step();
    EXPECT_EQ(ObjectBlockProgress::count(), 0u);
    facade->blockProgressBar(false);
    facade->blockProgressBar(false); // never below unblocked
    EXPECT_FALSE(ObjectBlockProgress::blocked());
    ObjectBlockProgress::step();
    EXPECT_EQ(ObjectBlockProgress::count(), 1u);
}

TEST(Engine3dFacade, SwitchesRenderingOfTheViewsOffAndOnAndASaveLeavesTheSwitchAsItWas) {
    Vantrix3dAPI* facade = GetVantrix3dAPI();
    facade->disableRenderingIn3DViews();
    EXPECT_FALSE(OptViewList::renderingEnabled());
    {
        // The guard must put back the state it found. If its destructor simply switched rendering
        // on, the check after this block would fail, since rendering was already off before it.
        const OptViewList::RenderingPaused paused;
        EXPECT_FALSE(OptViewList::renderingEnabled());
    }
    EXPECT_FALSE(OptViewList::renderingEnabled());
    // Also leaves rendering on for the tests that follow in this process.
    facade->reenableRenderingIn3DViews();
    EXPECT_TRUE(OptViewList::renderingEnabled());
    {
        const OptViewList::RenderingPaused paused;
        EXPECT_FALSE(OptViewList::renderingEnabled());
    }
    EXPECT_TRUE(OptViewList::renderingEnabled());
}

TEST(Engine3dFacade, ImportsAGraphicFileIntoAnObjectsGroup) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "press.jt";
    writeJtFile(*twoPartAssembly(), file);
    GraphObject* root = GraphObject::createGraphObject(nullptr, nullptr, 4);
    auto* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    Vantrix3dAPI* facade = GetVantrix3dAPI();
    // Kept in a variable because the imports below take a raw pointer into its buffer; c_str() on
    // a temporary would dangle after its statement.
    const std::u16string path = JtString::fromUtf8(file.string()).text();
    EXPECT_EQ(facade->importGraphic(station, "Tool", {0, 0, 1}, path.c_str(), false, false), 1);
    // The station was given no group of this name, so finding it shows that the import made it.
    KvGraphic* tool = findGraphicGroup(*station->sceneNode(), u"Tool");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->numChildren(), 1);
    // A null group name selects the default group. Its count of 1 also shows that the import into
    // "Tool" put nothing here.
    EXPECT_EQ(facade->importGraphic(station, nullptr, {}, path.c_str(), false, false), 1);
    EXPECT_EQ(getDefaultGraphicGroup(*station->sceneNode())->numChildren(), 1);
    // A missing file and a missing target object give the same result, -1, so a caller cannot tell
    // them apart by it.
    EXPECT_EQ(facade->importGraphic(station, nullptr, {}, u"/no/such/file.jt", false, false), -1);
    EXPECT_EQ(facade->importGraphic(nullptr, nullptr, {}, path.c_str(), false, false), -1);
    root->deleteObject();
}

TEST(Engine3dFacade, AModelClosedAndANewOneStartedLeavesNothingOfTheOld) {
    const int liveAtStart = GraphObject::liveObjectCount();
    Vantrix3dAPI* facade = GetVantrix3dAPI();
    facade->doDelayedInitialization();
    NwObjFolder* firstModel = new NwObjFolder("Basis", true);
    // The core child that the 3D folder "Lines" will be matched with; "Stale" below deliberately
    // gets no counterpart.
    firstModel->adopt(new NwObjFolder("Lines", true), false);
    bool layoutFlag = true;

    ASSERT_TRUE(facade->initializeModel(firstModel, layoutFlag));
    SpecInterface* engineState = currentSpec;
    ASSERT_NE(engineState, nullptr);
    auto* root = static_cast<RootObject*>(currentRoot);
    // The static_cast above checks nothing at run time, so the class is confirmed before the
    // pointer is used as a RootObject.
    ASSERT_TRUE(root && root->isMemberOf(RootObject::myClass));
    EXPECT_EQ(root->coreObject(), firstModel);
    EXPECT_EQ(VantrixAPI::Vantrix()->inqGraphObject(firstModel), root);
    auto* lines = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    lines->setName("Lines");
    root->addIndexedChild(lines, true);
    GraphObject::create<StationaryObject>(lines, nullptr, 4);
    GraphObject* stale = GraphObject::create<StationaryObject>(root, nullptr, 4);
    stale->setName("Stale");
    // Initialising again keeps the model's root.
    EXPECT_TRUE(facade->initializeModel(firstModel, layoutFlag));
    EXPECT_EQ(currentRoot, root);

    // Pairs the 3D tree with the core tree: "Lines" is bound to the core folder of that name,
    // although nothing here linked the two, and "Stale", which has no core object to stand for, is
    // removed.
    facade->connect3D();
    EXPECT_EQ(lines->coreObject(), firstModel->findChild("Lines"));
    EXPECT_EQ(root->findChild("Stale"), nullptr);

    facade->close3D();
    EXPECT_EQ(currentRoot, nullptr);
    // The engine state belongs to the engine, not to the model: it survives close3D and is gone
    // after terminate3D.
    EXPECT_EQ(currentSpec, engineState);
    EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    // The core model outlives its 3D root, so its link to that root has to be cleared; otherwise
    // this lookup would return a deleted object. The core folder is still the test's to destroy.
    EXPECT_EQ(VantrixAPI::Vantrix()->inqGraphObject(firstModel), nullptr);
    firstModel->destroyNow();

    // Bears the same name as the first model, so anything kept from that one under its name would
    // show up here, for instance as a child of the new root.
    NwObjFolder* secondModel = new NwObjFolder("Basis", true);
    ASSERT_TRUE(facade->initializeModel(secondModel, layoutFlag));
    EXPECT_EQ(currentSpec, engineState); // one engine state for the process
    ASSERT_NE(currentRoot, nullptr);
    EXPECT_EQ(currentRoot->firstChild(), nullptr);
    EXPECT_EQ(currentRoot->coreObject(), secondModel);
    facade->close3D();
    facade->close3D(); // closing again is harmless
    facade->terminate3D();
    EXPECT_EQ(currentSpec, nullptr);
    EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    secondModel->destroyNow();
}

} // namespace

namespace {

TEST(Engine3dFacade, AUnitsSizeIsMeasuredFromItsObjectsGraphic) {
    Vantrix3dAPI* facade = GetVantrix3dAPI();
    NwObjFolder* core = new NwObjFolder("Entity", true);
    // The nines are markers: a failed measurement has to leave the caller's arrays as they were,
    // which is checked below for the extents.
    std::array<double, 3> extents{9, 9, 9};
    std::array<double, 3> bookingPoints{9, 9, 9};
    EXPECT_FALSE(facade->graphicsMeasures(core, extents, bookingPoints));
    EXPECT_FALSE(facade->graphicsMeasures(nullptr, extents, bookingPoints));

    auto* unit = GraphObject::create<MovableObject>(nullptr, nullptr, 4);
    // Measuring starts from the core object, so it needs this link to reach a graphic; the earlier
    // calls fail without it.
    unit->linkCoreObject(core, false);
    KvGraphic* graphic = getDefaultGraphicGroup(*unit->sceneNode());
    ASSERT_NE(graphic, nullptr);
    // Empties the default group so that the box added later is the sole thing measured. A unit
    // that has a group with nothing in it counts as not measurable.
    graphic->removeAllChildren();
    EXPECT_FALSE(facade->graphicsMeasures(core, extents, bookingPoints));
    EXPECT_EQ(extents, (std::array<double, 3>{9, 9, 9}));

    // These sizes are exact binary fractions, which lets the results be compared with == and no
    // tolerance. The expected booking points, 0.5, 0.5 and 0, are not half the extents, which
    // would be 0.75, 0.25 and 0.125.
    graphic->appendChild(createBoxPrimitive({1.5, 0.5, 0.25}));
    ASSERT_TRUE(facade->graphicsMeasures(core, extents, bookingPoints));
    EXPECT_EQ(extents, (std::array<double, 3>{1.5, 0.5, 0.25}));
    EXPECT_EQ(bookingPoints, (std::array<double, 3>{0.5, 0.5, 0}));
    // The core object is still alive here, so the failure that follows comes from the lost link
    // and not from a missing core object.
    unit->deleteObject();
    EXPECT_FALSE(facade->graphicsMeasures(core, extents, bookingPoints));
    core->destroyNow();
}

} // namespace

namespace {

// A model whose station holds units of a class in the library, as the core makes them in 3D:
// the class's 3D object lies in the library's folder, each unit's is made from it.
class MovableInstancesOfAModel : public ::testing::Test {
protected:
    void SetUp() override {
        facade->doDelayedInitialization();
        // Taken after start-up, because TearDown closes the model but does not terminate the
        // engine; objects made by start-up would otherwise look like leaks.
        liveAtStart = GraphObject::liveObjectCount();
        // Saved ahead of the ASSERT below: GoogleTest runs TearDown even after a fatal failure in
        // SetUp, and it would then write back the fields' initial false values.
        unitAnimationAtStart = Palete::unitAnimation();
        iconAnimationAtStart = Palete::iconAnimation();
        model = new NwObjFolder("Models", true);
        library = new NwObjFolder("MUs", true);
        model->adopt(library, false);
        station = new NwObjFolder("Station", true);
        model->adopt(station, false);
        entity = new Piece(nullptr, NwObj::modeDerive);
        entity->setName("Entity", 4);
        library->adopt(entity, false);
        ASSERT_TRUE(facade->initializeModel(model, layoutFlag));
        // From here the 3D tree is built by hand to mirror the core tree. Each object is linked
        // explicitly, since connect3D is not called in this fixture.
        auto* libraryFolder = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
        libraryFolder->setName("MUs");
        static_cast<NwObjFolder3D*>(currentRoot)->addIndexedChild(libraryFolder, true);
        libraryFolder->linkCoreObject(library, false);
        auto* stationObject = GraphObject::create<StationaryObject>(currentRoot, nullptr, 4);
        stationObject->setName("Station");
        stationObject->linkCoreObject(station, false);
        entityClass = GraphObject::create<MovableObject>(libraryFolder, nullptr, 4);
        entityClass->setName("Entity");
        entityClass->linkCoreObject(entity, false);
        // With unit animation on, new units are placed at their station; the heap test switches it
        // off.
        Palete::setAnimationSwitches(true, false);
    }
    void TearDown() override {
        // The switches are the program's: later tests find them as they were.
        Palete::setAnimationSwitches(unitAnimationAtStart, iconAnimationAtStart);
        // The 3D side goes first, while the core objects it is linked to still exist. The count is
        // checked last, when both trees are gone.
        facade->close3D();
        model->destroyNow();
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }

    // A unit at the station, numbered in its class, and its 3D object.
    MovableObject* newUnit(std::int32_t number) {
        // The core unit must exist and lie in the station before its 3D object is requested.
        auto* unit = new Piece(entity, NwObj::modeDerive);
        station->adopt(unit, false);
        facade->createMovableInstance(nullptr, number, unit, station, entityClass, entityClass, 1);
        // The creating call's outcome is read back through the core unit, so a unit that got no 3D
        // object yields null here.
        return static_cast<MovableObject*>(VantrixAPI::Vantrix()->inqGraphObject(unit));
    }
    // As the core deletes a unit shown in 3D.
    void deleteUnit(MovableObject* object) {
        // Has to be read before the deletion: afterwards the 3D object can no longer be asked. The
        // core unit survives that call and is destroyed separately.
        NwObj* unit = object->coreObject();
        facade->deleteObject(object, true);
        unit->destroyNow();
    }

    // GoogleTest builds a new fixture for each test, so these fields start from the values given
    // here every time.
    Vantrix3dAPI* facade = GetVantrix3dAPI();
    int liveAtStart = 0;
    bool unitAnimationAtStart = false;
    bool iconAnimationAtStart = false;
    bool layoutFlag = true;
    NwObjFolder* model = nullptr;
    NwObjFolder* library = nullptr;
    NwObjFolder* station = nullptr;
    Piece* entity = nullptr;
    MovableObject* entityClass = nullptr;
};

TEST_F(MovableInstancesOfAModel, EachUnitGetsItsNumberedBoundObjectAtItsStation) {
    const int liveBefore = GraphObject::liveObjectCount();
    MovableObject* first = newUnit(1);
    MovableObject* second = newUnit(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GraphObject::liveObjectCount(), liveBefore + 2);
    GraphObject* stationObject = VantrixAPI::Vantrix()->inqGraphObject(station);
    EXPECT_EQ(first->parent(), stationObject);
    EXPECT_EQ(stationObject->lastChild(), second);
    EXPECT_EQ(first->originLink(), entityClass);
    EXPECT_EQ(first->instanceNumber(), 1);
    EXPECT_EQ(second->instanceNumber(), 2);
    EXPECT_EQ(entityClass->instanceTable()->instance(2), second);
    EXPECT_STREQ(second->getName(), "Entity");
    // Both units bear the class's name, so the number after the colon is what tells their paths
    // apart.
    EXPECT_EQ(std::string(second->getPath()), std::string(entityClass->getPath()) + ":2");

    deleteUnit(first);
    EXPECT_EQ(GraphObject::liveObjectCount(), liveBefore + 1);
    // Deleting unit 1 empties its own slot; unit 2 keeps number 2 and is not moved down.
    EXPECT_EQ(entityClass->instanceTable()->instance(1), nullptr);
    EXPECT_EQ(entityClass->instanceTable()->instance(2), second);
    deleteUnit(second);
    EXPECT_EQ(GraphObject::liveObjectCount(), liveBefore);
}

TEST_F(MovableInstancesOfAModel, UnitsNotAnimatedGoToTheHeapMadeOnce) {
    Palete::setAnimationSwitches(false, false);
    MovableObject* first = newUnit(1);
    MovableObject* second = newUnit(2);
    GraphObject* heap = static_cast<NwObjFolder3D*>(currentRoot)->findChild("Heap");
    // Nothing in the fixture creates a heap, so the units' creation did. Both having this same
    // object as parent shows that the second unit reused it.
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(first->parent(), heap);
    EXPECT_EQ(second->parent(), heap);
    // The heap hides its content, so units parked there stay bound to their core objects without
    // being shown.
    EXPECT_FALSE(
        static_cast<const Attribute_Bool*>(heap->attribute(GraphObject::showContentAttribute))
            ->value());
    EXPECT_NE(first->coreObject(), nullptr);
    deleteUnit(first);
    deleteUnit(second);
}

TEST_F(MovableInstancesOfAModel, ADeletedStationHandsItsUnitsOnToWhereTheCoreHasThem) {
    auto* elsewhere = new NwObjFolder("Elsewhere", true);
    model->adopt(elsewhere, false);
    auto* elsewhereObject = GraphObject::create<StationaryObject>(currentRoot, nullptr, 4);
    elsewhereObject->setName("Elsewhere");
    elsewhereObject->linkCoreObject(elsewhere, false);
    MovableObject* unit = newUnit(1);
    NwObj* coreUnit = unit->coreObject();
    // The core has moved the unit on; its 3D object is still at the station.
    station->release(coreUnit);
    elsewhere->adopt(coreUnit, false);
    const int liveBefore = GraphObject::liveObjectCount();
    // The unit's new place follows from where its core object lies now, not from its 3D parent,
    // which is the object being deleted.
    facade->deleteObject(VantrixAPI::Vantrix()->inqGraphObject(station), true);
    // Minus one is the station alone: its unit is moved to another parent, not deleted with it or
    // made anew.
    EXPECT_EQ(GraphObject::liveObjectCount(), liveBefore - 1);
    EXPECT_EQ(unit->parent(), elsewhereObject);
    EXPECT_EQ(VantrixAPI::Vantrix()->inqGraphObject(station), nullptr);
    deleteUnit(unit);
}

TEST_F(MovableInstancesOfAModel, ADeletionAsksTheViewsToRedrawOnlyWhenTold) {
    OptView view(1, currentRoot);
    // The list is given the address of a local variable, so the view has to be taken out again
    // before the test returns.
    OptViewList::add(&view);
    // redrawBefore puts a request on the view ahead of the deletion; stationGoes deletes a station
    // in place of the unit. The two After fields are the view's expected state.
    struct Case {
        const char* what;
        bool redraw;
        bool redrawBefore;
        bool stationGoes;
        bool redrawAfter;
        bool fullRedrawAfter;
    };
    // A unit asks for a plain redraw, a station for a full one as well. A quiet deletion adds no
    // request but does not cancel one already pending, hence the third row: false passed, true
    // expected.
    const Case cases[] = {
        {"a unit, redrawn", true, false, false, true, false},
        {"a unit, quietly", false, false, false, false, false},
        {"a unit, quietly, after a request", false, true, false, true, false},
        {"a station, redrawn", true, false, true, true, true},
        {"a station, quietly", false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Number 1 can be used again in every round because the round before has deleted its unit.
        MovableObject* unit = newUnit(1);
        NwObj* core = unit->coreObject();
        GraphObject* doomed = unit;
        if (c.stationGoes) {
            doomed = GraphObject::create<StationaryObject>(currentRoot, nullptr, 4);
            doomed->setName("Doomed");
        }
        // Cleared after the objects are made, so that requests raised by creating them are not
        // mistaken for the deletion's.
        view.clearRedrawRequests();
        if (c.redrawBefore)
            view.requestRedraw();
        facade->deleteObject(doomed, c.redraw);
        EXPECT_EQ(view.redrawRequested(), c.redrawAfter);
        EXPECT_EQ(view.fullRedrawRequested(), c.fullRedrawAfter);
        // In the station rows the unit is still there. It goes after the checks, as its own
        // deletion asks for a redraw.
        if (c.stationGoes)
            facade->deleteObject(unit, true);
        core->destroyNow();
    }
    OptViewList::remove(&view);
}

TEST_F(MovableInstancesOfAModel, OnlyMovableClassesMakeUnitObjects) {
    const int liveBefore = GraphObject::liveObjectCount();
    GraphObject* stationObject = VantrixAPI::Vantrix()->inqGraphObject(station);
    auto* unit = new Piece(entity, NwObj::modeDerive);
    station->adopt(unit, false);
    // The station's object is a valid 3D object but not a movable one, so it is refused as a class
    // just as null is, and the core unit stays unbound.
    facade->createMovableInstance(nullptr, 1, unit, station, stationObject, stationObject, 1);
    facade->createMovableInstance(nullptr, 1, unit, station, nullptr, nullptr, 1);
    EXPECT_EQ(GraphObject::liveObjectCount(), liveBefore);
    EXPECT_EQ(VantrixAPI::Vantrix()->inqGraphObject(unit), nullptr);
    // Deleting null must be accepted without effect; the test passes by getting through the call.
    facade->deleteObject(nullptr, true);
}

} // namespace
