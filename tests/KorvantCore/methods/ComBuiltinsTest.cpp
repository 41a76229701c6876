// Automation objects and remote instances of the application, which Linux does not have: every
// creation fails after its checks, no instance ever lives, and so every handle is invalid.
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/ComputerAccessSwitch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ComBuiltinsTest : public ScriptRunTest {
protected:
    // Wraps the call in a method that returns its value, and answers the error text of the run.
    std::string errorOf(const std::string& call) {
        return runSource("-> any\nreturn " + call + "\n").error;
    }
    ComputerAccessSwitch computerAccess;
};

TEST_F(ComBuiltinsTest, CreationFailsAfterItsChecks) {
    const std::string notSupported = loadResourceStringUtf8(8785);
    struct Case {
        const char* call;
        std::string error;
    };
    // The last row shows the order: 5 is no object, and that is reported in place of the general
    // refusal. The row before it has void in the same position, which passes the check.
    const Case cases[] = {
        {"createCOMObject(\"Excel.Application\")", notSupported},
        {"createCOMObject(\"{00024500-0000-0000-C000-000000000046}\", \"host\")", notSupported},
        {"createCOMObjectFromFile(\"X.Y\", \"x.so\")", notSupported},
        {"createRemoteVantrix(\"\")", notSupported},
        {"createRemoteVantrix(\"localhost\", void, \"m.kvm\", \"\", true)", notSupported},
        {"createRemoteVantrix(\"\", 5)",
         "Incompatible types in createRemoteVantrix, argument 2: object expected."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.call), c.error) << c.call;
}

TEST_F(ComBuiltinsTest, CreationNeedsAccessToTheComputer) {
    // The same createCOMObject call is refused as not supported in the test above; here the
    // prohibition is reported instead, so it is checked earlier.
    Interpreter::setComputerAccessProhibited(true);
    for (const char* function : {"createCOMObject", "createRemoteVantrix"}) {
        EXPECT_EQ(errorOf(std::string(function) + "(\"Excel.Application\")"),
                  std::string("Error in '") + function + "':\n" + loadResourceStringUtf8(9811));
    }
}

// Neither 1 nor 0 names an instance, so 0 is no special value meaning none or all.
TEST_F(ComBuiltinsTest, EveryHandleIsInvalidAndClosingAllSucceeds) {
    const std::string invalidHandle = loadResourceStringUtf8(8068);
    for (const char* call : {"getInterfaceOfRemoteVantrix(1)", "closeRemoteVantrix(0)"})
        EXPECT_EQ(errorOf(call), invalidHandle) << call;
    // Having nothing to end counts as success, so the answer is true.
    RunOutcome outcome = runSource("-> boolean\nreturn TerminateAllRemoteVantrixs\n");
    // Must stop the test on null, as the next line dereferences the result; the error text then
    // tells why the run gave none.
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_TRUE(outcome.result->getBoolean());
}

} // namespace
