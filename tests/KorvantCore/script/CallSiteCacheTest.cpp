// A call site remembers the method its name found, and forgets it as soon as the children of
// any folder or frame change: calls always reach the method that bears the name now.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "KorvantCore/script/Interpreter.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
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

// The caller calls f three times from one site, with a local or a local plus a constant (each
// its own fused call): each change of f or of the folder shows in the next run.
TEST_F(CallSiteCacheTest, CallsReachTheMethodThatBearsTheNameNow) {
    struct Case {
        const char* callerName;
        const char* argument;
        // The fused call the site compiles to.
        int fused;
        // The caller's result with f doubling, tripling, adding 100.
        std::int32_t doubled, tripled, added;
    };
    const Case cases[] = {
        {"g", "i", FusedInstructions::callWithLocal, 12, 18, 306},
        {"k", "i + 1", FusedInstructions::callWithLocalConstantSum, 18, 27, 309},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        Method* f = renamableMethod(root, "f", "param x: integer -> integer\nreturn x * 2\n");
        caller =
            methodWithSource(c.callerName, std::string("-> integer\nvar s: integer\n"
                                                       "for var i := 1 to 3 loop s := s + f(") +
                                               c.argument + ") next\nreturn s\n");
        ASSERT_THAT(fusedNumbers(*caller), testing::Contains(c.fused))
            << "the site is not the fused call it is meant to test";
        EXPECT_EQ(runCaller(), c.doubled) << lastError;

        f->core().setSource("param x: integer -> integer\nreturn x * 3\n");
        EXPECT_EQ(runCaller(), c.tripled) << lastError << ": recompiled code is called";

        f->setName("h", 0);
        EXPECT_EQ(runCaller(), -1);
        EXPECT_EQ(lastError, "Unknown identifier f")
            << "a renamed method is not called by its old name";

        Method* other = renamableMethod(root, "f", "param x: integer -> integer\nreturn x + 100\n");
        EXPECT_EQ(runCaller(), c.added) << lastError << ": a new method of the name is called";

        other->destroyNow();
        EXPECT_EQ(runCaller(), -1) << "a deleted method is not called";
        EXPECT_EQ(lastError, "Unknown identifier f");

        f->setName("f", 0);
        EXPECT_EQ(runCaller(), c.tripled) << lastError;
        f->destroyNow();
    }
}

// The caller's loop changes f between two calls from one site: the site's answer, found by the
// calls before, is not taken for the calls after.
TEST_F(CallSiteCacheTest, ACallSeesAChangeMadeSinceTheCallBeforeItInTheSameRun) {
    struct Case {
        const char* change;
        std::int32_t result; // -1: stopped with the error
        const char* error;
    };
    const Case cases[] = {
        {"o.name := \"h\"", -1, "Unknown identifier f"},
        {"o.name := \"h\"\n\t\tp.name := \"f\"", 15, ""},
        {"o.deleteObject", -1, "Unknown identifier f"},
        {"o.deleteObject\n\t\tp.name := \"f\"", 15, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        NwObjFolder* place = folder(root, "Place");
        renamableMethod(place, "f", "param x: integer -> integer\nreturn x * 2\n");
        renamableMethod(place, "k", "param x: integer -> integer\nreturn x * 3\n");
        Method* changing = renamableMethod(
            place, "g",
            (std::string("-> integer\nvar s: integer\nvar o: object := &f\nvar p: object := &k\n"
                         "for var i := 1 to 3 loop\n\ts := s + f(i)\n\tif i = 2 then\n\t\t") +
             c.change + "\n\tend\nnext\nreturn s\n")
                .c_str());
        ASSERT_THAT(fusedNumbers(*changing), testing::Contains(FusedInstructions::callWithLocal))
            << "the site is not the fused call it is meant to test";
        OwnedValue result(Interpreter::executeSynchronously(changing->core(), changing, {}));
        EXPECT_EQ(result ? result->getInteger() : -1, c.result);
        EXPECT_EQ(result ? "" : Interpreter::lastSynchronousError(), c.error);
        place->destroyNow();
    }
}

// A method derived from the caller, elsewhere, runs the caller's code as long as it inherits its
// source: the site's answer for the one location is not taken for the other, before an edit of
// the shared source, after it, and once the derived method has a source of its own.
TEST_F(CallSiteCacheTest, AMethodThatSharesItsCodeFindsNamesWhereItLies) {
    renamableMethod(root, "f", "param x: integer -> integer\nreturn x * 2\n");
    NwObjFolder* inner = folder(root, "Inner");
    renamableMethod(inner, "f", "param x: integer -> integer\nreturn x * 3\n");
    Method* shared = renamableMethod(
        root, "g",
        "-> integer\nvar s: integer\nfor var i := 1 to 3 loop s := s + f(i) next\nreturn s\n");
    auto* derived = static_cast<Method*>(shared->cloneObject(NwObj::modeDerive));
    ASSERT_TRUE(inner->adopt(derived, false));
    ASSERT_EQ(derived->core().code(), shared->core().code()) << "not the shared code to test";
    ASSERT_THAT(fusedNumbers(*shared), testing::Contains(FusedInstructions::callWithLocal));
    auto runOf = [](Method* method) {
        OwnedValue result(Interpreter::executeSynchronously(method->core(), method, {}));
        return result ? result->getInteger() : -1;
    };
    EXPECT_EQ(runOf(shared), 12) << Interpreter::lastSynchronousError();
    EXPECT_EQ(runOf(derived), 18) << Interpreter::lastSynchronousError();
    EXPECT_EQ(runOf(shared), 12) << Interpreter::lastSynchronousError();

    shared->core().setSource(
        "-> integer\nvar s: integer\nfor var i := 1 to 3 loop s := s + f(i + 1) next\nreturn s\n");
    ASSERT_EQ(derived->core().code(), shared->core().code());
    EXPECT_EQ(runOf(derived), 27) << Interpreter::lastSynchronousError();
    EXPECT_EQ(runOf(shared), 18) << Interpreter::lastSynchronousError();

    derived->core().makeOwnSource();
    ASSERT_NE(derived->core().code(), shared->core().code());
    EXPECT_EQ(runOf(shared), 18) << Interpreter::lastSynchronousError();
    EXPECT_EQ(runOf(derived), 27) << Interpreter::lastSynchronousError();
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

// Every form of argument list reaches the method it names, nested calls each their own, and a
// value that is no method object is refused with its argument list.
TEST_F(CallSiteCacheTest, ArgumentListsCallTheMethodTheyName) {
    renamableMethod(root, "f", "param x: integer -> integer\nreturn x * 2\n");
    renamableMethod(root, "k", "param x: integer -> integer\nreturn x + 3\n");
    NwObjFolder* inner = folder(root, "Inner");
    renamableMethod(inner, "h", "param x, y: integer -> integer\nreturn x - y\n");
    struct Case {
        const char* source;
        std::int32_t result; // -1: refused
        const char* error;
    };
    const Case cases[] = {
        {"-> integer\nreturn f(3)\n", 6, ""},
        {"-> integer\nreturn f(f(f(1))) + f(2)\n", 12, ""},
        {"-> integer\nreturn f(k(f(k(1)))) + k(f(1) + f(k(2)))\n", 37, ""},
        {"-> integer\nreturn Inner.h(f(5), f(1))\n", 8, ""},
        {"-> integer\nvar o: object := Inner\nreturn o.h(7, 2)\n", 5, ""},
        {"-> integer\nreturn f(Inner.h(9, f(4)))\n", 2, ""},
        {"-> integer\nvar s: integer\nfor var i := 1 to 4 loop s := f(s) + f(i) next\nreturn s\n",
         52, ""},
        {"-> integer\nvar o: object := Inner\nreturn o(1)\n", -1,
         "An object which is not a method was used with an argument list."},
    };
    for (const Case& c : cases) {
        caller = methodWithSource("g", c.source);
        EXPECT_EQ(runCaller(), c.result) << c.source;
        EXPECT_EQ(lastError, c.error) << c.source;
        caller->destroyNow();
    }
}

// A method moved into another folder finds its names there on its next call.
TEST_F(CallSiteCacheTest, AMovedMethodFindsNamesWhereItLiesNow) {
    methodWithSource("v", "-> integer\nreturn 1\n");
    NwObjFolder* inner = folder(root, "Inner");
    renamableMethod(inner, "v", "-> integer\nreturn 2\n");
    caller = methodWithSource("g", "-> integer\nreturn v * 10 + v\n");
    EXPECT_EQ(runCaller(), 11) << lastError;
    TestMethod* mover = methodWithSource("mover", "var o: object := &g\no.moveToFolder(Inner)\n");
    EXPECT_EQ(run(*mover).error, "");
    ASSERT_EQ(caller->location(), inner);
    EXPECT_EQ(runCaller(), 22) << lastError;
}

// A method called from code again after it moved finds its names where it lies now, though the
// frame of its last call, which the next call takes again, knew it where it lay before.
TEST_F(CallSiteCacheTest, AMethodCalledAgainAfterItMovedFindsNamesWhereItLiesNow) {
    methodWithSource("v", "-> integer\nreturn 1\n");
    NwObjFolder* inner = folder(root, "Inner");
    renamableMethod(inner, "v", "-> integer\nreturn 2\n");
    methodWithSource("p", "param x: integer -> integer\nreturn x + v\n");
    caller = methodWithSource("g", "-> integer\nvar a: integer := 10\nvar o: object := &p\n"
                                   "var s: integer := p(a)\no.moveToFolder(Inner)\n"
                                   "return s * 100 + Inner.p(a)\n");
    EXPECT_EQ(runCaller(), 1112) << lastError;
}

// A call from a site whose answer holds takes the frame of the call before, which need not fit
// it: each call below takes a frame that last ran another owner's method, or has too few
// records and slots, or gets an argument it cannot take as it stands.
TEST_F(CallSiteCacheTest, AFrameTakenAgainThatDoesNotFitTheCallStillRunsItAsCalled) {
    methodWithSource("v", "-> integer\nreturn 1\n");
    NwObjFolder* inner = folder(root, "Inner");
    renamableMethod(inner, "v", "-> integer\nreturn 2\n");
    Method* f = renamableMethod(root, "f", "param x: integer -> integer\nreturn x + v\n");
    renamableMethod(inner, "k", "param x: integer -> integer\nreturn x + v * 100\n");
    caller = methodWithSource("g", "-> integer\nvar s: integer\nfor var i := 1 to 3 loop\n"
                                   "s := s + f(i) + Inner.k(i)\nnext\nreturn s\n");
    ASSERT_THAT(fusedNumbers(*caller), testing::Contains(FusedInstructions::callWithLocal))
        << "the site is not the fused call that takes the frame again";
    EXPECT_EQ(runCaller(), 615) << lastError << ": f finds v in its own folder";

    caller = methodWithSource("h", "-> integer\nvar s: integer\nfor var i := 1 to 3 loop\n"
                                   "s := s + f(i) + f(i + 1)\nnext\nreturn s\n");
    ASSERT_THAT(fusedNumbers(*caller),
                testing::Contains(FusedInstructions::callWithLocalConstantSum))
        << "the site is not the fused call that takes the frame again";
    EXPECT_EQ(runCaller(), 21) << lastError;
    std::string wide = "param x: integer -> integer\nvar a1";
    for (int i = 2; i <= 40; ++i)
        wide += ", a" + std::to_string(i);
    wide += ": integer\na40 := x * 3\nreturn a40\n";
    f->core().setSource(wide.c_str());
    EXPECT_EQ(runCaller(), 45) << lastError << ": the frames of the narrow method's calls";

    f->core().setSource("param x: integer -> integer\nreturn x * 2\n");
    caller = methodWithSource("m", "-> integer\nvar a: real := 4\nvar s: integer\n"
                                   "for var i := 1 to 2 loop\ns := s + f(a)\na := 1e12\nnext\n"
                                   "return s\n");
    ASSERT_THAT(fusedNumbers(*caller), testing::Contains(FusedInstructions::callWithLocal))
        << "the site is not the fused call that takes the frame again";
    EXPECT_EQ(runCaller(), -1);
    EXPECT_EQ(lastError, "The value of the parameter 1 is too great to be converted to an integer.")
        << "a real the parameter cannot take is refused as the general binding refuses it";
}

// A unit carried from a place in one folder to a place in another changes only its location,
// which no folder's children show: the method it holds finds names where the unit lies now.
TEST_F(CallSiteCacheTest, AMethodOfAUnitMovedBetweenPlacesFindsNamesWhereTheUnitLiesNow) {
    NwObjFolder* first = folder(root, "First");
    NwObjFolder* second = folder(root, "Second");
    renamableMethod(first, "v", "-> integer\nreturn 1\n");
    renamableMethod(second, "v", "-> integer\nreturn 2\n");
    TestObject* firstPlace = object(first, "Place");
    TestObject* secondPlace = object(second, "Place");
    TestMethod* unit = method(root, "Unit");
    std::unique_ptr<FreeAttr> attribute = unit->newAttribute("m", FreeAttr::typeMethod);
    MethodCore& held = *attribute->method();
    held.setSource("-> integer\nreturn v\n");
    unit->insertAttribute(std::move(attribute), -1);
    auto runHeld = [&] {
        OwnedValue result(Interpreter::executeSynchronously(held, unit, {}));
        return result ? result->getInteger() : -1;
    };

    unit->setLocation(firstPlace);
    EXPECT_EQ(runHeld(), 1) << Interpreter::lastSynchronousError();
    unit->setLocation(secondPlace);
    EXPECT_EQ(runHeld(), 2) << Interpreter::lastSynchronousError();
    unit->setLocation(root);
}

} // namespace
