// Users' libraries loaded, called and freed by methods: a real shared object built beside the
// tests, whose functions take and answer records, call back into the model, and fault.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/script/CInterfaceLibraries.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/UiMailbox.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string library = KORVANT_USER_LIBRARY;

// Fixture for methods that load the test library into a model whose frame has an integer attribute
// count. Loaded libraries and their numbering belong to one shared instance, so TearDown frees
// them all; that is why a test can expect its first load to be number 2.
class LibraryBuiltinsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        frame->insertAttribute(frame->newAttribute("count", FreeAttr::typeInteger), -1);
    }
    void TearDown() override {
        CInterfaceLibraries::instance().freeAll();
        ModelState::clearPath();
        ModelTest::TearDown();
    }

    // The text of the call's result in a method that loaded the library first.
    Answer call(const std::string& expression) {
        // Loads the library anew on every call and keeps its number in n for the expression. After
        // freeAll n is 2, which is why later methods in a test can name the library as 2 without
        // loading it.
        return evaluate("-> any\nvar n: integer := loadLibrary(\"" + library + "\")\nreturn " +
                        expression + "\n");
    }
    static std::string quoted(const std::string& text) { return "\"" + text + "\""; }
    ComputerAccessSwitch computerAccess;
};

// The first loads are 2 and 3, the failed one answers -1 but uses up 4, and the next is 5. Freeing
// a number nobody holds answers false, and freeing everything starts the numbering at 2 again.
TEST_F(LibraryBuiltinsTest, LoadsAreNumberedFromTwoAndAFailedOneUsesItsNumber) {
    EXPECT_EQ(evaluate("-> integer\nreturn loadLibrary(" + quoted(library) + ")").text, "2");
    EXPECT_EQ(evaluate("-> integer\nreturn loadLibrary(" + quoted(library) + ")").text, "3");
    console.output.clear();
    EXPECT_EQ(evaluate("-> integer\nreturn loadLibrary(\"/nowhere/missing.so\")").text, "-1");
    // Only the start of the line is compared, because the reason after it comes from the system.
    EXPECT_EQ(console.output.rfind("loadLibrary(\"/nowhere/missing.so\"): ", 0), 0u)
        << console.output;
    EXPECT_EQ(evaluate("-> integer\nreturn loadLibrary(" + quoted(library) + ")").text, "5");
    EXPECT_EQ(evaluate("-> boolean\nreturn freeLibrary(9)").text, "false");
    EXPECT_EQ(evaluate("-> string\nreturn getLoadedLibrary(2)").text, library);
    // The number is cut to an integer, so 3.7 frees library 3, as the empty name below shows.
    EXPECT_EQ(evaluate("-> boolean\nreturn freeLibrary(3.7)").text, "true");
    EXPECT_EQ(evaluate("-> string\nreturn getLoadedLibrary(3)").text, "");

    CInterfaceLibraries::instance().freeAll();
    EXPECT_EQ(evaluate("-> integer\nreturn loadLibrary(" + quoted(library) + ")").text, "2");
}

// A name without a folder is the model's file beside it, never one the system finds in its
// own folders or in the current folder.
TEST_F(LibraryBuiltinsTest, ANameWithoutAFolderLiesInTheModelsFolder) {
    const TempFolder base;
    fs::create_directories(base / "model");
    fs::create_directories(base / "current");
    fs::copy_file(library, base / "model" / "userlibrary.so");
    fs::copy_file(library, base / "current" / "other.so");
    ModelState::setPath(base / "model" / "model.tolv", true);
    {
        // The current folder holds other.so and the model's folder does not, so a search there
        // would find it and the load below would wrongly succeed.
        WorkingFolder current(base / "current");
        EXPECT_EQ(evaluate("-> integer\nreturn loadLibrary(\"userlibrary.so\")").text, "2");
        EXPECT_EQ(evaluate("-> string\nreturn getLoadedLibrary(2)").text,
                  (base / "model" / "userlibrary.so").string());
        EXPECT_EQ(evaluate("-> integer\nreturn loadLibrary(\"other.so\")").text, "-1");
        // The system's loader knows this name from its own folders; the failure shows that the
        // bare name is not handed to it.
        EXPECT_EQ(evaluate("-> integer\nreturn loadLibrary(\"libc.so.6\")").text, "-1");
    }
    // The temporary folder ends with this test body, before TearDown, so the library is freed
    // while its file still exists.
    CInterfaceLibraries::instance().freeAll();
}

TEST_F(LibraryBuiltinsTest, CallsAnswerTheLibrarysValuesOrTheirErrors) {
    struct Case {
        std::string expression;
        std::string text;
        std::string error;
    };
    // Ends at "0x" because the address that follows differs from run to run; the end of the
    // message is checked apart.
    const std::string divideError =
        "Error in external C function 'divide'. Error: Integer Divide by Zero (0xC0000094, 0x";
    const Case cases[] = {
        {"callLibrary(n, \"add\", 2, 3.5)", "5.5", ""},
        {"callLibrary(n, \"nosuch\")", "", "Unknown identifier nosuch"},
        {"callLibrary(\"2\", \"add\")", "",
         "Incompatible types in callLibrary, argument 1: integer expected."},
        {"callLibrary(n, 3)", "",
         "Incompatible types in callLibrary, argument 2: string expected."},
        {"callLibrary(n + 10, \"add\", 1, 1)", "", loadResourceStringUtf8(8179)},
        {"callLibrary(n, \"refuseWithText\")", "", "The library refuses."},
        {"callLibrary(n, \"describe\", \"äb\")", "5:äb", ""},
        {"callLibrary(n, \"describe\", makeArray(1, 2))", "16:2,2,2", ""},
        {"callLibrary(n, \"describe\", makeArray(\"a\", 2.5, true))", "16:3,5,3,4", ""},
        {"callLibrary(n, \"describe\", 2.5 * 1)", "3", ""},
        {"callLibrary2(n, \"plainAdd\", false, 0, 2, 40)", "42", ""},
        {"callLibrary2(n, \"plainJoin\", true, \"\", \"a\", true)", "a+", ""},
        {"callLibrary2(n, \"plainAdd\", false, 0, 2.5, 1)", "",
         "Incompatible types in callLibrary2, argument 5: integer|bool|string expected."},
        {"callLibrary2(n, \"plainAdd\", 1, 0, 2, 1)", "",
         "Incompatible types in callLibrary2, argument 3: boolean expected."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        Answer answer = call(c.expression);
        EXPECT_EQ(answer.text, c.text);
        EXPECT_EQ(answer.error, c.error);
        // Gives the next case a fresh load as number 2.
        CInterfaceLibraries::instance().freeAll();
    }
    // Not followed by freeAll, so the calls below still find this library as number 2.
    Answer divided = call("callLibrary(n, \"divide\", 1, 0)");
    EXPECT_EQ(divided.error.rfind(divideError, 0), 0u) << divided.error;
    EXPECT_TRUE(divided.error.ends_with(").")) << divided.error;
    // The fault left nothing behind: the next call works.
    EXPECT_EQ(evaluate("-> any\nreturn callLibrary(2, \"add\", 1, 1.5)").text, "2.5");
    Answer faulted = evaluate("-> any\nreturn callLibrary(2, \"writeThroughNull\")");
    EXPECT_NE(faulted.error.find("Error: Access Violation (0xC0000005, 0x"), std::string::npos)
        << faulted.error;
    // Integer division, 7 / 2 = 3, in the same function that faulted before: it works again after
    // two faults.
    EXPECT_EQ(evaluate("-> any\nreturn callLibrary(2, \"divide\", 7, 2)").text, "3");
}

// A library that uses up the stack is stopped there; the method and the next call go on.
TEST_F(LibraryBuiltinsTest, ACallThatRunsOutOfStackIsAnError) {
    Answer overflowed = call("callLibrary(n, \"overflow\")");
    EXPECT_EQ(overflowed.error.rfind("Error in external C function 'overflow'. Error: Stack "
                                     "Overflow (0xC00000FD, 0x",
                                     0),
              0u)
        << overflowed.error;
    // Uses the library loaded by the overflowing call, so it must still be loaded and callable.
    EXPECT_EQ(evaluate("-> any\nreturn callLibrary(2, \"add\", 1, 1.5)").text, "2.5");
}

// The library calls back into the core to read paths, run built-in functions and assign
// attributes. An error of a built-in reaches the method in its own words, such as the parameter
// count of strlen, while a bare error code of the library is wrapped in "Error in external C
// function". strlen of "äb" is 2, so it counts characters and not UTF-8 bytes.
TEST_F(LibraryBuiltinsTest, TheLibraryReachesTheModelThroughTheInterface) {
    const std::string lengthError = "Wrong number of parameters in strlen: 0 passed, 1 expected.";
    struct Case {
        std::string expression;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"callLibrary(n, \"evaluate\", \".Model.count\")", "7", ""},
        {"callLibrary(n, \"evaluate\", \".Model\")", "*.Model", ""},
        {"callLibrary(n, \"evaluate\", \".Model.nosuch\")", "",
         "Error in external C function 'evaluate'. Error: 2."},
        {"callLibrary(n, \"callBuiltin\", \"strlen\", \"äb\")", "2", ""},
        {"callLibrary(n, \"callBuiltin\", \"sqrt\", -1)", "", loadResourceStringUtf8(8090)},
        {"callLibrary(n, \"callBuiltin\", \"strlen\")", "", lengthError},
        {"callLibrary(n, \"callBuiltin\", \"nosuch\")", "",
         "Error in external C function 'callBuiltin'. Error: 1."},
        {"callLibrary(n, \"fromWorkerThread\")", "9,9,9,9,9,9,9,9", ""},
    };
    // Set before the cases run, since the first one reads the 7 back.
    evaluate(".Model.count := 7");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        Answer answer = call(c.expression);
        EXPECT_EQ(answer.text, c.text);
        EXPECT_EQ(answer.error, c.error);
        CInterfaceLibraries::instance().freeAll();
    }
    EXPECT_EQ(call("callLibrary(n, \"assign\", .Model, \"count\", 9)").text, "assigned");
    // Read by a separate method, so the 9 must have reached the model itself.
    EXPECT_EQ(evaluate("-> integer\nreturn .Model.count").text, "9");
}

// In a frame, "class:k" names the unit numbered k of the unit class of that name there; the
// path goes on from the unit.
TEST_F(LibraryBuiltinsTest, APathReachesAUnitByItsClassAndNumber) {
    auto* unitClass = new LoggedPart(log);
    unitClass->setName("Part", 4);
    ASSERT_TRUE(frame->insertChild(unitClass, false));
    NwObj* unit = unitClass->cloneObject(NwObj::modeDerive);
    place(unit, "Unit");
    // The number is read from the unit instead of assumed, and the paths are built from it.
    const std::string number = std::to_string(static_cast<MatToken*>(unit)->number());
    struct Case {
        std::string path;
        std::string text;
        std::string error;
    };
    const std::string refused = "Error in external C function 'evaluate'. Error: 2.";
    // The refused paths each break one condition: the next number belongs to no unit, count is an
    // attribute and not a unit class, and .Part looks for the class outside the frame that holds
    // it.
    const Case cases[] = {
        {".Model.Part:" + number, "*.Model.Part:" + number, ""},
        {".Model.Part:" + number + ".name", "Unit", ""},
        {".Model.Part:" + std::to_string(std::stoi(number) + 1), "", refused},
        {".Model.count:1", "", refused},
        {".Part:" + number, "", refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Answer answer = call("callLibrary(n, \"evaluate\", \"" + c.path + "\")");
        EXPECT_EQ(answer.text, c.text);
        EXPECT_EQ(answer.error, c.error);
        CInterfaceLibraries::instance().freeAll();
    }
}

// A thread of the library posts a message to the library; the core calls its callback on
// its own thread once that is free, and only while the library is loaded.
TEST_F(LibraryBuiltinsTest, ALibrarysMessageReachesItsCallbackOnTheCoresThread) {
    ASSERT_TRUE(UiApplication::ensure());
    // Delivers whatever is still waiting, so that the later drains concern only the messages of
    // this test.
    UiMailbox::drain();
    const std::string load = "-> any\nvar n: integer := loadLibrary(\"" + library + "\")\n";
    // "true" says only that the message was posted; the callback has not run yet, as the next call
    // shows.
    EXPECT_EQ(evaluate(load + "return callLibrary(n, \"postToSelf\", 42)").text, "true");
    EXPECT_EQ(evaluate("-> any\nreturn callLibrary(2, \"lastMessage\")").text, "0")
        << "not before the core's thread is free";
    UiMailbox::drain();
    EXPECT_EQ(evaluate("-> any\nreturn callLibrary(2, \"lastMessage\")").text, "42");

    EXPECT_EQ(evaluate("-> any\nreturn callLibrary(2, \"postToSelf\", 7)").text, "true");
    // Freed while the 7 is still waiting, so the drain below finds a message whose library is gone
    // and must drop it.
    CInterfaceLibraries::instance().freeAll();
    UiMailbox::drain();
    EXPECT_NE(evaluate(load + "return callLibrary(n, \"lastMessage\")").text, "7")
        << "the library that posted was gone";
}

TEST_F(LibraryBuiltinsTest, ArraysGoAsRecordsOneDimensionOnly) {
    Answer twoDimensional =
        evaluate("-> any\nvar a: integer[2, 2]\nvar n: integer := loadLibrary(" + quoted(library) +
                 ")\nreturn callLibrary(n, \"describe\", a)\n");
    // The method itself does not fail: the refusal reaches the library as the argument, and
    // describe answers with its text.
    EXPECT_EQ(twoDimensional.text, "15:The C interface does not support two-dimensional arrays.");
    CInterfaceLibraries::instance().freeAll();
    // The way back: an array answered by the library becomes a list whose elements keep their own
    // types, here an integer, a real and a string.
    Answer back = call("callLibrary(n, \"threeValues\")");
    EXPECT_EQ(back.text, "[2, 3.5, x]");
    EXPECT_EQ(back.error, "");
}

TEST_F(LibraryBuiltinsTest, TheSettingRefusesLoading) {
    Interpreter::setComputerAccessProhibited(true);
    const std::string reason = loadResourceStringUtf8(9811);
    // Both ways of loading are refused, and the error names the function the method called.
    for (const char* function : {"loadLibrary", "loadExternal"}) {
        Answer answer =
            evaluate(std::string("-> any\nreturn ") + function + "(" + quoted(library) + ")");
        EXPECT_EQ(answer.error, std::string("Error in '") + function + "':\n" + reason);
    }
    // The setting is global, so it is lifted before the remaining loads and before the test ends.
    Interpreter::setComputerAccessProhibited(false);
    EXPECT_EQ(evaluate("-> string\nreturn getLoadedExternal").text, "");
    // Number 2 shows that a refused load uses up no number, unlike a load that was tried and
    // failed.
    EXPECT_EQ(evaluate("-> integer\nreturn loadLibrary(" + quoted(library) + ")").text, "2");
}

TEST_F(LibraryBuiltinsTest, TheOutdatedFormsKeepOneLibraryAsNumberOne) {
    EXPECT_EQ(evaluate("-> boolean\nreturn loadExternal(" + quoted(library) + ")").text, "true");
    EXPECT_EQ(evaluate("-> boolean\nreturn loadExternal(" + quoted(library) + ")").text, "true");
    EXPECT_EQ(evaluate("-> string\nreturn getLoadedExternal").text, library);
    // Takes no library number, because these forms know just the one library: 1 + 2.5 gives 3.5.
    EXPECT_EQ(evaluate("-> any\nreturn externCall(\"add\", 1, 2.5)").text, "3.5");
    EXPECT_EQ(evaluate("-> boolean\nreturn unloadExternal").text, "true");
    // Two loads, one library: the second replaced the first.
    EXPECT_EQ(evaluate("-> boolean\nreturn unloadExternal").text, "false");
}

} // namespace
