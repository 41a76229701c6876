#include "KorvantCore/startup/ObjectFile.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NewModel.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelFileSettings.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/registry/RegistryStore.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/startup/ModelFileAccess.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/KorvantCore/util/TempFolder.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ScopedSetting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

NwObj* find(const char* path) {
    return PathVar::findObjectByPath(path);
}

std::vector<std::string> childNames(NwObj* container) {
    std::vector<std::string> names;
    if (container)
        container->forEachContained([&names](NwObj* object) {
            names.emplace_back(object->getName());
            return true;
        });
    return names;
}

// A new model with a folder "Lib" holding a frame "Cell", derived from the basic frame, with a
// station derived from the basic station, and a start-up method that prints how it was loaded.
class ObjectFileTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        startEventsCore();
        if (!Palete::modelPalette())
            Palete::createModelPalette();
        closeModel();
        setSigningValue(u"{00000000-0000-4000-8000-000000000007}");
        ASSERT_TRUE(NewModel::createNewModel(false, false));
        NwObjFolder* lib = Palete::createTopLevelFolder("Lib", 0);
        TransientObject result;
        cell = NwObj::createObjectIn(find(".MaterialFlow.Frame"), lib, 0, 0, result, "Cell");
        ASSERT_NE(cell, nullptr) << result.getErrorNumber();
        cell->setFlag(NwObj::flagPrimitive, false);
        ASSERT_NE(NwObj::createObjectIn(find(".MaterialFlow.SingleProc"), cell, 100, 100, result,
                                        "Station"),
                  nullptr)
            << result.getErrorNumber();
        auto* startUp = new Method(nullptr, NwObj::modeDerive);
        startUp->setName("autoexecLoadObj", 4);
        lib->appendChild(startUp);
        startUp->core().setSource("param asLibrary: boolean\nprint \"loaded as library \", "
                                  "asLibrary");
    }
    void TearDown() override {
        closeModel();
        BoxesOff::TearDown();
    }
    static void closeModel() {
        Interpreter::discardPending();
        Palete::clearModel();
        Palete::setModelState(Palete::modelEmpty);
        ModelState::clearPath();
    }

    TempFolder folder;
    NwObj* cell = nullptr;
};

TEST_F(ObjectFileTest, TheFileHoldsTheObjectAndTheClassesItNeedsOnly) {
    // Without a signing value the stream carries no digest, and its text reads plainly.
    setSigningValue(u"");
    const fs::path file = folder / "lib.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*find(".Lib"), file));
    EXPECT_FALSE(fs::exists(folder / "lib.obj.~tmp~"));
    const std::string text = coreDataText(file);
    EXPECT_NE(text.find("macro {"), std::string::npos);
    EXPECT_NE(text.find("SavedObject 1"), std::string::npos) << text.substr(0, 200);
    // The basic frame and station are needed; the other basic objects are not written.
    EXPECT_NE(text.find("Name \"MaterialFlow\""), std::string::npos);
    EXPECT_EQ(text.find("Name \"Models\""), std::string::npos);
    EXPECT_EQ(text.find("Name \"Source\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Cell\""), std::string::npos);
    EXPECT_NE(text.find("\"Station\""), std::string::npos);
    EXPECT_NE(console.output.find("Saving Object " + file.string() + ":  OK"), std::string::npos)
        << console.output;
}

TEST_F(ObjectFileTest, AFileReadIntoAModelTakesFreeNamesAndRunsItsStartUpMethod) {
    const fs::path file = folder / "lib.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*find(".Lib"), file));
    closeModel();
    ASSERT_TRUE(NewModel::createNewModel(false, false));

    ObjectFile::LoadRecord record;
    NwObj* loaded = ObjectFile::loadObjectFile(file, nullptr, nullptr, false, record, nullptr);
    ASSERT_NE(loaded, nullptr) << console.output;
    EXPECT_TRUE(record.libraryMode);
    EXPECT_EQ(loaded, find(".Lib"));
    NwObj* station = find(".Lib.Cell.Station");
    ASSERT_NE(station, nullptr);
    // The model's basic classes keep their names; the loaded ones that met them got free ones
    // and keep what derives from them.
    NwObj* loadedStationClass = find(".MaterialFlow.SingleProc1");
    ASSERT_NE(loadedStationClass, nullptr) << console.output;
    EXPECT_EQ(station->origin(), loadedStationClass);
    EXPECT_EQ(find(".Lib.Cell")->origin(), find(".MaterialFlow.Frame1"));
    EXPECT_NE(console.output.find("Merge Report\n.MaterialFlow.Frame was renamed to Frame1"),
              std::string::npos)
        << console.output;

    Interpreter::runPending();
    EXPECT_NE(console.output.find("loaded as library true"), std::string::npos) << console.output;
}

TEST_F(ObjectFileTest, IntoAFolderTheObjectsGoWhereTheirNamesAreFree) {
    const fs::path file = folder / "cell.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*cell, file));
    NwObjFolder* target = Palete::createTopLevelFolder("Target", 0);

    ObjectFile::LoadRecord record;
    NwObj* loaded = ObjectFile::loadObjectFile(file, "Copy", target, false, record, nullptr);
    ASSERT_NE(loaded, nullptr) << console.output;
    EXPECT_FALSE(record.libraryMode);
    EXPECT_EQ(childNames(target), (std::vector<std::string>{"MaterialFlow", "Lib"}));
    EXPECT_EQ(loaded, find(".Target.Lib.Copy"));
    EXPECT_EQ(childNames(loaded), (std::vector<std::string>{"Station"}));

    // A second load meets the names: nothing is placed.
    const std::size_t before = childNames(target).size();
    EXPECT_EQ(ObjectFile::loadObjectFile(file, nullptr, target, false, record, nullptr), nullptr);
    EXPECT_EQ(childNames(target).size(), before);
    EXPECT_NE(console.output.find("The name 'MaterialFlow' already exists in the name scope of "
                                  "the folder."),
              std::string::npos)
        << console.output;
}

TEST_F(ObjectFileTest, FilesThatHoldNoObjectOrAreDamagedPlaceNothing) {
    setSigningValue(u"");
    const fs::path model = folder / "m.tolv";
    ModelState::setPath(model, true);
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    const fs::path object = folder / "lib.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*find(".Lib"), object));
    // The same object cut short, as a plain keyword-text file.
    const std::string text = coreDataText(object);
    KeywordTextFile cut;
    cut.writeText(text.substr(0, text.size() / 2));
    KeywordTextFile noObject;
    noObject.writeText(KeywordTextFile::header("18.0.2") + "something 1\n");

    struct Case {
        fs::path path;
        std::string error;
    };
    for (const Case& c :
         {Case{model, "The file \"" + model.string() +
                          "\" is a model. You can only load object files into the already "
                          "loaded model."},
          Case{noObject.path(),
               "The file \"" + noObject.path().string() + "\" contains no object."},
          Case{cut.path(), "Cannot read the file."}}) {
        const std::vector<std::string> before = childNames(Palete::modelPalette()->rootFolder());
        std::string error;
        ObjectFile::LoadRecord record;
        EXPECT_EQ(ObjectFile::loadObjectFile(c.path, nullptr, nullptr, true, record, &error),
                  nullptr);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(childNames(Palete::modelPalette()->rootFolder()), before);
    }
}

TEST_F(ObjectFileTest, AnObjectSavedBySomeoneElseIsKeptOnlyWhenTrusted) {
    const fs::path file = folder / "lib.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*find(".Lib"), file));
    closeModel();
    setSigningValue(u"{00000000-0000-4000-8000-000000000008}");
    ASSERT_TRUE(NewModel::createNewModel(false, false));

    // Nobody can answer the question: the object is not kept.
    ObjectFile::LoadRecord record;
    EXPECT_EQ(ObjectFile::loadObjectFile(file, nullptr, nullptr, false, record, nullptr), nullptr);
    EXPECT_EQ(find(".Lib"), nullptr);

    ScopedSetting trust(CommandLineOptions::values().trustModels, true);
    EXPECT_NE(ObjectFile::loadObjectFile(file, nullptr, nullptr, false, record, nullptr), nullptr);
    EXPECT_NE(find(".Lib.Cell.Station"), nullptr);
}

TEST_F(ObjectFileTest, TheFacadeReadsAnObjectFileIntoTheLoadedModelOnly) {
    const fs::path file = folder / "lib.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*find(".Lib"), file));
    closeModel();
    ASSERT_TRUE(NewModel::createNewModel(false, false));
    VantrixAPI& facade = *VantrixAPI::Vantrix();
    ASSERT_TRUE(facade.OpenModel(file.u16string().c_str(), false)) << console.output;
    EXPECT_TRUE(find(".Lib")->hasFlag(NwObj::flagSelected));

    // Without a model, the file holds an object and nobody agrees to load it: no model.
    closeModel();
    EXPECT_FALSE(facade.OpenModel(file.u16string().c_str(), false));
    EXPECT_EQ(Palete::modelState(), Palete::modelEmpty);
}

} // namespace
