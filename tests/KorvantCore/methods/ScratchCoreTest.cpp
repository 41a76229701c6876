#include "KorvantCore/methods/ScratchCore.h"

#include "KorvantCore/methods/AnonymousMethod.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/Interpreter.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ScratchCoreTest : public ScriptRunTest {
protected:
    void TearDown() override {
        while (scratch().depth() > 0)
            scratch().pop();
        ScriptRunTest::TearDown();
    }

    // The value the scratch core's text gives, as text.
    static std::string ran(MethodCore& core) {
        OwnedValue result(Interpreter::executeSynchronously(core, nullptr));
        if (!result)
            return "error: " + Interpreter::lastSynchronousError();
        std::string text;
        result->printOn(text);
        return text;
    }

    // Made when the core starts, in SetUp.
    static ScratchCore& scratch() { return AnonymousMethod::scratchCore(); }
};

// A text pushed while another one is pushed gets code and declarations of its own; once it is
// popped, the outer text's source, code and declarations are back as they were.
TEST_F(ScratchCoreTest, ANestedTextLeavesTheOuterTextAsItWas) {
    const char* outerText = "-> integer\nreturn 3 + 4\n";
    MethodCore& outer = scratch().push(outerText);
    ASSERT_FALSE(outer.hasSyntaxError());
    EXPECT_EQ(&outer.owner(), &AnonymousMethod::method());
    EXPECT_EQ(scratch().depth(), 1);

    MethodCore& inner = scratch().push("param a: integer := 5\n-> integer\nreturn a * 2\n");
    EXPECT_EQ(&inner, &outer);
    EXPECT_EQ(scratch().depth(), 2);
    EXPECT_EQ(inner.parameterCount(), 1);
    EXPECT_EQ(ran(inner), "10");

    // A text that does not compile marks the core until it is popped.
    MethodCore& faulty = scratch().push("return +\n");
    EXPECT_TRUE(faulty.hasSyntaxError());
    scratch().pop();
    EXPECT_FALSE(inner.hasSyntaxError());
    EXPECT_EQ(ran(inner), "10");

    scratch().pop();
    EXPECT_EQ(scratch().depth(), 1);
    EXPECT_STREQ(outer.source(), outerText);
    EXPECT_EQ(outer.parameterCount(), 0);
    EXPECT_EQ(ran(outer), "7");
    scratch().pop();
    EXPECT_EQ(scratch().depth(), 0);
    EXPECT_EQ(outer.activeCount(), 0);
}

} // namespace
