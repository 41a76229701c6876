// A method that holds a list or a method in its variables while it waits:
// the model saved meanwhile keeps the value, read into an empty model the method goes on with it
// and prints what it would have printed, and the model written again right after reading is the
// text first written.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/script/SavedRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using Lines = TimedRunTest::Lines;

// The frame has attributes `act` and `waiter` of the method type: one prints a line, the other
// waits first.
class SavedWaitingValueTest : public SavedRunTest {
protected:
    void SetUp() override {
        SavedRunTest::SetUp();
        auto act = frame->newAttribute("act", FreeAttr::typeMethod);
        act->method()->setSource("print \"acting\"\n");
        frame->insertAttribute(std::move(act), -1);
        auto waiter = frame->newAttribute("waiter", FreeAttr::typeMethod);
        waiter->method()->setSource("wait 10\nprint \"waited\"\n");
        frame->insertAttribute(std::move(waiter), -1);
    }

    // Runs the holder to 20 without a save, then again saved and read at 5; answers the
    // saved text.
    std::string runSavedAt5(const char* source, const Lines& printed) {
        TestMethod* holder = methodInFrame("holder", source);
        EXPECT_EQ(runWith(20, {holder}), printed);
        EXPECT_EQ(runWith(5, {holder}), Lines{});
        EXPECT_EQ(Interpreter::sleepingCount(), 1u);
        return save();
    }
    void forgetHolder() {
        resetAll();
        if (NwObj* left = frame->findChild("holder"))
            left->destroyNow();
    }

    // The type byte a value of the kind starts with, on a line of its own.
    static std::string typeLine(std::uint8_t kind) {
        return std::string("\n") +
               static_cast<char>(kind <= TransientObject::kindIndex ? kind + 100 : kind + 114);
    }
};

struct HeldValue {
    const char* what;
    const char* source;
    std::uint8_t kind;
    Lines printed;
};

const HeldValue heldValues[] = {
    {"an owned list",
     "var s: any := getCallStack\n"
     "wait 10\n"
     "print s[2, 1], \" \", s[1, 1]\n",
     TransientObject::kindList,
     {"1 .Model.holder @10"}},
    {"arrays of any kind with absent and void elements",
     "var absent: any[2]\n"
     "var held: any[]\n"
     "held.append(void)\n"
     "wait 10\n"
     "print absent, held\n",
     TransientObject::kindArray,
     {"[, ][VOID] @10"}},
};

TEST_F(SavedWaitingValueTest, AValueHeldWhileWaitingComesBackWithTheModel) {
    for (const HeldValue& held : heldValues) {
        SCOPED_TRACE(held.what);
        const std::string saved = runSavedAt5(held.source, held.printed);
        const std::string state = block(saved, "Interpreter");
        EXPECT_NE(state.find(typeLine(held.kind)), std::string::npos) << state;

        EXPECT_EQ(open(whole(saved)), Lines{});
        EXPECT_EQ(Interpreter::sleepingCount(), 1u);
        EXPECT_EQ(saveAgain(), saved) << state;
        EXPECT_EQ(runOnTo(20), held.printed);
        EXPECT_EQ(Interpreter::sleepingCount(), 0u);
        forgetHolder();
    }
}

// An empty place of a station that a waiting method holds is written with the model, so the
// method finds the same place after reading.
TEST_F(SavedWaitingValueTest, AnEmptyPlaceHeldWhileWaitingComesBackWithTheModel) {
    add<Machine>("M");
    const Lines printed = {"true @10"};
    const std::string saved = runSavedAt5("var p: any := .Model.M.PE(2, 1)\n"
                                          "wait 10\n"
                                          "print p = .Model.M.PE(2, 1)\n",
                                          printed);
    EXPECT_NE(block(saved, "Machine").find("\n{ 1\nPtr "), std::string::npos) << saved;

    EXPECT_EQ(open(whole(saved)), Lines{});
    EXPECT_EQ(saveAgain(), saved);
    EXPECT_EQ(runOnTo(20), printed);
}

// A text run by a method and a method an attribute holds wait in the called frame: the frame
// names its text, or the object and the attribute, and goes on after reading.
TEST_F(SavedWaitingValueTest, TextsAndAttributeMethodsWaitOnInTheModelRead) {
    struct Case {
        const char* what;
        const char* source;
        const char* methodLine;
        Lines printed;
    };
    const Case cases[] = {
        {"a text", "executeCode(\"wait 10\")\nprint 5\n", "\nStringM2 \"wait 10\"\n", {"5 @10"}},
        {"an attribute's method", ".Model.waiter\n", "\nFACore ", {"waited @10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string saved = runSavedAt5(c.source, c.printed);
        const std::string state = block(saved, "Interpreter");
        EXPECT_NE(state.find(c.methodLine), std::string::npos) << state;

        EXPECT_EQ(open(whole(saved)), Lines{});
        EXPECT_EQ(Interpreter::sleepingCount(), 1u);
        EXPECT_EQ(saveAgain(), saved) << state;
        EXPECT_EQ(runOnTo(20), c.printed);
        forgetHolder();
    }
}

// A call whose argument waits: the calling frame holds the method it is about to call, or the
// object and the member's name, which come back with the model, and the call goes on with the
// argument's result. (Each in a model of its own: a model read holds no names of the first.)
class WaitingArgumentTest : public SavedWaitingValueTest {
protected:
    void runsOnAfterReading(const char* source, const Lines& printed) {
        methodInFrame("late", "-> integer\nwait 10\nreturn 5\n");
        methodInFrame("show", "param n: integer\nprint n * 3\n");
        const std::string saved = runSavedAt5(source, printed);
        EXPECT_EQ(open(whole(saved)), Lines{});
        EXPECT_EQ(saveAgain(), saved) << block(saved, "Interpreter");
        EXPECT_EQ(runOnTo(20), printed);
    }
};

TEST_F(WaitingArgumentTest, TheMethodCalledComesBack) {
    runsOnAfterReading(".Model.show(.Model.late)\n", {"15 @10"});
}

TEST_F(WaitingArgumentTest, TheMemberCalledComesBack) {
    runsOnAfterReading(
        "var t: table[integer]\nt.create\nt.writeRow(1, 1, .Model.late)\nprint t[1, 1]\n",
        {"5 @10"});
}

TEST_F(WaitingArgumentTest, TheCellReferenceComesBack) {
    runsOnAfterReading("var t: table[integer]\nt.create\nt[1, 5] := 8\nprint t[1, .Model.late]\n",
                       {"8 @10"});
}

// An attribute that no longer holds the method, or a text that is gone: the chain cannot be
// rebuilt, the reading says so, and nothing of it runs.
TEST_F(SavedWaitingValueTest, AFrameWhoseMethodCannotBeFoundIsReported) {
    struct Case {
        const char* what;
        const char* source;
        const char* from;
        const char* to;
        Lines printed;
    };
    const Case cases[] = {
        {"an attribute of another name",
         ".Model.waiter\n",
         "\"waiter\"\nPtr",
         "\"gone\"\nPtr",
         {"waited @10"}},
        {"an attribute of no object",
         ".Model.waiter\n",
         "\nFACore ",
         "\nFACore fffff0 \"waiter\"\nx ",
         {"waited @10"}},
        {"a method line of no kind known",
         "executeCode(\"wait 10\")\nprint 5\n",
         "\nStringM2 \"",
         "\nStringM9 \"",
         {"5 @10"}},
    };
    const std::string reported = std::string(loadResourceStringUtf8(8499)).substr(0, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string saved = runSavedAt5(c.source, c.printed);
        const std::size_t at = saved.find(c.from);
        ASSERT_NE(at, std::string::npos) << saved;
        saved.replace(at, std::strlen(c.from), c.to);
        const Lines read = open(whole(saved));
        EXPECT_NE(std::find_if(read.begin(), read.end(),
                               [&](const std::string& line) { return line.starts_with(reported); }),
                  read.end());
        EXPECT_EQ(Interpreter::sleepingCount(), 0u);
        const Lines after = runOnTo(20);
        EXPECT_EQ(after, Lines{});
        forgetHolder();
    }
}

} // namespace
