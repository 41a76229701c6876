// The class library's actions that change what classes derive from, on a new model: a class
// loaded from an object file in place of the model's class of its name, and a class cut loose
// from its origin. Boxes show and are answered as a user would.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/ClassLibraryContextMenuActionEnum.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NewModel.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "KorvantCore/util/LockText.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/ui/HtmlWindow.h"
#include "tests/KorvantCore/objects/NewModelTestFixture.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A new model with the folder "Lib" holding the frame class "Cell" with the station "Station",
// and "Cell2" derived from it; "MyCell2" in the model's frame derives from "Cell2".
class ClassLibraryModelTest : public NewModelTest {
protected:
    void SetUp() override {
        NewModelTest::SetUp();
        ASSERT_TRUE(NewModel::createNewModel(false, false)) << console.output;
        lib = Palete::createTopLevelFolder("Lib", 0);
        cell = made(".MaterialFlow.Frame", lib, "Cell");
        ASSERT_NE(cell, nullptr);
        cell->setFlag(NwObj::flagPrimitive, false);
        ASSERT_NE(made(".MaterialFlow.SingleProc", cell, "Station"), nullptr);
        cell2 = NwObj::cloneAndRepair(cell, NwObj::modeDeriveClass);
        ASSERT_NE(cell2, nullptr);
        cell2->setName("Cell2", 4);
        ASSERT_TRUE(lib->adopt(cell2, false));
        instance = made(".Lib.Cell2", at(".Models.Frame"), "MyCell2");
        ASSERT_NE(instance, nullptr);
        CommandLineOptions::setNoMessageBox(false);
    }
    void TearDown() override {
        while (HtmlWindow::closeByTitle("Merge Report")) {
        }
        NewModelTest::TearDown();
    }

    static NwObj* at(const std::string& path) { return PathVar::findObjectByPath(path.c_str()); }
    static NwObj* made(const char* classPath, NwObj* location, const char* name) {
        TransientObject result;
        NwObj* object = NwObj::createObjectIn(at(classPath), location, 100, 100, result, name);
        EXPECT_NE(object, nullptr) << classPath << " " << result.getErrorNumber();
        return object;
    }
    // What a method of the source prints when it runs in the folder.
    std::string run(const std::string& source) {
        auto* method = new Method(nullptr, NwObj::modeDerive);
        method->setName("probe", 4);
        lib->appendChild(method);
        method->core().setSource(source.c_str());
        const std::size_t before = console.output.size();
        Interpreter::queueCallWithArgs(method->core(), method, nullptr, {});
        Interpreter::runPending();
        method->destroyNow();
        return console.output.substr(before);
    }
    static void act(NwObj* object, int action) {
        ObjLink* link = object->getObjLink();
        VantrixAPI::Vantrix()->ClassLibraryContextMenuAction(link, action);
        link->forgetIt();
    }

    ScreenPresumed presumed;
    TempFolder files;
    NwObjFolder* lib = nullptr;
    NwObj* cell = nullptr;
    NwObj* cell2 = nullptr;
    NwObj* instance = nullptr;
};

TEST_F(ClassLibraryModelTest, CuttingInheritanceDerivesFromTheOriginsOriginKeepingTheValues) {
    run(".Lib.Cell.Station.ProcTime := 7");
    ASSERT_EQ(run("print .Models.Frame.MyCell2.Station.ProcTime = 7"), "true\n");
    {
        BoxAnswers answers({QMessageBox::No});
        act(cell2, clCutInheritance);
        EXPECT_EQ(answers.texts, std::vector<std::string>{"Do you want that the class '.Lib.Cell2' "
                                                          "inherits from the class "
                                                          "'.MaterialFlow.Frame'?"});
    }
    EXPECT_EQ(cell2->origin(), cell) << "answered No";

    {
        BoxAnswers answers({QMessageBox::Yes});
        act(cell2, clCutInheritance);
        EXPECT_EQ(answers.texts.size(), 1u);
    }
    NwObj* station2 = at(".Lib.Cell2.Station");
    EXPECT_EQ(cell2->origin(), at(".MaterialFlow.Frame"));
    EXPECT_EQ(cell->derivativeCount(), 0);
    EXPECT_EQ(station2->origin(), at(".MaterialFlow.SingleProc"))
        << "the contents derive from the classes their old origins derived from";
    EXPECT_EQ(instance->origin(), cell2);
    EXPECT_EQ(at(".Models.Frame.MyCell2.Station")->origin(), station2);
    // The values the old origin gave are the class's own now and reach what derives from it;
    // neither the old origin's changes nor the new origin's reach them.
    run(".Lib.Cell.Station.ProcTime := 9");
    run(".MaterialFlow.SingleProc.ProcTime := 4");
    EXPECT_EQ(run("print .Lib.Cell2.Station.ProcTime = 7"), "true\n");
    EXPECT_EQ(run("print .Models.Frame.MyCell2.Station.ProcTime = 7"), "true\n");
    run(".Lib.Cell2.Station.ProcTime := 5");
    EXPECT_EQ(run("print .Models.Frame.MyCell2.Station.ProcTime = 5"), "true\n");
}

// A class that goes while the question is open is left alone, and its origin keeps what derives
// from it.
TEST_F(ClassLibraryModelTest, AClassThatWentWhileTheQuestionWasOpenIsLeftAlone) {
    NwObj* cell3 = NwObj::cloneAndRepair(cell2, NwObj::modeDeriveClass);
    ASSERT_NE(cell3, nullptr);
    cell3->setName("Cell3", 4);
    ASSERT_TRUE(lib->adopt(cell3, false));
    const int derived = cell2->derivativeCount();
    whenBoxShows([cell3](QMessageBox& box) {
        cell3->destroyNow();
        box.button(QMessageBox::Yes)->click();
    });
    act(cell3, clCutInheritance);
    EXPECT_EQ(at(".Lib.Cell3"), nullptr);
    EXPECT_EQ(cell2->origin(), cell);
    EXPECT_EQ(cell2->derivativeCount(), derived - 1);
}

// The controls the class had from its origin become its own and are what its derived objects
// inherit from now on.
TEST_F(ClassLibraryModelTest, ACutClassHandsTheControlsItTookOverToItsDerivedObjects) {
    for (const char* name : {"start", "later", "own"}) {
        auto* control = new Method(nullptr, NwObj::modeDerive);
        control->setName(name, 4);
        lib->appendChild(control);
    }
    run(".Lib.Cell.InitCtrl := \".Lib.start\"");
    ASSERT_EQ(run("print .Models.Frame.MyCell2.InitCtrl"), ".Lib.start\n");
    BoxAnswers answers({QMessageBox::Yes});
    act(cell2, clCutInheritance);
    run(".Lib.Cell.InitCtrl := \".Lib.later\"");
    EXPECT_EQ(run("print .Lib.Cell2.InitCtrl"), ".Lib.start\n");
    EXPECT_EQ(run("print .Models.Frame.MyCell2.InitCtrl"), ".Lib.start\n");
    run(".Lib.Cell2.InitCtrl := \".Lib.own\"");
    EXPECT_EQ(run("print .Models.Frame.MyCell2.InitCtrl"), ".Lib.own\n");
}

TEST_F(ClassLibraryModelTest, ACutClassWhoseOriginHasNoOriginHasNoneAfterwards) {
    NwObj* station = made(".MaterialFlow.SingleProc", lib, "Plain");
    NwObj* derived = made(".Lib.Plain", at(".Models.Frame"), "MyPlain");
    ASSERT_EQ(station->origin(), at(".MaterialFlow.SingleProc"));
    ASSERT_EQ(station->origin()->origin(), nullptr);
    run(".MaterialFlow.SingleProc.ProcTime := 3");
    BoxAnswers answers({QMessageBox::Yes});
    act(station, clCutInheritance);
    EXPECT_EQ(answers.texts,
              std::vector<std::string>{"Do you want that the class '.Lib.Plain' no longer has an "
                                       "origin?"});
    EXPECT_EQ(station->origin(), nullptr);
    EXPECT_EQ(derived->origin(), station);
    run(".MaterialFlow.SingleProc.ProcTime := 4");
    EXPECT_EQ(run("print .Models.Frame.MyPlain.ProcTime = 3"), "true\n");
}

TEST_F(ClassLibraryModelTest, AClassInALockedFolderKeepsItsOrigin) {
    lib->setLockText(encryptToLockText("secret").value());
    BoxAnswers answers({QMessageBox::Ok});
    act(cell2, clCutInheritance);
    EXPECT_EQ(cell2->origin(), cell);
    for (const std::string& text : answers.texts)
        EXPECT_EQ(text.find("Do you want"), std::string::npos) << text;
    // Without an origin there is nothing to cut.
    act(cell, clCutInheritance);
    EXPECT_EQ(cell->origin(), at(".MaterialFlow.Frame"));
}

// The file holds "Cell" with a second station that the model's "Cell" no longer has.
TEST_F(ClassLibraryModelTest, UpdatingTheLibraryPutsTheLoadedClassInPlaceOfTheModelsOne) {
    ASSERT_NE(made(".MaterialFlow.SingleProc", cell, "Added"), nullptr);
    const fs::path file = files / "cell.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*cell, file));
    at(".Lib.Cell.Added")->destroyNow();
    NwObj* myCell = made(".Lib.Cell", at(".Models.Frame"), "MyCell");
    ASSERT_EQ(at(".Models.Frame.MyCell.Added"), nullptr);

    BoxAnswers answers({QMessageBox::Yes});
    whenFileChosen(file.string());
    act(cell2, clUpdateClassLibrary);
    NwObj* loaded = at(".Lib.Cell");
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(at(".Lib.Cell.Added"), nullptr) << "the file's class";
    EXPECT_EQ(at(".Lib.Cell1"), nullptr) << "in place of the model's, not beside it";
    EXPECT_TRUE(loaded->hasFlag(NwObj::flagSelected));
    EXPECT_EQ(lib->childAt(0), loaded) << "at the old class's place";
    // The model's objects stay and derive from the loaded class, and so do their contents.
    EXPECT_EQ(at(".Models.Frame.MyCell"), myCell);
    EXPECT_EQ(myCell->origin(), loaded);
    EXPECT_EQ(at(".Models.Frame.MyCell.Station")->origin(), at(".Lib.Cell.Station"));
    ASSERT_NE(at(".Models.Frame.MyCell.Added"), nullptr);
    EXPECT_EQ(at(".Models.Frame.MyCell.Added")->origin(), at(".Lib.Cell.Added"));
    EXPECT_EQ(cell2->origin(), loaded);
    EXPECT_EQ(instance->origin(), cell2);
}

// Loaded as an object file without replacing, the same file comes in beside the model's class.
TEST_F(ClassLibraryModelTest, LoadingTheSameFileAsAnObjectPutsItBesideTheModelsClass) {
    const fs::path file = files / "cell.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*cell, file));
    BoxAnswers answers({QMessageBox::Yes});
    whenFileChosen(file.string());
    act(cell, clLoadObject);
    EXPECT_EQ(at(".Lib.Cell"), cell);
    ASSERT_NE(at(".Lib.Cell1"), nullptr);
    EXPECT_EQ(cell2->origin(), cell);
}

// A class of another kind cannot take over: the model stays as it was.
TEST_F(ClassLibraryModelTest, AnUpdateByAClassOfAnotherKindChangesNothing) {
    NwObj* station = made(".MaterialFlow.SingleProc", lib, "Spare");
    const fs::path file = files / "spare.obj";
    ASSERT_TRUE(ObjectFile::writeObjectFile(*station, file));
    station->destroyNow();
    NwObj* frame = made(".MaterialFlow.Frame", lib, "Spare");
    NwObj* derived = made(".Lib.Spare", at(".Models.Frame"), "MySpare");

    BoxAnswers answers({QMessageBox::Yes});
    whenFileChosen(file.string());
    act(frame, clUpdateClassLibrary);
    EXPECT_EQ(at(".Lib.Spare"), frame);
    EXPECT_EQ(derived->origin(), frame);
    EXPECT_EQ(at(".Lib.Spare1"), nullptr);
    ASSERT_FALSE(answers.texts.empty());
    EXPECT_NE(answers.texts.back().find("cannot be merged"), std::string::npos)
        << answers.texts.back();
}

} // namespace
