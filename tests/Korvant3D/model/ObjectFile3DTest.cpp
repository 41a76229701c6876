/*
 * Checks saving 3D objects to compound files and loading them back. The second argument of the
 * save chooses between an object file, which holds the object with its parents and origins, and an
 * export of the one object. Loading an object file leaves a single pending object below the root
 * until it is merged, adopted or dropped, whereas loading a graphics file returns the object
 * directly. Most tests save, build a new tree with startModel and load into that, so pointers into
 * the earlier tree must not be used afterwards. A second fixture loads into a 3D object bound to a
 * core folder.
 */
#include "Korvant3D/model/ObjectFile3D.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/ExportFileKeeper.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/JtSceneStream.h"
#include "Korvant3D/model/ModelStorage3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/AES_Password.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"
#include "platform/storage/CompoundStream.h"
#include "tests/Korvant3D/model/TreeBuilders.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace TreeBuilders;

// A model's 3D tree: a folder "Models" with a machine at its own position and a folder "Line"
// holding a station and a press derived from the machine.
class ObjectFiles : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        GetVantrix3dAPI()->doDelayedInitialization();
        // The engine's state of an earlier test stays; one made here goes with the test.
        if (!currentSpec)
            ownSpec = std::make_unique<SpecInterface>();
        startModel();
    }
    void TearDown() override {
        // The pending object is a child of the root and goes with it, so the pointer is cleared
        // before it would dangle.
        currentSpec->pendingLoadedObject = nullptr;
        // The exchange sets the global to null before the destructor runs, so nothing can reach a
        // half-deleted root through it.
        delete std::exchange(currentRoot, nullptr);
        // Comes last because the lines above still use the engine's state. When that belongs to an
        // earlier test, this pointer is null and the reset does nothing.
        ownSpec.reset();
        BoxesOff::TearDown();
    }

    // Can be called repeatedly within a test. The old tree is deleted and the fields are set to
    // the new objects, so a test that needs an old address has to do without dereferencing it.
    void startModel() {
        delete std::exchange(currentRoot, nullptr);
        RootObject::createRoot(false);
        models = folder3D(currentRoot, "Models");
        line = folder3D(models, "Line");
        machine = stationary3D(models, "Machine", nullptr);
        position(machine)->set({1.5, -2, 3});
        station = stationary3D(line, "Station", nullptr);
        // The press and its origin lie in different branches, so saving the press has to bring in
        // both "Line" and the machine beside it.
        press = stationary3D(line, "Press", machine);
    }
    static Attribute_Coordinate* position(GraphObject* object) {
        return static_cast<Attribute_Coordinate*>(
            object->attribute(GraphObject::positionAttribute));
    }
    // Climbs from the node towards the top. A node can have several parents, so each is tried; a
    // node without parents that is not the top ends the search with false. A node counts as lying
    // in its own scene.
    static bool liesInSceneOf(const JtNode& node, const JtNode& top) {
        if (&node == &top)
            return true;
        for (int i = 0; i < node.numParents(); ++i)
            if (liesInSceneOf(*node.parent(i), top))
                return true;
        return false;
    }
    // Paths from the root start with a dot, as in ".Models.Machine"; paths looked up below the
    // pending object do not, as in "Models.Machine".
    static GraphObject* at(const char* path) { return currentRoot->findByPath(path); }
    static GraphObject* pending() { return currentSpec->pendingLoadedObject; }

    // A compound file with a stream and a storage of other content, and an old 3D part.
    static void createCompoundFile(const fs::path& path) {
        StorageStatus status;
        auto created = CompoundFile::open(path, CompoundFile::Mode::create, status);
        // A failed ASSERT leaves just this helper; the calling test is marked as failed but goes
        // on.
        ASSERT_TRUE(created && created->commit());
    }
    void writeOtherContent(const fs::path& path) {
        createCompoundFile(path);
        writeCompoundStream(path, "ModelInfo", {'V', '=', '1'});
        writeCompoundStream(path, "Icons\\Small", {1, 2, 3, 4});
        // The save has to replace this stream while the two above stay as they are.
        writeCompoundStream(path, ModelStorage3D::streamName, {9, 9, 9});
    }

    std::unique_ptr<SpecInterface> ownSpec;
    // Must stay ahead of the two paths: members are initialized in the order of their declaration,
    // and the paths are built from this folder.
    TempFolder files;
    fs::path objectFile = files / "press.tolvobj";
    fs::path exportFile = files / "machine.s3d";
    GraphObject* models = nullptr;
    GraphObject* line = nullptr;
    GraphObject* machine = nullptr;
    GraphObject* station = nullptr;
    GraphObject* press = nullptr;
};

TEST_F(ObjectFiles, AnObjectsFileMarksWhatTheObjectNeedsAndNothingElse) {
    ASSERT_TRUE(ObjectFile3D::saveObject3D(objectFile, false, press));
    EXPECT_TRUE(press->hasFlag(GraphObject::createdWithObject));
    EXPECT_TRUE(line->hasFlag(GraphObject::createdWithObject));
    EXPECT_TRUE(models->hasFlag(GraphObject::createdWithObject));
    EXPECT_TRUE(machine->hasFlag(GraphObject::createdWithObject)) << "the press's origin";
    // The station shares the folder "Line" with the press, yet a parent being needed does not
    // bring in its other children.
    EXPECT_FALSE(station->hasFlag(GraphObject::createdWithObject));
    // The model is as it was.
    EXPECT_EQ(at(".Models.Line.Press"), press);
    EXPECT_EQ(press->getOrigin(), machine);

    startModel();
    // Counted instead of assumed, so it does not matter what else the root holds at its top level
    // besides "Models".
    const int topLevel = [] {
        int count = 0;
        for (GraphObject* c = currentRoot->firstChild(); c; c = c->nextSibling())
            ++count;
        return count;
    }();
    ASSERT_TRUE(ObjectFile3D::loadObject3D(objectFile));
    ASSERT_NE(pending(), nullptr);
    EXPECT_EQ(pending()->parent(), currentRoot);
    // The same path now exists twice, in the new model and in the loaded object, so the search
    // starts at the pending object.
    GraphObject* loadedPress = pending()->findByPath("Models.Line.Press");
    GraphObject* loadedMachine = pending()->findByPath("Models.Machine");
    ASSERT_NE(loadedPress, nullptr);
    ASSERT_NE(loadedMachine, nullptr);
    EXPECT_EQ(pending()->findByPath("Models.Line.Station"), nullptr);
    EXPECT_EQ(loadedPress->getOrigin(), loadedMachine) << "the origin the file holds comes first";
    EXPECT_EQ(position(loadedMachine)->value().x, 1.5);
    EXPECT_EQ(position(loadedMachine)->value().z, 3);
    int afterLoad = 0;
    for (GraphObject* c = currentRoot->firstChild(); c; c = c->nextSibling())
        ++afterLoad;
    // The load adds one child to the root, the pending object, and spreads nothing else over the
    // top level.
    EXPECT_EQ(afterLoad, topLevel + 1);
}

TEST_F(ObjectFiles, AClassLibraryTheObjectNeedsIsMarkedWithAllItHolds) {
    struct Case {
        const char* name;
        bool library;
    };
    for (const Case c : {Case{"library", true}, Case{"plain folder", false}}) {
        SCOPED_TRACE(c.name);
        startModel();
        auto* coreFolder = new NwObjFolder("Lib", true);
        // The library info is the one difference between the two cases: the core folder's name and
        // the 3D objects are the same.
        if (c.library)
            coreFolder->setLibraryInfo(std::make_unique<LibraryInfo>());
        GraphObject* lib = folder3D(models, "Lib");
        lib->linkCoreObject(coreFolder, false);
        GraphObject* libClass = stationary3D(lib, "Drill", nullptr);
        GraphObject* unused = stationary3D(lib, "Saw", nullptr);
        GraphObject* drill = stationary3D(line, "Drill", libClass);
        // Objects are made marked; the save marks afresh.
        ASSERT_TRUE(ObjectFile3D::saveObject3D(objectFile, false, drill));
        EXPECT_TRUE(libClass->hasFlag(GraphObject::createdWithObject)) << "the origin";
        EXPECT_TRUE(lib->hasFlag(GraphObject::createdWithObject)) << "a parent of the origin";
        // Nothing derives from the saw. In a library it is marked all the same, in a plain folder
        // it is left out.
        EXPECT_EQ(unused->hasFlag(GraphObject::createdWithObject), c.library);
        // The drill goes with its class.
        lib->deleteObject();
        // The 3D folder linked to it has just been deleted, so no link is left when the core
        // folder goes.
        coreFolder->destroyNow();
    }
}

TEST_F(ObjectFiles, FinishingALoadWithoutKeepingDropsTheLoadedObjectAndMergesNothing) {
    ASSERT_TRUE(ObjectFile3D::saveObject3D(objectFile, false, press));
    startModel();
    // The whole tree is written as text before the load, so the comparison after it reveals any
    // change and not just a missing or extra object.
    const std::string before =
        KeywordTextFile().write([](ObjFileWriter& writer) { currentRoot->writeToStream(writer); });
    ASSERT_TRUE(ObjectFile3D::loadObject3D(objectFile));
    ASSERT_NE(pending(), nullptr);
    ObjectFile3D::finishObjectLoad3D(false);
    EXPECT_EQ(pending(), nullptr);
    EXPECT_EQ(
        KeywordTextFile().write([](ObjFileWriter& writer) { currentRoot->writeToStream(writer); }),
        before);
    // Nothing is pending any more: the merge steps do nothing.
    ObjectFile3D::mergeLoadedObject3D(".Models.Machine", ".Models.Copy", false, false);
    EXPECT_EQ(at(".Models.Copy"), nullptr);
}

TEST_F(ObjectFiles, KeepingTheLoadedObjectsReplacesTheModelsObjectsAtTheirPaths) {
    // Set before the save, so that the loaded machine with x 7 can be told from the one of the new
    // model with x 1.5.
    position(machine)->set({7, 8, 9});
    ASSERT_TRUE(ObjectFile3D::saveObject3D(objectFile, false, machine));
    startModel();
    // This press derives from the new model's machine, the very object about to be replaced.
    GraphObject* heir = press;
    ASSERT_TRUE(ObjectFile3D::loadObject3D(objectFile));
    GraphObject* loaded = pending()->findByPath("Models.Machine");
    ASSERT_NE(loaded, nullptr);
    ObjectFile3D::finishObjectLoad3D(true);
    EXPECT_EQ(pending(), nullptr);
    // The loaded object itself takes the place, not a copy of it. The machine field still points
    // to the replaced object, so the checks keep to the loaded one and the heir.
    EXPECT_EQ(at(".Models.Machine"), loaded);
    EXPECT_EQ(position(loaded)->value().x, 7);
    EXPECT_EQ(heir->getOrigin(), loaded) << "the heirs of the replaced object derive from it";
    EXPECT_EQ(at(".Models.Line.Press"), heir);
}

TEST_F(ObjectFiles, MergingMovesOrReplacesTheLoadedObject) {
    // With replace off, the loaded object moves to a free path. With it on, takeLoaded decides
    // which of the two objects survives at the destination.
    struct Case {
        const char* name;
        const char* destination;
        bool replace;
        bool takeLoaded;
        bool loadedAtDestination; // else the model's object stays there
        double xAtDestination;
    };
    // An x of 7 at the destination means the loaded machine stands there, 1.5 the model's own. In
    // the last case the loaded one is given up.
    const Case cases[] = {
        {"moved beside", ".Models.Machine2", false, false, true, 7},
        {"replacing", ".Models.Machine", true, true, true, 7},
        {"kept", ".Models.Machine", true, false, false, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startModel();
        position(machine)->set({7, 8, 9});
        ASSERT_TRUE(ObjectFile3D::saveObject3D(objectFile, false, machine));
        // The second fresh tree brings back a machine at x 1.5; without it both machines would be
        // at 7 and the position would prove nothing.
        startModel();
        ASSERT_TRUE(ObjectFile3D::loadObject3D(objectFile));
        GraphObject* loaded = pending()->findByPath("Models.Machine");
        ASSERT_NE(loaded, nullptr);
        // Kept for comparing addresses, because the merge may replace this object.
        GraphObject* original = machine;
        ObjectFile3D::mergeLoadedObject3D(".Models.Machine", c.destination, c.replace,
                                          c.takeLoaded);
        GraphObject* there = at(c.destination);
        ASSERT_NE(there, nullptr);
        EXPECT_EQ(there == loaded, c.loadedAtDestination);
        EXPECT_EQ(position(there)->value().x, c.xAtDestination);
        // The press follows whatever stands at the destination after a replacement. Moved beside,
        // the loaded machine leaves the press with its old origin.
        EXPECT_EQ(press->getOrigin(), c.replace ? there : original);
        // Moved out or deleted, the loaded machine has left the loaded object.
        EXPECT_EQ(pending()->findByPath("Models.Machine"), nullptr);
        // Drops what is left of the loaded object. A machine merged before has a new parent by
        // then and must survive this.
        ObjectFile3D::finishObjectLoad3D(false);
        EXPECT_EQ(at(c.destination), there);
    }
}

TEST_F(ObjectFiles, ALoadedObjectIsRenamedThroughItsPathBelowTheLoadedObject) {
    ASSERT_TRUE(ObjectFile3D::saveObject3D(objectFile, false, press));
    startModel();
    ASSERT_TRUE(ObjectFile3D::loadObject3D(objectFile));
    // The path starts with a dot as if from the root, and the model has a press at that very path,
    // but it is resolved below the pending object.
    ObjectFile3D::renameLoadedObject3D(".Models.Line.Press", "Stamp");
    EXPECT_NE(pending()->findByPath("Models.Line.Stamp"), nullptr);
    EXPECT_EQ(pending()->findByPath("Models.Line.Press"), nullptr);
}

TEST_F(ObjectFiles, AdoptingMergesTheLoadedFoldersByName) {
    ASSERT_TRUE(ObjectFile3D::saveObject3D(objectFile, false, press));
    startModel();
    // With the station and the press gone, the name "Press" is free in the model, while "Line" and
    // "Machine" are still in use, which gives the three outcomes checked below.
    station->deleteObject();
    press->deleteObject();
    // The core's model as the core loaded the file into it: the press joined the line.
    auto* coreRoot = new NwObjFolder("Basis", true);
    auto* coreModels = new NwObjFolder("Models", true);
    auto* coreLine = new NwObjFolder("Line", true);
    ASSERT_TRUE(coreRoot->adopt(coreModels, false));
    ASSERT_TRUE(coreModels->adopt(coreLine, false));
    ASSERT_TRUE(coreModels->adopt(coreMethod("Machine"), false));
    ASSERT_TRUE(coreLine->adopt(coreMethod("Press"), false));
    currentRoot->linkCoreObject(coreRoot, true);
    ASSERT_TRUE(ObjectFile3D::loadObject3D(objectFile));
    GraphObject* loadedPress = pending()->findByPath("Models.Line.Press");
    ASSERT_NE(loadedPress, nullptr);
    ObjectFile3D::adoptLoadedObjects3D();
    EXPECT_EQ(at(".Models.Line.Press"), loadedPress) << "a name not in use is adopted";
    EXPECT_EQ(at(".Models.Line"), line) << "folders merge into those of their names";
    EXPECT_EQ(at(".Models.Machine"), machine) << "an object of a name in use stays";
    // The loaded machine goes with the rest of the file; the press it gave its class to stays,
    // derived from the model's machine of that path.
    ObjectFile3D::finishObjectLoad3D(false);
    EXPECT_EQ(at(".Models.Line.Press"), loadedPress);
    // Before this the press derived from the loaded machine. When that goes, the press is handed
    // to the model's machine and not left without an origin.
    EXPECT_EQ(loadedPress->getOrigin(), machine);
    // The 3D tree goes before the core objects it is bound to. The global is null afterwards, so
    // the delete in TearDown does nothing.
    delete std::exchange(currentRoot, nullptr);
    coreRoot->destroyNow();
}

TEST_F(ObjectFiles, AFileWithoutAThreeDPartLoadsNothing) {
    createCompoundFile(objectFile);
    writeCompoundStream(objectFile, "ModelInfo", {'V'});
    // Compared at the end to show that a failed load leaves no half-built objects behind.
    const int live = GraphObject::liveObjectCount();
    GraphObject* root = currentRoot;
    EXPECT_FALSE(ObjectFile3D::loadObject3D(objectFile));
    EXPECT_EQ(ObjectFile3D::loadGraphicsFile3D(objectFile, true), nullptr);
    EXPECT_FALSE(ObjectFile3D::loadObject3D(files / "missing.tolvobj"));
    EXPECT_EQ(currentRoot, root);
    EXPECT_EQ(pending(), nullptr);
    EXPECT_EQ(GraphObject::liveObjectCount(), live);
}

TEST_F(ObjectFiles, AnExportKeepsTheFilesOtherContentAndThePreviousFileBesideIt) {
    writeOtherContent(exportFile);
    const std::vector<std::uint8_t> previous = readFileBytes(exportFile);
    // An older backup is already there. It has to give way to the file as it was just before this
    // export.
    writeFileBytes(ExportFileKeeper::backupPath(exportFile), {1});
    position(press)->set({4, 5, 6});

    ASSERT_TRUE(ObjectFile3D::saveObject3D(exportFile, true, press));
    EXPECT_EQ(readFileBytes(ExportFileKeeper::backupPath(exportFile)), previous);
    EXPECT_EQ(readCompoundStream(exportFile, "ModelInfo"),
              (std::vector<std::uint8_t>{'V', '=', '1'}));
    EXPECT_EQ(readCompoundStream(exportFile, "Icons\\Small"),
              (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_FALSE(readCompoundStream(exportFile, JtSceneStream::streamName).empty());

    // The export holds the press alone, its origin outside the copy dropped.
    startModel();
    // The object comes back as the result and is already a child of the root; there is no pending
    // step as with an object file.
    GraphObject* loaded = ObjectFile3D::loadGraphicsFile3D(exportFile, true);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->parent(), currentRoot);
    EXPECT_TRUE(liesInSceneOf(*loaded->sceneNode(), *currentRoot->sceneNode()))
        << "its node went with it into the model's scene";
    EXPECT_STREQ(loaded->getName(), "Press");
    EXPECT_EQ(loaded->getOrigin(), nullptr);
    EXPECT_EQ(position(loaded)->value().x, 4);
    EXPECT_EQ(position(loaded)->value().z, 6);

    // Exported again, it is the same text.
    const fs::path again = files / "again.s3d";
    // Saving what was just loaded and comparing the streams shows that the round trip loses
    // nothing the file holds.
    ASSERT_TRUE(ObjectFile3D::saveObject3D(again, true, loaded));
    EXPECT_EQ(readCompoundStream(again, ModelStorage3D::streamName),
              readCompoundStream(exportFile, ModelStorage3D::streamName));
    EXPECT_FALSE(fs::exists(ExportFileKeeper::backupPath(again))) << "no previous file to keep";
}

TEST_F(ObjectFiles, AnExportThatCannotKeepThePreviousFileFailsAndLeavesItAsItWas) {
    writeOtherContent(exportFile);
    const std::vector<std::uint8_t> previous = readFileBytes(exportFile);
    // A folder that is not empty stands where the previous file would go.
    const fs::path blocked = ExportFileKeeper::backupPath(exportFile);
    fs::create_directory(blocked);
    writeFileBytes(blocked / "inside", {1});
    // The save has to report the failure, and nothing of the new export may show in the file.
    EXPECT_FALSE(ObjectFile3D::saveObject3D(exportFile, true, machine));
    EXPECT_EQ(readFileBytes(exportFile), previous);
}

TEST_F(ObjectFiles, AGraphicsFileOfAFolderOrOfSeveralObjectsGivesNoObject) {
    // An object file holds the copy of the root, a folder; an export of a folder too.
    ASSERT_TRUE(ObjectFile3D::saveObject3D(objectFile, false, press));
    ASSERT_TRUE(ObjectFile3D::saveObject3D(exportFile, true, models));
    for (const fs::path& path : {objectFile, exportFile}) {
        SCOPED_TRACE(path.filename().string());
        // Counted anew for each file. The load has to read objects to find that they do not
        // qualify, so the equal count afterwards shows they were discarded.
        const int live = GraphObject::liveObjectCount();
        EXPECT_EQ(ObjectFile3D::loadGraphicsFile3D(path, true), nullptr);
        EXPECT_EQ(GraphObject::liveObjectCount(), live);
    }
}

// A library's basic object loaded into the 3D object of a core folder.
class BasicObjects : public ObjectFiles {
protected:
    void SetUp() override {
        ObjectFiles::SetUp();
        target = NwObjFolder3D::createFolderObject(currentRoot, nullptr, 4);
        target->setName("Target");
        target->linkCoreObject(coreTarget, false);
    }
    void TearDown() override {
        // The base deletes the model first, because its objects are bound to the two core objects
        // destroyed after it.
        ObjectFiles::TearDown();
        coreTarget->destroyNow();
        coreObject->destroyNow();
    }

    // Made before SetUp runs, which links the first of them. The tests that pass the second one on
    // leave destroying it to TearDown.
    NwObjFolder* coreTarget = new NwObjFolder("Target", true);
    NwObjFolder* coreObject = new NwObjFolder("Basic", true);
    GraphObject* target = nullptr;
};

TEST_F(BasicObjects, TheFilesSingleObjectIsLoadedIntoTheTargetNamedAndBound) {
    position(machine)->set({2, 4, 6});
    ASSERT_TRUE(ObjectFile3D::saveObject3D(exportFile, true, machine));
    ASSERT_TRUE(ObjectFile3D::loadBasicObject3D(exportFile, coreObject, coreTarget, "Basic"));
    // The object was saved as "Machine" and is found under the name given to the load.
    GraphObject* loaded = target->findByPath("Basic");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->parent(), target);
    EXPECT_EQ(position(loaded)->value().y, 4);
    EXPECT_EQ(loaded->coreObject(), coreObject);
    // The link has to work both ways: from the 3D object to the core object, and from the core
    // object back to its 3D object.
    EXPECT_EQ(VantrixAPI::Vantrix()->inqGraphObject(coreObject), loaded);
    EXPECT_EQ(target->coreObject(), coreTarget);
}

TEST_F(BasicObjects, WithSeveralObjectsInTheFileTheTargetCountsAsTheLoadedObject) {
    GraphObject* spare = folder3D(currentRoot, "Spare");
    stationary3D(spare, "Crane", nullptr);
    // Saves the whole model instead of one object, so the file holds several objects at its top
    // level.
    ASSERT_TRUE(ModelStorage3D::saveModel3D(exportFile, AES_Password()));
    ASSERT_TRUE(ObjectFile3D::loadBasicObject3D(exportFile, coreObject, coreTarget, "Loaded"));
    // No single object can take the name, so it goes to the target, whose own core link stays. The
    // object passed for binding therefore ends up with no 3D object.
    EXPECT_STREQ(target->getName(), "Loaded");
    EXPECT_EQ(target->coreObject(), coreTarget);
    EXPECT_NE(target->findByPath("Models.Line.Press"), nullptr);
    EXPECT_NE(target->findByPath("Spare.Crane"), nullptr);
    EXPECT_EQ(VantrixAPI::Vantrix()->inqGraphObject(coreObject), nullptr);
}

TEST_F(BasicObjects, ATargetWithoutThreeDObjectOrAnUnreadableFileLoadsNothing) {
    ASSERT_TRUE(ObjectFile3D::saveObject3D(exportFile, true, machine));
    NwObjFolder* unbound = new NwObjFolder("Unbound", true);
    const int live = GraphObject::liveObjectCount();
    // This core folder has no 3D object, so a readable file still has nowhere to go. The next call
    // turns it round: a valid target and a file that does not exist.
    EXPECT_FALSE(ObjectFile3D::loadBasicObject3D(exportFile, coreObject, unbound, nullptr));
    EXPECT_FALSE(
        ObjectFile3D::loadBasicObject3D(files / "none.s3d", coreObject, coreTarget, nullptr));
    EXPECT_EQ(GraphObject::liveObjectCount(), live);
    EXPECT_EQ(target->firstChild(), nullptr);
    // The fixture does not know this folder, so the test destroys it itself.
    unbound->destroyNow();
}

} // namespace
