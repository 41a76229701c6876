// A method that closes the model it belongs to runs on to its end without it, and may open
// another model from there; methods that something else holds to the model end with it.
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/startup/ModelOpenFixture.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/ScopedSetting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class MethodClosesModelTest : public ModelOpenTest {
protected:
    void TearDown() override {
        Interpreter::terminateAll();
        Interpreter::runPending();
        ModelClose::finishCloseModel();
        ModelOpenTest::TearDown();
    }

    // A loaded model with the frame "Frame" holding the methods, each with its source.
    void buildModel(const std::vector<std::pair<const char*, std::string>>& methods) {
        frame = new Network(nullptr, NwObj::modeDerive);
        frame->setName("Frame", 4);
        ASSERT_TRUE(root()->adopt(frame, false));
        for (const auto& [name, source] : methods) {
            auto* method = new NamedMethod(name);
            ASSERT_TRUE(frame->insertChild(method, false));
            method->core().setSource(source.c_str());
            ASSERT_FALSE(method->core().hasSyntaxError()) << name;
        }
        Palete::setModelState(Palete::modelLoaded);
    }
    NamedMethod* methodNamed(const char* name) const {
        return static_cast<NamedMethod*>(frame->findChild(name));
    }

    // The method started as a queued call, and the lines it printed; the save question and the
    // loader's notice of the file it opens are told apart.
    Lines runQueued(const char* name) { return runQueued(*methodNamed(name)); }
    Lines runQueued(NamedMethod& method) {
        console.output.clear();
        asked = false;
        loadNotices.clear();
        Interpreter::queueCall(method.core(), &method);
        Interpreter::runPending();
        Lines printed;
        std::string text = console.output;
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(start, end - start);
            if (line == saveQuestion)
                asked = true;
            else if (line.starts_with("Load model: "))
                loadNotices.push_back(line);
            else
                printed.push_back(line);
            start = end + 1;
        }
        return printed;
    }

    static const std::string saveQuestion;
    Network* frame = nullptr;
    bool asked = false;
    Lines loadNotices;
};

const std::string MethodClosesModelTest::saveQuestion = "Would you like to save your model?";

TEST_F(MethodClosesModelTest, AMethodThatClosesItsModelRunsOnToItsEnd) {
    buildModel({{"m", "var n: integer := 6\n"
                      "var t: table[integer]\n"
                      "t.create\n"
                      "t[1, 1] := 5\n"
                      "print \"before\"\n"
                      "print closeModel\n"
                      "print \"after \", n * 7, \" \", modelState\n"
                      "print schliesseModell\n"
                      "t[1, 2] := 8\n"
                      "print t[1, 1] + t[1, 2], \" \", t.yDim\n"}});
    EXPECT_EQ(runQueued("m"), (Lines{"before", "true", "after 42 unloading", "true", "13 2"}));
    EXPECT_TRUE(asked);
    EXPECT_EQ(root()->childCount(), 0) << "the model's objects are gone";
    EXPECT_EQ(Interpreter::liveChains(), 0);
    ModelClose::finishCloseModel();
    EXPECT_EQ(Palete::modelState(), Palete::modelEmpty);
}

// A close the user cancels leaves the method in its model, as it was: it still knows its own
// object, and the model stays open.
TEST_F(MethodClosesModelTest, AMethodWhoseCloseIsCancelledStaysInItsModel) {
    buildModel({{"m", "print closeModel\nprint modelState\nprint ?.name\n"}});
    CommandLineOptions::setNoMessageBox(false);
    QString shown;
    whenBoxShows([&shown](QMessageBox& box) {
        shown = box.text();
        press(box, "Cancel");
    });
    EXPECT_EQ(runQueued("m"), (Lines{"false", "loaded", "m"}));
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_EQ(shown.toStdString(), saveQuestion);
    EXPECT_EQ(Palete::modelState(), Palete::modelLoaded);
    EXPECT_FALSE(ModelClose::closePending());
    ASSERT_EQ(root()->childCount(), 1);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// Called by another method, the method ends with its caller as the model closes. Run
// synchronously by native code, or as a formula, the model stays: its caller would find the
// objects gone.
TEST_F(MethodClosesModelTest, AMethodHeldToTheModelIsNotDetached) {
    buildModel({{"caller", "print \"calling\"\ncallee\nprint \"back\"\n"},
                {"callee", "var closed := closeModel\nprint \"after \", closed\n"}});
    EXPECT_EQ(runQueued("caller"), (Lines{"calling"}));
    EXPECT_TRUE(asked);
    EXPECT_EQ(Palete::modelState(), Palete::modelUnloading);
    EXPECT_EQ(root()->childCount(), 0);
    EXPECT_EQ(Interpreter::liveChains(), 0);
    ModelClose::finishCloseModel();
    ModelOpenTest::closeModel();

    buildModel({{"sync", "print \"closed \", closeModel\n"}});
    console.output.clear();
    TransientObject* result =
        Interpreter::executeSynchronously(methodNamed("sync")->core(), methodNamed("sync"), {});
    TransientObject::recycle(result);
    EXPECT_EQ(console.output, "closed false\n");
    EXPECT_EQ(Palete::modelState(), Palete::modelLoaded);
    ASSERT_EQ(root()->childCount(), 1);

    Formula formula("closeModel", TransientObject::kindBoolean);
    TransientObject* value = Formula::evaluate(formula, frame, frame, nullptr);
    ASSERT_NE(value, nullptr) << Formula::lastEvaluationError();
    EXPECT_EQ(value->getKind(), TransientObject::kindBoolean);
    EXPECT_FALSE(value->getBoolean());
    EXPECT_EQ(Palete::modelState(), Palete::modelLoaded);
    EXPECT_EQ(root()->childCount(), 1);
}

TEST_F(MethodClosesModelTest, AMethodThatClosedItsModelLoadsAnother) {
    const fs::path other = folder / "other.tolv";
    saveSample(other, false);
    buildModel({{"m", "print closeModel\n"
                      "print ladeModell(\"" +
                          other.string() +
                          "\")\n"
                          "print modelState, \" \", modelFile\n"}});
    EXPECT_EQ(runQueued("m"), (Lines{"true", "true", "loaded " + other.string()}));
    EXPECT_EQ(loadNotices.size(), 1U);
    EXPECT_EQ(Palete::modelState(), Palete::modelLoaded);
    ASSERT_EQ(root()->childCount(), 1);
    EXPECT_STREQ(root()->childAt(0)->getName(), "Models");
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

TEST_F(MethodClosesModelTest, AModelLoadsOnlyOnceTheOpenOneIsClosed) {
    const fs::path other = folder / "other.tolv";
    saveSample(other, false);
    const std::string closeFirst = ResMessage::loadUtf8(8331).formatUtf8();
    buildModel({{"open", "print loadModel(\"" + other.string() + "\")\nprint \"after\"\n"},
                {"missing", "print closeModel\nprint loadModel(\"" +
                                (folder / "none.tolv").string() + "\")\nprint \"after\"\n"}});
    Lines printed = runQueued("open");
    ASSERT_FALSE(printed.empty());
    EXPECT_NE(console.output.find(closeFirst), std::string::npos) << console.output;
    EXPECT_EQ(console.output.find("after"), std::string::npos) << console.output;
    EXPECT_EQ(ModelState::path(), fs::path()) << "nothing was opened";
    ASSERT_EQ(root()->childCount(), 1);

    printed = runQueued("missing");
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed[0], "true");
    EXPECT_NE(console.output.find("none.tolv"), std::string::npos) << console.output;
    EXPECT_EQ(console.output.find("after"), std::string::npos) << console.output;
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// The method that closed its model and opened another calls a method of the new model that
// closes it too: that method, held to the model by its call, ends with it; the caller, which
// outlives models, runs on to its end.
TEST_F(MethodClosesModelTest, AMethodOfTheModelItOpenedEndsWhenItClosesThatModel) {
    const fs::path other = folder / "other.tolv";
    buildModel({});
    auto* closer = new Method(nullptr, NwObj::modeDerive);
    closer->setName("closer", 4);
    ASSERT_TRUE(frame->insertChild(closer, false));
    closer->core().setSource("print \"closing\"\nprint closeModel\nprint \"closer after\"\n");
    ModelState::setPath(other, true);
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    ModelOpenTest::closeModel();
    buildModel({{"m", "print closeModel\nprint loadModel(\"" + other.string() +
                          "\")\n.Frame.closer\nprint \"m after\"\n"},
                {"closer", "print \"the first model's\"\n"}});
    EXPECT_EQ(runQueued("m"), (Lines{"true", "true", "closing", "m after"}));
    EXPECT_EQ(Palete::modelState(), Palete::modelUnloading);
    EXPECT_EQ(root()->childCount(), 0) << "the second model's objects are gone";
    EXPECT_EQ(Interpreter::liveChains(), 0);
    ModelClose::finishCloseModel();
    EXPECT_EQ(Palete::modelState(), Palete::modelEmpty);
}

// The method that closed its model reaches the computer to its end as its model let it; what
// runs after the close is held to the preferences, which new models take.
TEST_F(MethodClosesModelTest, AMethodThatClosedItsModelKeepsItsAccessToTheComputer) {
    struct Case {
        bool modelProhibits;
        bool preferencesProhibit;
    };
    for (const Case& rule : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(rule.modelProhibits);
        ScopedSetting preferences(Preferences::record().prohibitAccess, rule.preferencesProhibit);
        buildModel({{"m", "print isComputerAccessPermitted\n"
                          "print closeModel\n"
                          "print isComputerAccessPermitted\n"}});
        PredestSettings::setProhibitAccess(rule.modelProhibits);
        const std::string permitted = rule.modelProhibits ? "false" : "true";
        EXPECT_EQ(runQueued("m"), (Lines{permitted, "true", permitted}));
        ASSERT_EQ(Palete::modelState(), Palete::modelUnloading);
        console.output.clear();
        TransientObject* after = Interpreter::executeText("print isComputerAccessPermitted\n");
        TransientObject::recycle(after);
        EXPECT_EQ(console.output, rule.preferencesProhibit ? "false\n" : "true\n");
        ModelClose::finishCloseModel();
        ModelOpenTest::closeModel();
    }
}

// The library's prohibition goes on holding its method once the method has closed the model
// the library was part of, though the model itself let methods reach the computer.
TEST_F(MethodClosesModelTest, AMethodOfAProhibitingLibraryStaysKeptFromTheComputer) {
    buildModel({});
    auto* library = new NwObjFolder("Conveyors", false);
    root()->appendChild(library);
    auto record = std::make_unique<LibraryInfo>();
    record->setName("Conveyors");
    library->setLibraryInfo(std::move(record));
    auto* method = new NamedMethod("m");
    library->appendChild(method);
    method->core().setSource("print isComputerAccessPermitted\n"
                             "print closeModel\n"
                             "print isComputerAccessPermitted\n"
                             "print setenv(\"KORVANT_SET_BY_A_CLOSED_LIBRARY\", \"1\")\n"
                             "print \"after\"\n");
    ASSERT_FALSE(method->core().hasSyntaxError());
    PredestSettings::setProhibitAccess(false);
    const Lines printed = runQueued(*method);
    ASSERT_GE(printed.size(), 3U) << console.output;
    EXPECT_EQ(Lines(printed.begin(), printed.begin() + 3), (Lines{"false", "true", "false"}));
    // The refusal names the library, gone with the model.
    EXPECT_NE(console.output.find("'Conveyors'"), std::string::npos) << console.output;
    EXPECT_EQ(console.output.find("after"), std::string::npos) << console.output;
    EXPECT_EQ(Palete::modelState(), Palete::modelUnloading);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// Opening a file reaches the computer: a model that shuts it away opens none from a method.
TEST_F(MethodClosesModelTest, NoModelLoadsWhereTheComputerIsShutAway) {
    const fs::path other = folder / "other.tolv";
    saveSample(other, false);
    buildModel({{"m", "print closeModel\nprint loadModel(\"" + other.string() +
                          "\")\nprint \"after\"\n"}});
    Interpreter::setComputerAccessProhibited(true);
    runQueued("m");
    EXPECT_NE(console.output.find(ResMessage::loadUtf8(9811).formatUtf8()), std::string::npos)
        << console.output;
    EXPECT_EQ(console.output.find("after"), std::string::npos) << console.output;
    EXPECT_TRUE(loadNotices.empty());
    EXPECT_EQ(root()->childCount(), 0);
    EXPECT_EQ(Palete::modelState(), Palete::modelUnloading);
}

} // namespace
