#include "Korvant3D/model/ModelStorage3D.h"

#include "Korvant3D/dialogs/CameraMarks.h"
#include "Korvant3D/model/AttrCameraDataArray.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/CameraData.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/JtSceneStream.h"
#include "Korvant3D/model/LegacyClassMap.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/AES_Password.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "platform/jt/JtGroup.h"
#include "platform/storage/CompoundFile.h"
#include "tests/Korvant3D/model/TreeBuilders.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace TreeBuilders;

// A core model with its 3D side started by the engine's facade, saved through the core's save
// and opened again through the core's open, which starts the 3D side again as the file records.
class ModelFile3DPart : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        if (!Palete::modelPalette())
            Palete::createModelPalette();
        Palete::clearModel();
        // The model's root folder, also when a test before left another one current.
        NwObjFolder::setRootFolder(Palete::modelPalette()->rootFolder());
        savedFolder = fs::current_path();
        engine = GetVantrix3dAPI();
        Vantrix3dAPI::install(engine);
        engine->doDelayedInitialization();
        console.output.clear();
    }
    void TearDown() override {
        // Opening a model makes its folder the current one.
        fs::current_path(savedFolder);
        closeModel();
        Vantrix3dAPI::install(nullptr);
        ModelState::password() = AES_Password();
        BoxesOff::TearDown();
    }

    // The 2D model: a folder "Models" with a machine and a line holding a station and a press;
    // its 3D side mirrors it, the machine with a geometry of its own and the press derived from
    // the machine.
    void startModel() {
        auto* models = new NwObjFolder("Models", false);
        Palete::modelPalette()->rootFolder()->appendChild(models);
        auto* line = new NwObjFolder("Line", false);
        ASSERT_TRUE(models->adopt(line, false));
        NwObj* coreMachine = coreMethod("Machine");
        ASSERT_TRUE(models->adopt(coreMachine, false));
        ASSERT_TRUE(line->adopt(coreMethod("Station"), false));
        // The press derives from the machine in the core as in 3D, or opening would repair it.
        NwObj* corePress = coreMachine->cloneObject(NwObj::modeDerive);
        corePress->setName("Press", 4);
        ASSERT_TRUE(line->adopt(corePress, false));
        Palete::setModelState(Palete::modelLoaded);
        ModelState::setPath(model, true);
        ASSERT_TRUE(engine->initializeModel(Palete::modelPalette()->rootFolder(), layoutFlag));

        GraphObject* models3D = folder3D(currentRoot, "Models");
        GraphObject* line3D = folder3D(models3D, "Line");
        GraphObject* machine = stationary3D(models3D, "Machine", nullptr);
        static_cast<Attribute_Coordinate*>(machine->attribute(GraphObject::positionAttribute))
            ->set({1.5, -2, 3});
        JtRef<JtGroup> geometry(new JtGroup);
        setJtNodeName(*geometry, u"Geometry");
        KvGraphic* machineGroup = getDefaultGraphicGroup(*machine->sceneNode());
        machineGroup->appendChild(geometry);
        machineGroup->setGraphicFlag(KvGraphic::internal, true);
        stationary3D(line3D, "Station", nullptr);
        stationary3D(line3D, "Press", machine);
        engine->connect3D();
    }
    void closeModel() {
        engine->close3D();
        View3DBinding::unbind();
        Palete::clearModel();
        Palete::setModelState(Palete::modelEmpty);
        ModelState::clearPath();
    }
    bool save() { return ModelSave::saveModelAs(ModelSave::Target::plain); }
    bool open() { return ModelOpen::loadModel(model, nullptr, nullptr, true); }

    // The current tree as the 3D text writes it.
    static std::string treeText() {
        KeywordTextFile file;
        return file.write([](ObjFileWriter& writer) { currentRoot->writeToStream(writer); });
    }
    // A 3D part of its own in the model file: only a header of the given versions.
    void write3DPart(const std::string& version, const std::array<int, 4>& common) {
        ObjFileWriter writer(ModelStorage3D::magic);
        writer.setVersionText(version);
        writer.setCommonVersion(common);
        ASSERT_TRUE(writer.open(model, ModelStorage3D::streamName));
        writer.writeKeyword("EndOfModel");
        ASSERT_TRUE(writer.close());
    }
    std::vector<std::uint8_t> stream(const char* name) const {
        return readCompoundStream(model, name);
    }
    bool consoleHas(const std::string& text) const {
        return console.output.find(text) != std::string::npos;
    }

    fs::path savedFolder;
    TempFolder folder;
    fs::path model = folder / "model.tolv";
    Vantrix3dAPI* engine = nullptr;
    bool layoutFlag = true;
};

TEST_F(ModelFile3DPart, ClosingTheModelClosesItsThreeDSide) {
    startModel();
    ASSERT_NE(currentRoot, nullptr);
    const int liveWithModel = GraphObject::liveObjectCount();
    const bool units = Palete::unitAnimation();
    const bool icons = Palete::iconAnimation();
    ModelClose::closeModel();
    // Closing switches the animation off; later tests find the program's switches as they were.
    Palete::setAnimationSwitches(units, icons);
    EXPECT_EQ(currentRoot, nullptr) << "the 3D root outlived the model it mirrors";
    EXPECT_LT(GraphObject::liveObjectCount(), liveWithModel);
}

TEST_F(ModelFile3DPart, AModelsThreeDPartOpensAsItWasSaved) {
    startModel();
    const std::string saved = treeText();
    ASSERT_TRUE(save());
    closeModel();
    EXPECT_EQ(currentRoot, nullptr);

    ASSERT_TRUE(open());
    ASSERT_NE(currentRoot, nullptr);
    EXPECT_EQ(treeText(), saved);
    EXPECT_EQ(currentRoot->coreObject(), Palete::modelPalette()->rootFolder());
    GraphObject* press = currentRoot->findByPath(".Models.Line.Press");
    GraphObject* machine = currentRoot->findByPath(".Models.Machine");
    ASSERT_NE(press, nullptr);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(press->getOrigin(), machine);
    // The machine's geometry came back with the scene, in its default group.
    const KvGraphic* group = getDefaultGraphicGroup(*machine->sceneNode());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->numChildren(), 1);
    EXPECT_EQ(getJtNodeNameUtf8(*group->child(0)), "Geometry");
    EXPECT_TRUE(group->hasGraphicFlag(KvGraphic::visible));
    EXPECT_TRUE(group->hasGraphicFlag(KvGraphic::internal));

    // The text's frame: the 3D part's magic line and its version as version and Common version.
    ObjFileReader reader(ModelStorage3D::magic);
    ASSERT_EQ(ModelStorage3D::open3DStream(reader, model), ModelStorage3D::readable);
    EXPECT_EQ(ModelStorage3D::fileVersion(), ModelStorage3D::dataVersion);
    EXPECT_EQ(ModelStorage3D::fileCommonVersion(), ModelStorage3D::dataVersion);
    reader.close();

    // Saved again, the model's 3D part is the same text.
    const std::vector<std::uint8_t> firstScene = stream(JtSceneStream::streamName);
    ASSERT_TRUE(save());
    EXPECT_EQ(stream(JtSceneStream::streamName), firstScene);
    closeModel();
    ASSERT_TRUE(open());
    EXPECT_EQ(treeText(), saved);
}

// The marks a model was saved with can be chosen again once it is open.

TEST_F(ModelFile3DPart, OpeningBringsTheThreeDOriginsIntoLineWithTheCore) {
    startModel();
    // The station derives from the machine in 3D only.
    GraphObject* station = currentRoot->findByPath(".Models.Line.Station");
    GraphObject* machine = currentRoot->findByPath(".Models.Machine");
    ASSERT_NE(station, nullptr);
    GraphObject::changeOrigin(station, machine, false);
    station->setName("Station");
    ASSERT_EQ(station->getOrigin(), machine);
    ASSERT_TRUE(save());
    closeModel();
    console.output.clear();

    ASSERT_TRUE(open());
    station = currentRoot->findByPath(".Models.Line.Station");
    ASSERT_NE(station, nullptr) << console.output;
    EXPECT_EQ(station->getOrigin(), nullptr);
    EXPECT_TRUE(
        consoleHas("Repair 1: The mismatched origin '.Models.Machine' of the 3D object "
                   "'.Models.Line.Station' was set to the origin '' of its 2D counterpart."))
        << console.output;
    EXPECT_EQ(currentRoot->findByPath(".Models.Line.Press")->getOrigin(),
              currentRoot->findByPath(".Models.Machine"))
        << "an origin that matches the core's stays";
}
TEST_F(ModelFile3DPart, TheHeapsUnitsOpenHidden) {
    startModel();
    GraphObject* heap = folder3D(currentRoot, NwObjFolder3D::heapFolderName);
    stationary3D(heap, "Waiting", nullptr);
    static_cast<Attribute_Bool*>(heap->attribute(GraphObject::showContentAttribute))->set(true);
    static_cast<AttrStringArray*>(heap->attribute(GraphObject::visibleGraphicsAttribute))
        ->set({"default"});
    ASSERT_TRUE(save());
    closeModel();

    ASSERT_TRUE(open());
    GraphObject* opened = static_cast<RootObject*>(currentRoot)->findChild("Heap");
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened->firstChild(), nullptr) << "a Heap that holds units stays";
    EXPECT_FALSE(static_cast<Attribute_Bool*>(opened->attribute(GraphObject::showContentAttribute))
                     ->value());
    EXPECT_TRUE(
        static_cast<AttrStringArray*>(opened->attribute(GraphObject::visibleGraphicsAttribute))
            ->value()
            .empty());
}

TEST_F(ModelFile3DPart, AnOpenedModelOffersTheCameraMarksItWasSavedWith) {
    startModel();
    CameraData entrance;
    entrance.name = "Entrance";
    static_cast<AttrCameraDataArray*>(currentRoot->attribute(RootObject::cameraMarksAttribute))
        ->set({entrance});
    ASSERT_TRUE(save());
    closeModel();
    EXPECT_EQ(CameraMarks::engine().count(), 0) << "no model, no marks";

    ASSERT_TRUE(open());
    ASSERT_EQ(CameraMarks::engine().count(), 1);
    EXPECT_EQ(CameraMarks::engine().entries().front().name, "Entrance");
}

TEST_F(ModelFile3DPart, AThreeDPartOfARefusedVersionLeavesTheTwoDModelOpenAndStaysStored) {
    struct Case {
        std::string version;
        std::array<int, 4> common;
        bool tooOld;
    };
    const Case cases[] = {
        {"1.2.9.9", {1, 2, 9, 9}, true},
        {"1.7.1.7", {0, 0, 0, 0}, true}, // no Common version at all
        {"1.8.0.0", {1, 7, 1, 7}, false},
        {"1.7.1.7", {2, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        console.output.clear();
        startModel();
        ASSERT_TRUE(save());
        closeModel();
        write3DPart(c.version, c.common);
        const std::vector<std::uint8_t> stored = stream(ModelStorage3D::streamName);

        ASSERT_TRUE(open());
        EXPECT_NE(Palete::modelPalette()->rootFolder()->findChild("Models"), nullptr);
        EXPECT_EQ(consoleHas("older than version 9.0"), c.tooOld) << console.output;
        // The 3D side runs on a root of its own, made from the model rather than read.
        ASSERT_NE(currentRoot, nullptr);
        EXPECT_NE(currentRoot->firstChild(), nullptr);
        for (GraphObject* child = currentRoot->firstChild(); child; child = child->nextSibling())
            EXPECT_NE(child->coreObject(), nullptr) << child->getName();
        EXPECT_EQ(currentRoot->coreObject(), Palete::modelPalette()->rootFolder());

        // A part too new to read is never written over; one too old to convert is replaced.
        ASSERT_TRUE(save());
        EXPECT_EQ(stream(ModelStorage3D::streamName) == stored, !c.tooOld);
        closeModel();
    }
}

TEST_F(ModelFile3DPart, ADamagedThreeDPartGivesAnErrorAndTheFileStaysAsItWas) {
    struct Case {
        const char* name;
        const char* stream;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"text cut short", ModelStorage3D::streamName,
         [](std::vector<std::uint8_t>& bytes) { bytes.resize(bytes.size() / 2); }},
        {"text garbled", ModelStorage3D::streamName,
         [](std::vector<std::uint8_t>& bytes) {
             for (std::size_t i = 20; i < bytes.size(); i += 7)
                 bytes[i] ^= 0x5A;
         }},
        {"header garbled", ModelStorage3D::streamName,
         [](std::vector<std::uint8_t>& bytes) { bytes.assign(40, 0x1F); }},
        {"scene cut short", JtSceneStream::streamName,
         [](std::vector<std::uint8_t>& bytes) { bytes.resize(bytes.size() - 9); }},
        {"scene garbled", JtSceneStream::streamName,
         [](std::vector<std::uint8_t>& bytes) {
             for (std::size_t i = 11; i < bytes.size(); i += 3)
                 bytes[i] = 0xFF;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console.output.clear();
        startModel();
        ASSERT_TRUE(save());
        closeModel();
        std::vector<std::uint8_t> bytes = stream(c.stream);
        c.damage(bytes);
        writeCompoundStream(model, c.stream, bytes);
        const std::vector<std::uint8_t> file = readFileBytes(model);

        ASSERT_TRUE(open());
        EXPECT_NE(Palete::modelPalette()->rootFolder()->findChild("Models"), nullptr);
        EXPECT_TRUE(consoleHas("The model contains invalid 3D data.")) << console.output;
        EXPECT_EQ(readFileBytes(model), file);
        ASSERT_NE(currentRoot, nullptr);
        EXPECT_EQ(currentRoot->coreObject(), Palete::modelPalette()->rootFolder());
        closeModel();
    }
}

// A scene stream enciphered with the model's key, read back into a fresh root.
class EncipheredScene : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        GetVantrix3dAPI()->doDelayedInitialization();
        if (!currentSpec)
            new SpecInterface;
        RootObject::createRoot(false);
        GraphObject* machine = GraphObject::create<StationaryObject>(currentRoot, nullptr, 0);
        machine->setName("Machine");
        JtRef<JtGroup> geometry(new JtGroup);
        setJtNodeName(*geometry, u"Geometry");
        getDefaultGraphicGroup(*machine->sceneNode())->appendChild(geometry);
        StorageStatus status;
        auto created = CompoundFile::open(path, CompoundFile::Mode::create, status);
        ASSERT_TRUE(created && created->commit());
    }
    void TearDown() override {
        delete std::exchange(currentRoot, nullptr);
        BoxesOff::TearDown();
    }
    // Whether a fresh root took the stored scene, with the machine's geometry in it.
    static bool readsScene(const fs::path& path, const AES_Password& key) {
        delete std::exchange(currentRoot, nullptr);
        RootObject::createRoot(false);
        return JtSceneStream::read(path, ModelStorage3D::dataVersion, ModelStorage3D::dataVersion,
                                   key) == JtSceneStream::readOrAbsent &&
               holdsGeometry(*currentRoot->sceneNode());
    }
    static bool holdsGeometry(const JtNode& node) {
        if (getJtNodeNameUtf8(node) == "Geometry")
            return true;
        if (!node.isA(JtGroup::classType()))
            return false;
        const auto& group = static_cast<const JtGroup&>(node);
        for (int i = 0; i < group.numChildren(); ++i)
            if (holdsGeometry(*group.child(i)))
                return true;
        return false;
    }
    bool consoleHas(const std::string& text) const {
        return console.output.find(text) != std::string::npos;
    }

    TempFolder folder;
    fs::path path = folder / "scene.tolv";
    AES_Password key =
        AES_Password::fromKey({7,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 16,
                               17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32});
};

TEST_F(EncipheredScene, ReadsBackWithTheKeyAndIsRefusedWithoutIt) {
    std::string plain;
    std::string enciphered;
    ASSERT_TRUE(JtSceneStream::encode(*currentRoot, AES_Password(), plain));
    ASSERT_TRUE(JtSceneStream::encode(*currentRoot, key, enciphered));
    ASSERT_EQ(enciphered.size(), plain.size());
    // Whole blocks are enciphered, a trailing partial block stays as it is.
    const std::size_t whole = plain.size() / 16 * 16;
    ASSERT_NE(whole, plain.size());
    EXPECT_NE(enciphered.substr(0, 16), plain.substr(0, 16));
    EXPECT_EQ(enciphered.substr(whole), plain.substr(whole));
    ASSERT_TRUE(JtSceneStream::store(path, enciphered, true));
    EXPECT_EQ(JtSceneStream::lastDataSize(), enciphered.size());

    EXPECT_TRUE(readsScene(path, key));
    EXPECT_FALSE(consoleHas("invalid 3D data"));
    EXPECT_FALSE(readsScene(path, AES_Password()));
    EXPECT_TRUE(consoleHas("The model contains invalid 3D data."));
    // A 3D part older than the enciphered scenes stored its scene plain.
    console.output.clear();
    ASSERT_TRUE(JtSceneStream::store(path, plain, false));
    delete std::exchange(currentRoot, nullptr);
    RootObject::createRoot(false);
    EXPECT_EQ(JtSceneStream::read(path, {1, 6, 0, 9}, {1, 6, 0, 9}, key),
              JtSceneStream::readOrAbsent);
    EXPECT_TRUE(holdsGeometry(*currentRoot->sceneNode()));
    EXPECT_FALSE(consoleHas("invalid 3D data"));
}

// An old 3D part's text, which names no classes, in a file of its own.
class Old3DPart : public ::testing::Test {
protected:
    void TearDown() override { LegacyClassMap::clear(); }
    void write(const std::string& body) {
        StorageStatus status;
        auto created = CompoundFile::open(path, CompoundFile::Mode::create, status);
        ASSERT_TRUE(created && created->commit());
        created.reset();
        ObjFileWriter writer(ModelStorage3D::magic);
        writer.setVersionText("1.3.0.0");
        writer.setCommonVersion({1, 3, 0, 0});
        ASSERT_TRUE(writer.open(path, ModelStorage3D::streamName));
        writer.writeRaw(body.data(), body.size());
        ASSERT_TRUE(writer.close());
    }

    TempFolder folder;
    fs::path path = folder / "old.tolv";
};

TEST_F(Old3DPart, TheClassesOfAnOldTextAreFoundInTheFileBeforeItsObjectsAreRead) {
    write("\nAttribute_Name \"Root\" 1\nObject {\nAttribute_Name \"Line\" 1\n"
          "Attribute_String {\nName \"_SoftClass\"\nValue \"TolvaneClass\" \"Frame\"\n}\n}\n"
          "EndOfModel\n");
    ObjFileReader reader(ModelStorage3D::magic);
    ASSERT_EQ(ModelStorage3D::open3DStream(reader, path), ModelStorage3D::readable);
    ASSERT_TRUE(ModelStorage3D::prescanLegacyClasses(path, false));
    EXPECT_STREQ(LegacyClassMap::classOf(1), "Network");
    // The reader still stands before the body.
    EXPECT_STREQ(reader.peekKeyword(), "Attribute_Name");
    reader.close();

    // A file without the text cannot be scanned; the map is empty all the same.
    EXPECT_FALSE(ModelStorage3D::prescanLegacyClasses(folder / "missing.tolv", false));
    EXPECT_EQ(LegacyClassMap::size(), 0u);
}

TEST_F(Old3DPart, AnOldTextCutShortIsRefusedByTheScanWithoutHarm) {
    std::string body = "\n";
    for (int i = 0; i < 200; ++i)
        body += "Object {\nAttribute_Name \"O" + std::to_string(i) +
                "\" 1\nAttribute_String {\nName \"_SoftClass\"\nValue \"TolvaneClass\" "
                "\"Frame\"\n}\n}\n";
    write(body + "EndOfModel\n");
    ObjFileReader reader(ModelStorage3D::magic);
    ASSERT_EQ(ModelStorage3D::open3DStream(reader, path), ModelStorage3D::readable);
    reader.close();
    std::vector<std::uint8_t> bytes = readCompoundStream(path, ModelStorage3D::streamName);
    bytes.resize(bytes.size() * 2 / 3);
    writeCompoundStream(path, ModelStorage3D::streamName, bytes);
    EXPECT_FALSE(ModelStorage3D::prescanLegacyClasses(path, false));
    EXPECT_EQ(LegacyClassMap::size(), 0u);
}

TEST(StrayObjectNodes, NodesOfNoObjectThatOnlyTheirGroupsHoldGo) {
    GraphObject* root = GraphObject::createGraphObject(nullptr, nullptr, 4);
    GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    KvContent* content = getContent(*root->sceneNode());
    ASSERT_NE(content, nullptr);
    auto named = [](JtGroup& group, const char16_t* name) {
        JtRef<KvObject> node(new KvObject);
        setJtNodeName(*node, name);
        group.appendChild(node);
        return node.get();
    };
    for (const char16_t* name : {u"Gone", u"S3dGrid", u"Heap"})
        named(*content, name);
    // A node held elsewhere as well stays; one deeper down that only its group holds goes.
    JtRef<KvObject> held(named(*content, u"Held"));
    KvGraphic* group = getDefaultGraphicGroup(*station->sceneNode());
    named(*group, u"Deeper");

    ModelStorage3D::removeStrayObjectNodes(*root->sceneNode());
    EXPECT_EQ(findChildByName(*content, "Gone"), -1);
    EXPECT_EQ(findChildByName(*group, "Deeper"), -1);
    for (const char* kept : {"S3dGrid", "Heap", "Held"})
        EXPECT_NE(findChildByName(*content, kept), -1) << kept;
    EXPECT_EQ(station->sceneNode()->numParents(), 1);
    root->deleteObject();
}

} // namespace
