// Object files saved and loaded while the model's 3D side runs: the file takes the object's 3D
// part along, and a load brings it back with the objects, into a folder, renamed or merged.
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NewModel.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "platform/ui/HtmlWindow.h"
#include "tests/KorvantCore/startup/ObjectFileFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// The stretch the test gives the station's 3D object: only a 3D part read from the file has it.
constexpr DCoordinate3d stretched{2, 3, 4};

class ObjectFileEngineTest : public ObjectFileTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ObjectFileTest::SetUp());
        target = Palete::createTopLevelFolder("Target", 0);
        facade->doDelayedInitialization();
        liveObjectsAtStart = GraphObject::liveObjectCount();
        installedAtStart = Vantrix3dAPI::installed();
        Vantrix3dAPI::install(facade);
        ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
        GraphObject* station = shown(objectAt(".Lib.Cell.Station"));
        ASSERT_NE(station, nullptr);
        facade->setScale(station, stretched);
    }
    void TearDown() override {
        while (HtmlWindow::closeByTitle("Merge Report")) {
        }
        VantrixAPI::Close3d(false);
        // The model's controllers leave the engine's animation as they go.
        closeModel();
        facade->terminate3D();
        Vantrix3dAPI::install(installedAtStart);
        ObjectFileTest::TearDown();
        EXPECT_EQ(GraphObject::liveObjectCount(), liveObjectsAtStart);
    }

    static GraphObject* shown(NwObj* object) {
        return object ? VantrixAPI::Vantrix()->inqGraphObject(object) : nullptr;
    }
    DCoordinate3d scaleOf(GraphObject* object) const {
        DCoordinate3d scale;
        facade->getScale(object, scale);
        return scale;
    }
    // The 3D object lies in the model's 3D tree, in its location's 3D object.
    static void expectPlacedIn3D(NwObj* object) {
        GraphObject* graphObject = shown(object);
        ASSERT_NE(graphObject, nullptr) << object->getPath().value_or("");
        EXPECT_EQ(graphObject->parent(), shown(object->location()))
            << object->getPath().value_or("");
        EXPECT_STREQ(graphObject->getName(), object->getName());
        EXPECT_EQ(graphObject->coreObject(), object);
    }
    // The station inside the cell came from the file with the cell: it is stretched.
    void expectCellFromTheFile(NwObj* cell) {
        ASSERT_NE(cell, nullptr);
        expectPlacedIn3D(cell);
        NwObj* station = objectAt((cell->getPath().value_or("") + ".Station").c_str());
        ASSERT_NE(station, nullptr);
        expectPlacedIn3D(station);
        EXPECT_EQ(scaleOf(shown(station)), stretched);
    }

    Vantrix3dAPI* facade = GetVantrix3dAPI();
    Vantrix3dAPI* installedAtStart = nullptr;
    int liveObjectsAtStart = 0;
    NwObjFolder* target = nullptr;
    fs::path file = folder / "cell.obj";
};

TEST_F(ObjectFileEngineTest, TheFileTakesThe3DPartAlong) {
    ASSERT_TRUE(ObjectFile::writeObjectFile(*cell, file));
    EXPECT_TRUE(ModelOpen::has3DStorage(file));
    EXPECT_FALSE(fs::exists(folder / "cell.obj.~tmp~"));
}

TEST_F(ObjectFileEngineTest, IntoAFolderTheObjectsComeWithTheir3DObjectsUnderTheNewName) {
    ASSERT_TRUE(ObjectFile::writeObjectFile(*cell, file));
    GraphObject* original = shown(cell);

    ObjectFile::LoadRecord record;
    NwObj* loaded = ObjectFile::loadObjectFile(file, "Copy", target, true, record, nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded, objectAt(".Target.Lib.Copy")) << loaded->getPath().value_or("");
    expectPlacedIn3D(objectAt(".Target.Lib"));
    expectPlacedIn3D(objectAt(".Target.MaterialFlow"));
    expectCellFromTheFile(loaded);
    EXPECT_EQ(currentSpec->pendingLoadedObject, nullptr) << "the load has ended";
    EXPECT_FALSE(record.part3D.isOpen());
    // The model's cell keeps its own.
    EXPECT_EQ(shown(cell), original);
    expectCellFromTheFile(cell);
}

TEST_F(ObjectFileEngineTest, ALoadThatPlacesNothingLeavesThe3DModelAsItWas) {
    ASSERT_TRUE(ObjectFile::writeObjectFile(*cell, file));
    ObjectFile::LoadRecord record;
    ASSERT_NE(ObjectFile::loadObjectFile(file, nullptr, target, true, record, nullptr), nullptr);
    const int live = GraphObject::liveObjectCount();

    // The names are taken now: nothing is placed, nothing of the file's 3D part stays.
    std::string error;
    EXPECT_EQ(ObjectFile::loadObjectFile(file, nullptr, target, true, record, &error), nullptr);
    EXPECT_NE(error.find("already exists"), std::string::npos) << error;
    EXPECT_EQ(currentSpec->pendingLoadedObject, nullptr);
    EXPECT_FALSE(record.part3D.isOpen());
    EXPECT_EQ(GraphObject::liveObjectCount(), live);
}

TEST_F(ObjectFileEngineTest, MergedUnderAFreeNameTheObjectTakesIts3DObjectAlong) {
    ASSERT_TRUE(ObjectFile::writeObjectFile(*cell, file));
    GraphObject* original = shown(cell);

    ObjectFile::LoadRecord record;
    NwObj* loaded = ObjectFile::loadObjectFile(file, nullptr, nullptr, true, record, nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(record.libraryMode);
    // The model has a cell: the loaded one joined the folder under a free name.
    NwObj* renamed = objectAt(".Lib.Cell1");
    ASSERT_NE(renamed, nullptr);
    expectCellFromTheFile(renamed);
    EXPECT_EQ(currentSpec->pendingLoadedObject, nullptr);
    EXPECT_EQ(shown(cell), original);
    expectPlacedIn3D(cell);
}

// The saved folder replaces the model's of its path: its cell takes the place of the model's,
// with the 3D object the file holds.
TEST_F(ObjectFileEngineTest, AFolderThatReplacesTheModelsBringsIts3DObjectsAlong) {
    NwObj* lib = objectAt(".Lib");
    ASSERT_TRUE(ObjectFile::writeObjectFile(*lib, file));

    ObjectFile::LoadRecord record;
    NwObj* loaded = ObjectFile::loadObjectFile(file, nullptr, nullptr, true, record, nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded, objectAt(".Lib"));
    EXPECT_NE(loaded, lib);
    expectPlacedIn3D(loaded);
    NwObj* loadedCell = objectAt(".Lib.Cell");
    EXPECT_NE(loadedCell, cell);
    expectCellFromTheFile(loadedCell);
    EXPECT_EQ(currentSpec->pendingLoadedObject, nullptr);
}

// Asked to, the saved class takes the place of the model's class of its path, with the 3D object
// the file holds.
TEST_F(ObjectFileEngineTest, ASavedClassThatReplacesTheModelsBringsIts3DObjectAlong) {
    ASSERT_TRUE(ObjectFile::writeObjectFile(*cell, file));
    ObjectFile::LoadRecord record;
    record.replaceSaved = true;
    ASSERT_NE(ObjectFile::loadObjectFile(file, nullptr, nullptr, true, record, nullptr), nullptr);
    NwObj* loadedCell = objectAt(".Lib.Cell");
    EXPECT_NE(loadedCell, cell);
    EXPECT_EQ(objectAt(".Lib.Cell1"), nullptr);
    expectCellFromTheFile(loadedCell);
    EXPECT_EQ(currentSpec->pendingLoadedObject, nullptr);
}

// A library that needs 3D brings the 3D view up in a model without it, and comes in with its
// 3D part.
TEST_F(ObjectFileEngineTest, ALibraryThatNeeds3DStartsThe3DViewOfTheModel) {
    auto* lib = static_cast<NwObjFolder*>(objectAt(".Lib"));
    auto info = std::make_unique<LibraryInfo>();
    info->setName("Lib");
    info->setVersion("1.0");
    info->setRequires3D(true);
    lib->setLibraryInfo(std::move(info));
    const fs::path library = folder / "lib.lib";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*lib, library, true));
    ASSERT_TRUE(VantrixAPI::Close3d(false));

    // Quiet, the load asks nothing; else the question goes to the console without boxes, and
    // the load goes on.
    for (const bool quiet : {true, false}) {
        SCOPED_TRACE(quiet ? "quiet" : "asking");
        closeModel();
        ASSERT_TRUE(NewModel::createNewModel(false, false));
        ASSERT_EQ(Vantrix3dAPI::startedForModel(), nullptr);
        console.output.clear();
        ObjectFile::LoadRecord record;
        ASSERT_NE(ObjectFile::loadObjectFile(library, nullptr, nullptr, quiet, record, nullptr),
                  nullptr);
        EXPECT_EQ(console.output.find("The library 'Lib' requires 3D.") != std::string::npos,
                  !quiet)
            << console.output;
        EXPECT_EQ(Vantrix3dAPI::startedForModel(), facade);
        expectPlacedIn3D(objectAt(".Lib"));
        expectCellFromTheFile(objectAt(".Lib.Cell"));
        ASSERT_TRUE(VantrixAPI::Close3d(false));
    }
}

} // namespace
