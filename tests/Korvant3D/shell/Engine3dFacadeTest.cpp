#include "Korvant3D/shell/Engine3dFacade.h"

#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/ObjectBlockProgress.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/jt/JtFactory.h"
#include "tests/Korvant3D/scene/ImportScene.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

TEST(Engine3dFacade, LoadedByNameItStartsAndEndsTheEngine) {
    std::string failure;
    void* library = DynamicLibrary::open(KORVANT_3D_LIBRARY, failure);
    ASSERT_NE(library, nullptr) << failure;
    using Factory = Vantrix3dAPI* (*)();
    auto factory = reinterpret_cast<Factory>(DynamicLibrary::symbol(library, "GetVantrix3dAPI"));
    ASSERT_NE(factory, nullptr);
    Vantrix3dAPI* facade = factory();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(factory(), facade);

    ASSERT_EQ(JtFactory::findType(KvObject::classTypeID()), nullptr);
    facade->doDelayedInitialization();
    EXPECT_EQ(JtFactory::findType(KvObject::classTypeID()), KvObject::classType());
    facade->doDelayedInitialization(); // a second start-up changes nothing
    facade->terminate3D();
    EXPECT_EQ(JtFactory::findType(KvObject::classTypeID()), nullptr);
    // What the engine does not offer yet answers as no engine would.
    EXPECT_FALSE(facade->hasOpenWindow());
    DynamicLibrary::close(library);
}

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

TEST(Engine3dFacade, ImportsAGraphicFileIntoAnObjectsGroup) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "press.jt";
    writeJtFile(*twoPartAssembly(), file);
    GraphObject* root = GraphObject::createGraphObject(nullptr, nullptr, 4);
    auto* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    Vantrix3dAPI* facade = GetVantrix3dAPI();
    const std::u16string path = JtString::fromUtf8(file.string()).text();
    EXPECT_EQ(facade->importGraphic(station, "Tool", {0, 0, 1}, path.c_str(), false, false), 1);
    KvGraphic* tool = findGraphicGroup(*station->sceneNode(), u"Tool");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->numChildren(), 1);
    EXPECT_EQ(facade->importGraphic(station, nullptr, {}, path.c_str(), false, false), 1);
    EXPECT_EQ(getDefaultGraphicGroup(*station->sceneNode())->numChildren(), 1);
    EXPECT_EQ(facade->importGraphic(station, nullptr, {}, u"/no/such/file.jt", false, false), -1);
    EXPECT_EQ(facade->importGraphic(nullptr, nullptr, {}, path.c_str(), false, false), -1);
    root->deleteObject();
}

TEST(Engine3dFacade, AModelClosedAndANewOneStartedLeavesNothingOfTheOld) {
    const int liveAtStart = GraphObject::liveObjectCount();
    Vantrix3dAPI* facade = GetVantrix3dAPI();
    facade->doDelayedInitialization();
    NwObjFolder* firstModel = new NwObjFolder("Basis", true);
    firstModel->adopt(new NwObjFolder("Lines", true), false);
    bool layoutFlag = true;

    ASSERT_TRUE(facade->initializeModel(firstModel, layoutFlag));
    SpecInterface* engineState = currentSpec;
    ASSERT_NE(engineState, nullptr);
    auto* root = static_cast<RootObject*>(currentRoot);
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

    facade->connect3D();
    EXPECT_EQ(lines->coreObject(), firstModel->findChild("Lines"));
    EXPECT_EQ(root->findChild("Stale"), nullptr);

    facade->close3D();
    EXPECT_EQ(currentRoot, nullptr);
    EXPECT_EQ(currentSpec, engineState);
    EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    EXPECT_EQ(VantrixAPI::Vantrix()->inqGraphObject(firstModel), nullptr);
    firstModel->destroyNow();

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
    std::array<double, 3> extents{9, 9, 9};
    std::array<double, 3> bookingPoints{9, 9, 9};
    EXPECT_FALSE(facade->graphicsMeasures(core, extents, bookingPoints));
    EXPECT_FALSE(facade->graphicsMeasures(nullptr, extents, bookingPoints));

    auto* unit = GraphObject::create<MovableObject>(nullptr, nullptr, 4);
    unit->linkCoreObject(core, false);
    KvGraphic* graphic = getDefaultGraphicGroup(*unit->sceneNode());
    ASSERT_NE(graphic, nullptr);
    graphic->removeAllChildren();
    EXPECT_FALSE(facade->graphicsMeasures(core, extents, bookingPoints));
    EXPECT_EQ(extents, (std::array<double, 3>{9, 9, 9}));

    graphic->appendChild(createBoxPrimitive({1.5, 0.5, 0.25}));
    ASSERT_TRUE(facade->graphicsMeasures(core, extents, bookingPoints));
    EXPECT_EQ(extents, (std::array<double, 3>{1.5, 0.5, 0.25}));
    EXPECT_EQ(bookingPoints, (std::array<double, 3>{0.5, 0.5, 0}));
    unit->deleteObject();
    EXPECT_FALSE(facade->graphicsMeasures(core, extents, bookingPoints));
    core->destroyNow();
}

} // namespace
