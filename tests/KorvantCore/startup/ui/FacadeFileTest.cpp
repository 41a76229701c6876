// The facade's share of opening files: the key of the model closed last opens it again without a
// question, and an object file is read into the loaded model only.
#include "KorvantCore/api/FacadePasswordProvider.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/NewModel.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/AES_Password.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "tests/KorvantCore/startup/ModelOpenFixture.h"
#include "tests/KorvantCore/startup/ObjectFileFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST_F(ModelOpenTest, AProtectedModelClosedAndReopenedAsksNothing) {
    fs::path model = folder / "secret.tolv";
    ModelState::password() = *deriveModelKey("open sesame");
    PredestSettings::applyModelSettings(PredestSettings::inEffect());
    Palete::modelPalette()->rootFolder()->appendChild(new NwObjFolder("Models", false));
    Palete::setModelState(Palete::modelLoaded);
    ModelState::setPath(model, true);
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    ModelClose::closeModel();
    ModelClose::finishCloseModel();
    ASSERT_TRUE(ModelState::password().isEmpty());

    // Boxes are off: a question would go unanswered and the open would fail.
    FacadePasswordProvider facade;
    CompressedStream::setPasswordProvider(&facade);
    EXPECT_TRUE(ModelOpen::loadModel(model));
    CompressedStream::setPasswordProvider(nullptr);
    EXPECT_EQ(ModelState::password(), deriveModelKey("open sesame"))
        << "the key of the model closed last is the model's again";
    EXPECT_EQ(console.output.find("Incorrect password."), std::string::npos);
    ModelState::password() = {};
    ModelState::lastModelPassword() = {};
}

// The key of the model closed last is tried on the next file before it is read; a file that it
// does not open, and whose question nobody answers, opens nothing and leaves that key where it
// was, so that the next model is saved without a key of its own as before.
TEST_F(ModelOpenTest, AModelThatDoesNotOpenGivesItsKeyToNoOtherModel) {
    const auto saveProtected = [this](const fs::path& model, const char* password) {
        ModelState::password() = *deriveModelKey(password);
        PredestSettings::applyModelSettings(PredestSettings::inEffect());
        Palete::modelPalette()->rootFolder()->appendChild(new NwObjFolder("Models", false));
        Palete::setModelState(Palete::modelLoaded);
        ModelState::setPath(model, true);
        ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
        ModelClose::closeModel();
        ModelClose::finishCloseModel();
    };
    const fs::path other = folder / "other.tolv";
    saveProtected(other, "another key");
    saveProtected(folder / "secret.tolv", "open sesame");

    FacadePasswordProvider facade;
    CompressedStream::setPasswordProvider(&facade);
    EXPECT_FALSE(ModelOpen::loadModel(other));
    CompressedStream::setPasswordProvider(nullptr);
    EXPECT_TRUE(ModelState::password().isEmpty());
    EXPECT_EQ(ModelState::lastModelPassword(), deriveModelKey("open sesame"));

    const fs::path plain = folder / "plain.tolv";
    Palete::modelPalette()->rootFolder()->appendChild(new NwObjFolder("Models", false));
    Palete::setModelState(Palete::modelLoaded);
    ModelState::setPath(plain, true);
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    closeModel();
    ModelState::lastModelPassword() = {};
    EXPECT_TRUE(ModelOpen::loadModel(plain)) << "opened without a password";
    ModelState::password() = {};
    ModelState::lastModelPassword() = {};
}

TEST_F(ObjectFileTest, TheFacadeReadsAnObjectFileIntoTheLoadedModelOnly) {
    const fs::path file = folder / "lib.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*objectAt(".Lib"), file));
    closeModel();
    ASSERT_TRUE(NewModel::createNewModel(false, false));
    VantrixAPI& facade = *VantrixAPI::Vantrix();
    ASSERT_TRUE(facade.OpenModel(file.u16string().c_str(), false)) << console.output;
    EXPECT_TRUE(objectAt(".Lib")->hasFlag(NwObj::flagSelected));

    // Without a model, the file holds an object and nobody agrees to load it: no model.
    closeModel();
    EXPECT_FALSE(facade.OpenModel(file.u16string().c_str(), false));
    EXPECT_EQ(Palete::modelState(), Palete::modelEmpty);
}

} // namespace
