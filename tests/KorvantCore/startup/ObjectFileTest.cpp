#include "KorvantCore/startup/ObjectFile.h"

#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/TraceRouteMethods.h"
#include "KorvantCore/objects/NewModel.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/AES_Password.h"
#include "KorvantCore/startup/AfterModelLoadAction.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/ModelFileSettings.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/NewNameQuestion.h"
#include "KorvantCore/startup/NwFileLink.h"
#include "KorvantCore/startup/StreamPasswordProvider.h"
#include "KorvantCore/util/LoadProtocol.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/HtmlWindow.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/objects/ContainedNames.h"
#include "tests/KorvantCore/startup/ModelFileAccess.h"
#include "tests/KorvantCore/startup/ObjectFileFixture.h"
#include "tests/KorvantCore/util/CipherRefused.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/FileText.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/WrittenTemporaries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST_F(ObjectFileTest, TheFileHoldsTheObjectAndTheClassesItNeedsOnly) {
    // Without a signing value the stream carries no digest, and its text reads plainly.
    setSigningValue(u"");
    const fs::path file = folder / "lib.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*objectAt(".Lib"), file));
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
    ASSERT_TRUE(ObjectFile::writeObjectFile(*objectAt(".Lib"), file));
    closeModel();
    ASSERT_TRUE(NewModel::createNewModel(false, false));
    // The windows of earlier loads' reports are out of the way.
    while (HtmlWindow::closeByTitle("Merge Report")) {
    }

    ObjectFile::LoadRecord record;
    NwObj* loaded = ObjectFile::loadObjectFile(file, nullptr, nullptr, false, record, nullptr);
    ASSERT_NE(loaded, nullptr) << console.output;
    EXPECT_TRUE(record.libraryMode);
    EXPECT_EQ(loaded, objectAt(".Lib"));
    NwObj* station = objectAt(".Lib.Cell.Station");
    ASSERT_NE(station, nullptr);
    // The model's basic classes keep their names; the loaded ones that met them got free ones
    // and keep what derives from them.
    NwObj* loadedStationClass = objectAt(".MaterialFlow.SingleProc1");
    ASSERT_NE(loadedStationClass, nullptr) << console.output;
    EXPECT_EQ(station->origin(), loadedStationClass);
    EXPECT_EQ(objectAt(".Lib.Cell")->origin(), objectAt(".MaterialFlow.Frame1"));
    // The renamed classes are named in the merge report's window, not on the console.
    const std::string shown = HtmlWindow::shownText("Merge Report");
    EXPECT_NE(shown.find(".MaterialFlow.Frame was renamed to Frame1"), std::string::npos) << shown;
    EXPECT_TRUE(HtmlWindow::closeByTitle("Merge Report"));
    EXPECT_EQ(console.output.find("was renamed to"), std::string::npos) << console.output;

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
    EXPECT_EQ(containedNames(target), (std::vector<std::string>{"MaterialFlow", "Lib"}));
    EXPECT_EQ(loaded, objectAt(".Target.Lib.Copy"));
    EXPECT_EQ(containedNames(loaded), (std::vector<std::string>{"Station"}));

    // A second load meets the names: nothing is placed.
    const std::size_t before = containedNames(target).size();
    EXPECT_EQ(ObjectFile::loadObjectFile(file, nullptr, target, false, record, nullptr), nullptr);
    EXPECT_EQ(containedNames(target).size(), before);
    EXPECT_NE(console.output.find("The name 'MaterialFlow' already exists in the name scope of "
                                  "the folder."),
              std::string::npos)
        << console.output;
}

// Answers the new-name questions from a script and records what they asked.
class ScriptedNewNames : public NewNameQuestion {
public:
    explicit ScriptedNewNames(std::deque<std::optional<std::string>> answers)
        : answers_(std::move(answers)) {
        NewNameQuestion::install(this);
    }
    ~ScriptedNewNames() override { NewNameQuestion::install(nullptr); }

    std::optional<std::string> askNewName(const std::string& existing,
                                          const std::string& proposed) override {
        asked.push_back(existing + " -> " + proposed);
        if (answers_.empty()) {
            ADD_FAILURE() << "asked once more than answered";
            return std::nullopt;
        }
        std::optional<std::string> answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    std::vector<std::string> asked;

private:
    std::deque<std::optional<std::string>> answers_;
};

// A loaded library folder whose path names an object that is no folder is renamed before it
// merges: the load proposes the name with its trailing digits replaced by the first free number,
// the user confirms or changes it, and cancelling places nothing.
TEST_F(ObjectFileTest, ALoadedFolderWhosePathNamesNoFolderTakesTheNameTheUserConfirms) {
    const fs::path file = folder / "lib.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*objectAt(".Lib"), file));
    auto loadInto = [&](std::deque<std::optional<std::string>> answers,
                        std::vector<std::string>& asked) {
        closeModel();
        EXPECT_TRUE(NewModel::createNewModel(false, false));
        while (HtmlWindow::closeByTitle("Merge Report")) {
        }
        EXPECT_NE(addMethod(NwObjFolder::rootFolder(), "Lib", "print 1"), nullptr);
        EXPECT_NE(addMethod(NwObjFolder::rootFolder(), "Lib1", "print 1"), nullptr);
        ScriptedNewNames names(std::move(answers));
        ObjectFile::LoadRecord record;
        NwObj* loaded = ObjectFile::loadObjectFile(file, nullptr, nullptr, false, record, nullptr);
        asked = names.asked;
        while (HtmlWindow::closeByTitle("Merge Report")) {
        }
        return loaded;
    };

    // A name that is taken by an object that is no folder is asked for again.
    std::vector<std::string> asked;
    NwObj* loaded = loadInto({"Lib1", "Parts"}, asked);
    ASSERT_NE(loaded, nullptr) << console.output;
    EXPECT_EQ(asked, (std::vector<std::string>{"Lib -> Lib2", "Lib -> Lib2"}));
    EXPECT_EQ(loaded, objectAt(".Parts"));
    EXPECT_NE(objectAt(".Parts.Cell.Station"), nullptr);
    EXPECT_FALSE(objectAt(".Lib")->isKindOf(NwObjFolder::Class()));

    ASSERT_EQ(loadInto({std::nullopt}, asked), nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"Lib -> Lib2"}));
    EXPECT_EQ(objectAt(".Lib2"), nullptr);
    EXPECT_EQ(objectAt(".Parts"), nullptr);
    EXPECT_FALSE(objectAt(".Lib")->isKindOf(NwObjFolder::Class()));
}

// Loaded quietly, or without anyone to ask, the proposed name stands.
TEST_F(ObjectFileTest, AQuietLoadRenamesAFolderWhosePathNamesNoFolderToTheProposal) {
    const fs::path file = folder / "lib.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*objectAt(".Lib"), file));
    closeModel();
    ASSERT_TRUE(NewModel::createNewModel(false, false));
    ASSERT_NE(addMethod(NwObjFolder::rootFolder(), "Lib", "print 1"), nullptr);
    ScriptedNewNames names({});
    ObjectFile::LoadRecord record;
    NwObj* loaded = ObjectFile::loadObjectFile(file, nullptr, nullptr, true, record, nullptr);
    ASSERT_NE(loaded, nullptr) << console.output;
    EXPECT_TRUE(names.asked.empty());
    EXPECT_EQ(loaded, objectAt(".Lib1"));
    EXPECT_NE(objectAt(".Lib1.Cell.Station"), nullptr);
}

// What an earlier read left in the merge report belongs to no load: the load starts a report of
// its own and leaves none behind.
TEST_F(ObjectFileTest, ALoadCarriesNoMergeReportLinesOfAnotherAndLeavesNone) {
    UiApplication::ensure();
    const fs::path file = folder / "cell.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*cell, file));
    NwObjFolder* target = Palete::createTopLevelFolder("Target", 0);
    MergeReport::addHeading("Left over", true);

    ObjectFile::LoadRecord record;
    ASSERT_NE(ObjectFile::loadObjectFile(file, "Copy", target, false, record, nullptr), nullptr);
    EXPECT_EQ(MergeReport::text(), "");
    EXPECT_EQ(HtmlWindow::shownText("Merge Report: Target").find("Left over"), std::string::npos);
    HtmlWindow::closeByTitle("Merge Report: Target");
}

// Answers a password request with the model's password, as the main program's facade does.
class ModelPasswordProvider : public StreamPasswordProvider {
public:
    ModelPasswordProvider() { CompressedStream::setPasswordProvider(this); }
    ~ModelPasswordProvider() override { CompressedStream::setPasswordProvider(nullptr); }
    std::optional<AES_Password> getIdent(bool& mayUseRemembered,
                                         const std::filesystem::path*) override {
        mayUseRemembered = false;
        const AES_Password& key = ModelState::password();
        return key.isEmpty() ? std::nullopt : std::optional<AES_Password>(key);
    }
    void showIncorrectPassword() override {}
};

// What a method writes with the member writeObject is an object file that loads again, with
// the password it was written with when one is given.
TEST_F(ObjectFileTest, AnObjectThatAMethodWritesLoadsAgain) {
    const ComputerAccessSwitch allowed;
    const ModelPasswordProvider passwords;
    struct Case {
        const char* folder;
        std::string writeArguments;
        std::string loadArguments;
        bool enciphered;
    };
    const std::string file = (folder / "written.obj").string();
    const Case cases[] = {
        {"Plain", "\"" + file + "\"", "\"" + file + "\", \"Copy\"", false},
        {"Secret", "\"" + file + "\", false, \"secret\"",
         "\"" + file + "\", \"Copy\", false, false, \"secret\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        NwObjFolder* target = Palete::createTopLevelFolder(c.folder, 0);
        Method* writer = addMethod(
            target, "write", "-> boolean\nreturn .Lib.Cell.writeObject(" + c.writeArguments + ")");
        TransientObject* written = Interpreter::executeSynchronously(writer->core(), writer, {});
        writer->deleteObject();
        ASSERT_NE(written, nullptr) << Interpreter::lastSynchronousError();
        EXPECT_NE(written->getInteger(), 0);
        TransientObject::recycle(written);
        // The stream's third byte names its method: deflate alone, or deflate and cipher.
        const std::vector<std::uint8_t> stream = readCompoundStream(file, "CoreData");
        ASSERT_GT(stream.size(), 2u);
        EXPECT_EQ(stream[2], c.enciphered ? 0x45 : 0x08);
        Method* loader = addMethod(target, "load",
                                   "-> any\nreturn ." + std::string(c.folder) + ".loadObjectAs(" +
                                       c.loadArguments + ")");
        TransientObject* loaded = Interpreter::executeSynchronously(loader->core(), loader, {});
        loader->deleteObject();
        ASSERT_NE(loaded, nullptr) << Interpreter::lastSynchronousError();
        const std::string copy = "." + std::string(c.folder) + ".Lib.Copy";
        EXPECT_EQ(loaded->getObjectIfObject(), objectAt(copy.c_str()));
        TransientObject::recycle(loaded);
        ASSERT_NE(objectAt((copy + ".Station").c_str()), nullptr);
    }
}

// A password whose key the cipher library refuses to derive writes nothing: the file would
// not be enciphered as asked.
TEST_F(ObjectFileTest, AnObjectIsNotWrittenWithAPasswordTheCipherRefuses) {
    const ComputerAccessSwitch allowed;
    const fs::path file = folder / "refused.obj";
    Method* writer = addMethod(Palete::createTopLevelFolder("Target", 0), "write",
                               "-> boolean\nreturn .Lib.Cell.writeObject(\"" + file.string() +
                                   "\", false, \"secret\")");
    const CipherRefused refused;
    ASSERT_TRUE(refused.active());
    TransientObject* written = Interpreter::executeSynchronously(writer->core(), writer, {});
    EXPECT_EQ(written, nullptr);
    TransientObject::recycle(written);
    EXPECT_NE(Interpreter::lastSynchronousError().find(passwordRefusedByCipherText),
              std::string::npos)
        << Interpreter::lastSynchronousError();
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(ObjectFileTest, AMethodLoadsAnObjectFileIntoAFolderAndGetsItsPathOrTheLoadersError) {
    const fs::path file = folder / "cell.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*cell, file));
    NwObjFolder* target = Palete::createTopLevelFolder("Target", 0);
    // The model lets its methods touch the computer.
    const ComputerAccessSwitch allowed;
    struct Case {
        std::string call;
        std::string answer; // the path of the loaded object, or the error
    };
    const std::string name = file.string();
    const Case cases[] = {
        {"\"" + name + "\", \"Copy\"", ".Target.Lib.Copy"},
        // The names are taken now: nothing is placed.
        {"\"" + name + "\"", "The name 'MaterialFlow' already exists in the name scope of the "
                             "folder."},
        {"\"" + (folder / "none.obj").string() + "\"", "none.obj\" was not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Method* loader =
            addMethod(target, "load", "-> any\nreturn .Target.loadObjectAs(" + c.call + ")");
        TransientObject* loaded = Interpreter::executeSynchronously(loader->core(), loader, {});
        if (loaded) {
            EXPECT_EQ(objectAt(c.answer.c_str()), loaded->getObjectIfObject());
            EXPECT_EQ(objectAt(".Target.Lib.Copy.Station")->origin(),
                      objectAt(".Target.MaterialFlow.SingleProc"));
            TransientObject::recycle(loaded);
        } else {
            EXPECT_NE(Interpreter::lastSynchronousError().find(c.answer), std::string::npos)
                << Interpreter::lastSynchronousError();
        }
        loader->deleteObject();
    }
    EXPECT_EQ(containedNames(target), (std::vector<std::string>{"MaterialFlow", "Lib"}));
}

TEST_F(ObjectFileTest, FilesThatHoldNoObjectOrAreDamagedPlaceNothing) {
    setSigningValue(u"");
    const fs::path model = folder / "m.tolv";
    ModelState::setPath(model, true);
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    const fs::path object = folder / "lib.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*objectAt(".Lib"), object));
    // The same object cut short, as a plain keyword-text file.
    const std::string text = coreDataText(object);
    KeywordTextFile cut;
    cut.writeText(text.substr(0, text.size() / 2));
    KeywordTextFile noObject;
    noObject.writeText(KeywordTextFile::header("18.0.2") + "\nsomething 1\n");
    // Whole blocks that name no object they hold as the saved one.
    KeywordTextFile noSaved;
    noSaved.writeText(KeywordTextFile::header("18.0.2") + "\nmacro {\nseedCnt 12\n}\n");
    KeywordTextFile unknownSaved;
    unknownSaved.writeText(KeywordTextFile::header("18.0.2") + "\nmacro {\nSavedObject 7\n}\n");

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
          Case{cut.path(), "Cannot read the file."}, Case{noSaved.path(), "Cannot read the file."},
          Case{unknownSaved.path(), "Cannot read the file."}}) {
        const std::vector<std::string> before =
            containedNames(Palete::modelPalette()->rootFolder());
        std::string error;
        ObjectFile::LoadRecord record;
        EXPECT_EQ(ObjectFile::loadObjectFile(c.path, nullptr, nullptr, true, record, &error),
                  nullptr);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(containedNames(Palete::modelPalette()->rootFolder()), before);
    }
}

// What a read queues for the end of its load belongs to that load: an object file that breaks
// off inside a file link's embedded data, or whose objects nobody agrees to keep, places nothing
// and leaves the next load no report of data it never held; a file of its own with lost data is
// reported all the same.
TEST_F(ObjectFileTest, WhatAFailedLoadLeftForItsEndGoesWithIt) {
    setSigningValue(u"");
    const fs::path data = folder / "a.txt";
    writeFileBytes(data, {'a', 'b', 'c'});
    auto* link = new NwFileLink(nullptr, NwObj::modeDerive);
    link->setName("Doc", 4);
    static_cast<NwObjFolder*>(objectAt(".Lib"))->appendChild(link);
    link->setFileName(data.string());
    link->setEmbed(true);
    const fs::path file = folder / "lib.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*objectAt(".Lib"), file));
    const std::string text = coreDataText(file);
    const std::size_t embedded = text.find("persistData {\n");
    ASSERT_NE(embedded, std::string::npos) << text;
    const std::size_t letters = embedded + std::strlen("persistData {\n");
    KeywordTextFile cut;
    cut.writeText(text.substr(0, letters + 2));
    std::string damagedText = text;
    damagedText[letters] = '1';
    KeywordTextFile damaged;
    damaged.writeText(damagedText);
    closeModel();
    ASSERT_TRUE(NewModel::createNewModel(false, false));

    const std::string lostData = "The embedded data of a number of objects was lost";
    ObjectFile::LoadRecord record;
    std::string error;
    EXPECT_EQ(ObjectFile::loadObjectFile(cut.path(), nullptr, nullptr, true, record, &error),
              nullptr);
    EXPECT_EQ(error, "Cannot read the file.");
    EXPECT_EQ(AfterModelLoadAction::pending(), 0u) << "broken off";
    // Nobody can answer whether to keep objects of an unknown origin.
    EXPECT_EQ(ObjectFile::loadObjectFile(damaged.path(), nullptr, nullptr, false, record, nullptr),
              nullptr);
    EXPECT_EQ(objectAt(".Lib"), nullptr);
    EXPECT_EQ(AfterModelLoadAction::pending(), 0u) << "refused";
    console.output.clear();
    ASSERT_NE(ObjectFile::loadObjectFile(file, nullptr, nullptr, true, record, &error), nullptr);
    EXPECT_EQ(console.output.find(lostData), std::string::npos) << console.output;
    closeModel();

    ASSERT_TRUE(NewModel::createNewModel(false, false));
    console.output.clear();
    ASSERT_NE(ObjectFile::loadObjectFile(damaged.path(), nullptr, nullptr, true, record, &error),
              nullptr);
    EXPECT_NE(console.output.find(lostData), std::string::npos) << console.output;
}

TEST_F(ObjectFileTest, AnObjectSavedBySomeoneElseIsKeptOnlyWhenTrusted) {
    const fs::path file = folder / "lib.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*objectAt(".Lib"), file));
    closeModel();
    setSigningValue(u"{00000000-0000-4000-8000-000000000008}");
    ASSERT_TRUE(NewModel::createNewModel(false, false));

    // Nobody can answer the question: the object is not kept.
    ObjectFile::LoadRecord record;
    EXPECT_EQ(ObjectFile::loadObjectFile(file, nullptr, nullptr, false, record, nullptr), nullptr);
    EXPECT_EQ(objectAt(".Lib"), nullptr);

    ScopedSetting trust(CommandLineOptions::values().trustModels, true);
    EXPECT_NE(ObjectFile::loadObjectFile(file, nullptr, nullptr, false, record, nullptr), nullptr);
    EXPECT_NE(objectAt(".Lib.Cell.Station"), nullptr);
}

// A saved interpreter state behind the objects is passed over: it belongs to the model that saved
// it, and the open model keeps its own.
TEST_F(ObjectFileTest, AnInterpreterBlockBehindTheObjectsIsPassedOver) {
    setSigningValue(u"");
    const fs::path object = folder / "lib.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*objectAt(".Lib"), object));
    KeywordTextFile withState;
    withState.writeText(coreDataText(object) +
                        "Interpreter {\nContextStack {\nCallChain {\n}\n}\nRunning\n}\n");
    closeModel();
    ASSERT_TRUE(NewModel::createNewModel(false, false));
    // The open model was read with the setting that formula errors stop the run.
    KeywordTextFile setting;
    setting.write([](ObjFileWriter& writer) {
        writer.beginBlock("Interpreter");
        writer.writeKeyword("ErrorFormulaStop");
        writer.endBlock();
    });
    Interpreter::readState(setting.read(), false);
    const auto formulaErrorsStop = [] {
        KeywordTextFile state;
        return state.write([](ObjFileWriter& writer) { Interpreter::writeState(writer); })
                   .find("ErrorFormulaStop") != std::string::npos;
    };
    ASSERT_TRUE(formulaErrorsStop());
    std::string error;
    ObjectFile::LoadRecord record;
    ScopedSetting trust(CommandLineOptions::values().trustModels, true);
    EXPECT_NE(ObjectFile::loadObjectFile(withState.path(), nullptr, nullptr, true, record, &error),
              nullptr);
    EXPECT_EQ(error, "");
    EXPECT_NE(objectAt(".Lib.Cell.Station"), nullptr);
    EXPECT_TRUE(formulaErrorsStop()) << "the open model's own setting stays";
    setting.write([](ObjFileWriter& writer) {
        writer.beginBlock("Interpreter");
        writer.endBlock();
    });
    Interpreter::readState(setting.read(), false);
}

// The notes of an object file's load go into the load protocol, as a model's do.
TEST_F(ObjectFileTest, TheNotesOfALoadGoIntoTheLoadProtocol) {
    setSigningValue(u"");
    const fs::path object = folder / "lib.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*objectAt(".Lib"), object));
    std::string text = coreDataText(object);
    // Behind the header keys, among the objects.
    const std::size_t header = text.find("\nseedCnt ");
    ASSERT_NE(header, std::string::npos);
    text.insert(text.find('\n', header + 1) + 1, "formerKey 1\n");
    KeywordTextFile damaged;
    damaged.writeText(text);
    const fs::path temporary = folder / "tmp";
    fs::create_directory(temporary);
    WrittenTemporaries written(temporary);
    std::string error;
    ObjectFile::LoadRecord record;
    ScopedSetting trust(CommandLineOptions::values().trustModels, true);
    EXPECT_NE(ObjectFile::loadObjectFile(damaged.path(), nullptr, nullptr, true, record, &error),
              nullptr);
    EXPECT_EQ(error, "");
    EXPECT_EQ(fileText(temporary / LoadProtocol::fileName),
              "\xEF\xBB\xBFKeyword formerKey skipped.\n");
}

// The text breaks off inside the interpreter state behind the objects: the file is damaged.
TEST_F(ObjectFileTest, AnInterpreterBlockThatBreaksOffPlacesNothing) {
    setSigningValue(u"");
    const fs::path object = folder / "lib.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*objectAt(".Lib"), object));
    KeywordTextFile cut;
    cut.writeText(coreDataText(object) + "Interpreter {\nContextStack {\nCallChain {\n");
    closeModel();
    ASSERT_TRUE(NewModel::createNewModel(false, false));
    std::string error;
    ObjectFile::LoadRecord record;
    ScopedSetting trust(CommandLineOptions::values().trustModels, true);
    EXPECT_EQ(ObjectFile::loadObjectFile(cut.path(), nullptr, nullptr, true, record, &error),
              nullptr);
    EXPECT_EQ(error, "Cannot read the file.");
    EXPECT_EQ(objectAt(".Lib"), nullptr);
}

// The trace methods saved with an object are those of the file: the list names them after the
// objects; a load links the listed objects it read.
TEST_F(ObjectFileTest, AnObjectFileKeepsTheTraceMethodsItHolds) {
    TraceRouteMethods::clear();
    Method* inside = addMethod(static_cast<NwObjFolder*>(objectAt(".Lib")), "trace", "");
    NwObjFolder* other = Palete::createTopLevelFolder("Other", 0);
    TraceRouteMethods::append(*addMethod(other, "outside", ""));
    TraceRouteMethods::append(*inside);
    setSigningValue(u"");
    const fs::path file = folder / "lib.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*objectAt(".Lib"), file));
    const std::string text = coreDataText(file);
    const std::size_t line = text.find("\n}\nmuTraceRouteCB ");
    ASSERT_NE(line, std::string::npos) << text;
    // One number: the method outside the saved folder is not in the file.
    const std::string numbers = text.substr(line + 18, text.find('\n', line + 18) - (line + 18));
    EXPECT_EQ(numbers.find(' '), std::string::npos) << numbers;
    closeModel();
    // The model's close releases the list (the fixture's close does not).
    TraceRouteMethods::clear();

    ASSERT_TRUE(NewModel::createNewModel(false, false));
    ObjectFile::LoadRecord record;
    std::string error;
    ASSERT_NE(ObjectFile::loadObjectFile(file, nullptr, nullptr, true, record, &error), nullptr)
        << error;
    EXPECT_EQ(TraceRouteMethods::methods(),
              std::vector<Method*>{static_cast<Method*>(objectAt(".Lib.trace"))});
    TraceRouteMethods::clear();
}

TEST_F(ObjectFileTest, AFileWithoutTraceMethodsLeavesTheListAlone) {
    TraceRouteMethods::clear();
    setSigningValue(u"");
    const fs::path file = folder / "lib.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*objectAt(".Lib"), file));
    EXPECT_EQ(coreDataText(file).find("muTraceRouteCB"), std::string::npos);
    closeModel();

    ASSERT_TRUE(NewModel::createNewModel(false, false));
    Method* listed = addMethod(Palete::createTopLevelFolder("Other", 0), "listed", "");
    TraceRouteMethods::append(*listed);
    ObjectFile::LoadRecord record;
    std::string error;
    ASSERT_NE(ObjectFile::loadObjectFile(file, nullptr, nullptr, true, record, &error), nullptr)
        << error;
    EXPECT_EQ(TraceRouteMethods::methods(), std::vector<Method*>{listed});
    TraceRouteMethods::clear();
}

} // namespace
