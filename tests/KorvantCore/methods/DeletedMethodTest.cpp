#include "KorvantCore/methods/DeletedMethod.h"

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/Interpreter.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class DeletedMethodTest : public ScriptRunTest {
protected:
    Lines runQueued(TestMethod& method) {
        console.output.clear();
        Interpreter::queueCall(method.core(), &method);
        Interpreter::runPending();
        return console.lines();
    }
};

// A method deleted with its folder while it runs, or while a method it called runs, ends at
// once without touching its code again; the frames it called end with it, and the method that
// called it goes on after the call.
TEST_F(DeletedMethodTest, AMethodDeletedWhileItRunsEndsAndItsCallerGoesOn) {
    struct Case {
        const char* m;
        const char* g;
        Lines expected;
    };
    const Case cases[] = {
        {"print \"m\"\n.Holder.deleteObject\nprint \"m after\"\n", "", Lines{"m", "caller"}},
        {"print \"m\"\n.g\nprint \"m after\"\n", ".Holder.deleteObject\nprint \"g after\"\n",
         Lines{"m", "caller"}},
    };
    for (const Case& c : cases) {
        NwObjFolder* holder = folder(root, "Holder");
        TestMethod* m = method(holder, "m");
        m->core().setSource(c.m);
        methodWithSource("g", c.g);
        TestMethod* caller = methodWithSource("caller", ".Holder.m\nprint \"caller\"\n");
        EXPECT_EQ(runQueued(*caller), c.expected) << c.m;
        EXPECT_EQ(root->findChild("Holder"), nullptr);
        EXPECT_STREQ(DeletedMethod::placeholder().getName(), "<DELETED>");
        EXPECT_EQ(DeletedMethod::placeholder().core().activeCount(), 0);
        EXPECT_EQ(Interpreter::liveChains(), 0);
        EXPECT_EQ(Interpreter::levelCount(), 1u);
        for (const char* name : {"g", "caller"})
            if (NwObj* child = root->findChild(name))
                child->destroyNow();
    }
}

} // namespace
