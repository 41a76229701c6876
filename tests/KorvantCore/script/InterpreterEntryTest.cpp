// Work that the system starts from outside running code: texts run at once and the chain of the
// method "execute" that stands for work started from outside.
#include "KorvantCore/methods/AnonymousMethod.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/ScratchCore.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class InterpreterEntryTest : public ScriptRunTest {
protected:
    // What the text gave, as text, or "error: " and the reason.
    static std::string executed(const char* text) {
        OwnedValue result(Interpreter::executeText(text));
        if (!result)
            return "error: " + Interpreter::lastSynchronousError();
        std::string shown;
        result->printOn(shown);
        return shown;
    }
};

// A text runs at once in a chain of its own: names resolve from the root folder, the result
// comes back, and a failure or a text that does not compile gives the reason instead. Nothing
// of the text stays behind.
TEST_F(InterpreterEntryTest, ATextRunsAtOnceFromTheRootFolder) {
    methodWithSource("f", "-> integer\nreturn 6\n");
    struct Case {
        const char* text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"-> integer\nreturn 3 + 4\n", "7"},
        {"-> integer\nreturn f * 7\n", "42"},
        {"-> boolean\nreturn ? = void\n", "true"},
        {"print foo\n", "error: Unknown identifier foo"},
        // A text run at once cannot wait: its caller waits for its end.
        {"wait 1\n", "error: " + std::string(loadResourceStringUtf8(8134))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(executed(c.text), c.expected) << c.text;
        EXPECT_EQ(AnonymousMethod::scratchCore().depth(), 0) << c.text;
        EXPECT_EQ(AnonymousMethod::scratchCore().core().activeCount(), 0) << c.text;
        EXPECT_EQ(Interpreter::liveChains(), 0) << c.text;
        EXPECT_EQ(Interpreter::levelCount(), 1u) << c.text;
    }

    console.output.clear();
    std::string compileError = executed("return +\n");
    EXPECT_EQ(compileError.rfind("error: ", 0), 0u);
    EXPECT_GT(compileError.size(), std::string("error: ").size());
    EXPECT_EQ(console.lines(), std::vector<std::string>{compileError.substr(7)});
    EXPECT_EQ(AnonymousMethod::scratchCore().depth(), 0);
}

// A text whose parse fails without a message of its own (void as an operand) is refused as a
// syntax error on its first line, not with the message an earlier compile left behind.
TEST_F(InterpreterEntryTest, ATextRefusedWithoutAMessageIsASyntaxErrorOfItsOwn) {
    TestMethod* broken = methodWithSource("broken", "print +\n");
    broken->core().ensureCompiled();
    ASSERT_TRUE(broken->core().hasSyntaxError());
    std::string syntaxError =
        ResMessage::loadUtf8With2(8591, MsgArg::fromInt(1),
                                  MsgArg::fromString(loadResourceStringUtf8(8908)))
            .formatUtf8();
    for (const char* text : {"print void + 1\n", "var n: integer\nn := -void\n"}) {
        EXPECT_EQ(executed(text), "error: " + syntaxError) << text;
        console.output.clear();
        Interpreter::TextRun run = Interpreter::runText(text, "start.txt");
        EXPECT_FALSE(run.compiled) << text;
        EXPECT_EQ(console.lines(),
                  std::vector<std::string>{"Error in the method text 'start.txt': " + syntaxError})
            << text;
    }
}

// The chain of "execute" is opened once however often it is asked for, takes the work queued
// meanwhile, and ends at its first instruction.
TEST_F(InterpreterEntryTest, TheChainOfExecuteIsOpenedOnceAndEndsAtOnce) {
    MethodCore& anonymous = AnonymousMethod::method().core();
    Interpreter::startAnonymousChain();
    Interpreter::startAnonymousChain();
    EXPECT_EQ(Interpreter::levelCount(), 2u);
    EXPECT_EQ(Interpreter::liveChains(), 1);
    EXPECT_TRUE(Interpreter::executionPending());
    EXPECT_EQ(anonymous.activeCount(), 1);

    TestMethod* m = methodWithSource("m", "print \"m\"\n");
    Interpreter::queueCall(m->core(), m);
    console.output.clear();
    Interpreter::runPending();
    EXPECT_EQ(console.lines(), std::vector<std::string>{"m"});
    EXPECT_EQ(Interpreter::levelCount(), 1u);
    EXPECT_EQ(Interpreter::liveChains(), 0);
    EXPECT_EQ(anonymous.activeCount(), 0);
}

} // namespace
