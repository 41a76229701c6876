// A call site remembers the method its name found, and forgets it as soon as the children of
// any folder or frame change: calls always reach the method that bears the name now.
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CallSiteCacheTest : public ScriptRunTest {
protected:
    // A method object that takes a new name as the model's methods do.
    Method* renamableMethod(NwObjFolder* location, const char* name, const char* source) {
        auto* method = new Method(nullptr, NwObj::modeDerive);
        method->setName(name, 0);
        location->adopt(method, false);
        method->core().setSource(source);
        return method;
    }

    // Runs the caller and answers its integer result, or -1 with the error text recorded.
    std::int32_t runCaller() {
        RunOutcome outcome = run(*caller);
        lastError = outcome.error;
        return outcome.result ? outcome.result->getInteger() : -1;
    }

    TestMethod* caller = nullptr;
    std::string lastError;
};

// The caller calls f three times from one site: each change of f or of the folder shows in the
// next run.
TEST_F(CallSiteCacheTest, CallsReachTheMethodThatBearsTheNameNow) {
    Method* f = renamableMethod(root, "f", "param x: integer -> integer\nreturn x * 2\n");
    caller = methodWithSource("g", "-> integer\nvar s: integer\n"
                                   "for var i := 1 to 3 loop s := s + f(i) next\nreturn s\n");
    EXPECT_EQ(runCaller(), 12) << lastError;

    f->core().setSource("param x: integer -> integer\nreturn x * 3\n");
    EXPECT_EQ(runCaller(), 18) << lastError << ": recompiled code is called";

    f->setName("h", 0);
    EXPECT_EQ(runCaller(), -1);
    EXPECT_EQ(lastError, "Unknown identifier f")
        << "a renamed method is not called by its old name";

    Method* other = renamableMethod(root, "f", "param x: integer -> integer\nreturn x + 100\n");
    EXPECT_EQ(runCaller(), 306) << lastError << ": a new method of the name is called";

    other->destroyNow();
    EXPECT_EQ(runCaller(), -1) << "a deleted method is not called";
    EXPECT_EQ(lastError, "Unknown identifier f");

    f->setName("f", 0);
    EXPECT_EQ(runCaller(), 18) << lastError;
}

// One method object of the name in each folder: a site finds the one of its own location.
TEST_F(CallSiteCacheTest, EachLocationFindsItsOwnMethod) {
    methodWithSource("f", "-> integer\nreturn 1\n");
    NwObjFolder* inner = folder(root, "Inner");
    Method* nested = renamableMethod(inner, "f", "-> integer\nreturn 2\n");
    caller = methodWithSource("g", "-> integer\nreturn f * 10 + Inner.g2\n");
    auto* innerCaller = new TestMethod("g2");
    inner->adopt(innerCaller, false);
    innerCaller->core().setSource("-> integer\nreturn f\n");
    EXPECT_EQ(runCaller(), 12) << lastError;
    nested->destroyNow();
    EXPECT_EQ(runCaller(), -1) << "the inner site does not keep the deleted method";
    EXPECT_EQ(lastError, "Unknown identifier f");
}

} // namespace
