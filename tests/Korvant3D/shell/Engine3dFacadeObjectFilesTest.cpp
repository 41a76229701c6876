#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/ModelStorage3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Robot.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/Korvant3D/shell/EngineModelFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace {

class ObjectFilesOfTheFacade : public EngineModelTest {
protected:
    void SetUp() override {
        EngineModelTest::SetUp();
        ASSERT_TRUE(startEngine());
    }
    void TearDown() override {
        if (currentSpec && currentSpec->pendingLoadedObject) {
            currentSpec->pendingLoadedObject->deleteObject();
            currentSpec->pendingLoadedObject = nullptr;
        }
        EngineModelTest::TearDown();
    }

    // The engine last opened a 3D text of the version.
    void openTextOfVersion(const std::string& version) {
        const auto path = files / (version + ".tolv");
        ObjFileWriter writer(ModelStorage3D::magic);
        writer.setVersionText(version);
        writer.setCommonVersion({1, 6, 0, 0});
        ASSERT_TRUE(writer.open(path, ModelStorage3D::streamName));
        writer.writeKeyword("EndOfModel");
        ASSERT_TRUE(writer.close());
        ObjFileReader reader(ModelStorage3D::magic);
        ASSERT_EQ(ModelStorage3D::open3DStream(reader, path), ModelStorage3D::readable);
    }
    // A robot whose carried units sit turned by 90 degrees about y, with one MU path of a framed
    // point and one of plain points.
    Robot* robotWithPaths(GraphObject* parent = currentRoot) {
        auto* robot = GraphObject::create<Robot>(parent, nullptr, 4);
        static_cast<Attribute_Int*>(robot->attribute(GraphObject::muSideToAttachAttribute))->set(5);
        pathsOf(robot)->setAnimations(
            {{"Pick", {{1, 0, 0, 0, 0, 0, -1, 2.5}}}, {"Plain", {{4, 5, 6}}}});
        return robot;
    }
    static AttrIndexedAnimations* pathsOf(GraphObject* object) {
        return static_cast<AttrIndexedAnimations*>(
            object->attribute(GraphObject::muAniPathsAttribute));
    }

    TempFolder files;
};

TEST_F(ObjectFilesOfTheFacade, OldDataTakesTheArmFramedPathsIntoTheObjectsOwnFrame) {
    for (const char* version : {"1.6.14.2", "1.7.0.0"}) {
        SCOPED_TRACE(version);
        openTextOfVersion(version);
        Robot* robot = robotWithPaths();
        const std::vector<NamedPointList> before = pathsOf(robot)->value();
        facade->doObjectLoadPostProcessing(robot);
        EXPECT_EQ(pathsOf(robot)->value(), before);
        robot->deleteObject();
    }

    openTextOfVersion("1.6.14.1");
    Robot* robot = robotWithPaths();
    facade->doObjectLoadPostProcessing(robot);
    const std::vector<NamedPointList>& paths = pathsOf(robot)->value();
    ASSERT_EQ(paths.size(), 2u);
    const std::vector<double>& point = paths[0].points.at(0);
    ASSERT_EQ(point.size(), 8u);
    // The place stays; the frame takes the arm's turn back: 90 degrees the other way about y.
    EXPECT_NEAR(point[0], 1, 1e-9);
    EXPECT_NEAR(point[1], 0, 1e-9);
    EXPECT_NEAR(point[2], 0, 1e-9);
    EXPECT_NEAR(point[4], 0, 1e-9);
    EXPECT_NEAR(point[6], 0, 1e-9);
    EXPECT_NEAR(point[5] * point[3], -std::numbers::pi / 2, 1e-9);
    EXPECT_EQ(point[7], 2.5);
    EXPECT_EQ(paths[1].points, (std::vector<std::vector<double>>{{4, 5, 6}}));
    robot->deleteObject();
}

TEST_F(ObjectFilesOfTheFacade, AnOldModelConvertsItsClassesAndFreeObjectsButNotTheHeap) {
    auto* root3D = static_cast<NwObjFolder3D*>(currentRoot);
    auto* models = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    models->setName("Models");
    root3D->addIndexedChild(models, true);
    Robot* inFolder = robotWithPaths(models);
    Robot* heap = robotWithPaths();
    heap->setName(NwObjFolder3D::heapFolderName);
    Robot* loose = robotWithPaths();
    const std::vector<NamedPointList> stored = pathsOf(loose)->value();
    openTextOfVersion("1.6.14.1");
    ModelStorage3D::takeMUPathsIntoOwnFrames(*root3D);
    EXPECT_NE(pathsOf(loose)->value(), stored);
    EXPECT_NE(pathsOf(inFolder)->value(), stored);
    EXPECT_EQ(pathsOf(heap)->value(), stored);
    for (Robot* robot : {inFolder, heap, loose})
        robot->deleteObject();
    models->deleteObject();
}

TEST_F(ObjectFilesOfTheFacade, TheLoadedLibraryFolderIsBoundByTheFirstPathThatNamesAFolder) {
    NwObjFolder* library = folder(root, "Lib");
    TestObject* machine = object(library, "Machine");
    TestObject* namesake = object(library, "Lib");
    auto* loaded = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    currentSpec->pendingLoadedObject = loaded;
    auto* single = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    single->setName("Single");
    loaded->addIndexedChild(single, true);
    auto* stored = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    stored->setName("OldLib");
    loaded->addIndexedChild(stored, true);
    GraphObject* machine3D = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    machine3D->setName("Machine");
    stored->addIndexedChild(machine3D, true);
    GraphObject* class3D = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    class3D->setName("OldLib");
    stored->addIndexedChild(class3D, true);

    // A path that names nothing and one that names no folder are passed over; names compare
    // without regard to case.
    facade->link2D3DObjectInMergeFolder(library, {".Gone", ".Single", ".oldlib", ".Other"});
    EXPECT_STREQ(stored->getName(), "Lib");
    EXPECT_STREQ(class3D->getName(), "Lib");
    EXPECT_EQ(stored->coreObject(), library);
    EXPECT_EQ(machine3D->coreObject(), machine);
    EXPECT_EQ(class3D->coreObject(), namesake);
    EXPECT_EQ(single->coreObject(), nullptr);
    EXPECT_EQ(stored->findChild("Lib"), class3D);
}

// Each read object takes the loaded object of its name, letter case aside, with what that holds;
// of two objects of one name the first in the list keeps it.
TEST_F(ObjectFilesOfTheFacade, TheReadObjectsAreBoundToTheLoadedObjectsOfTheirNames) {
    NwObjFolder* library = folder(root, "Lib");
    TestObject* machine = object(library, "Machine");
    TestObject* twin = object(root, "Twin");
    TestObject* otherTwin = object(library, "twin");
    TestObject* stray = object(root, "Stray");
    auto* loaded = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    currentSpec->pendingLoadedObject = loaded;
    auto* library3D = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
    library3D->setName("LIB");
    loaded->addIndexedChild(library3D, true);
    GraphObject* machine3D = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    machine3D->setName("Machine");
    library3D->addIndexedChild(machine3D, true);
    auto* twin3D = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    twin3D->setName("Twin");
    loaded->addIndexedChild(twin3D, true);

    facade->link2D3DObjectsInMergeFolder({library, twin, otherTwin, stray});
    EXPECT_EQ(library3D->coreObject(), library);
    EXPECT_EQ(machine3D->coreObject(), machine);
    EXPECT_EQ(twin3D->coreObject(), twin);
    EXPECT_FALSE(facade->has3DObject(otherTwin));
    EXPECT_FALSE(facade->has3DObject(stray));
}

TEST_F(ObjectFilesOfTheFacade, WithoutALoadNothingIsBound) {
    NwObjFolder* library = folder(root, "Lib");
    facade->link2D3DObjectInMergeFolder(library, {".Lib"});
    facade->link2D3DObjectsInMergeFolder({library});
    facade->doObjectLoadPostProcessing(nullptr);
    EXPECT_EQ(facade->has3DObject(library), false);
}

} // namespace
