#include "KorvantCore/script/CallShape.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/script/TypeSpec.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using T = TransientObject;

class CallShapeTest : public ScriptRunTest {
protected:
    // The result's kind and text, or the error of a run.
    std::string outcomeOf(TestMethod& method) {
        RunOutcome outcome = run(method);
        EXPECT_TRUE(outcome.compiled);
        if (!outcome.result)
            return "error: " + outcome.error;
        std::string text = T::kindTypeNames[outcome.result->getKind()];
        text += " ";
        outcome.result->printOn(text);
        return text;
    }
    std::string outcomeOf(const std::string& source) {
        return outcomeOf(*methodWithSource("m", source));
    }
    // The same with the statement end switched, as the debugger switches it: calls then take
    // the general set-up.
    std::string outcomeWithSwitchOn(const std::string& source) {
        OpcodeTable& table = OpcodeTable::instance();
        OpcodeTable::Handler plain = table.at(Opcode::EndStatement);
        table.switchEntry(Opcode::EndStatement, &releaseAtStatementEnd);
        EXPECT_FALSE(table.variantsOff());
        std::string outcome = outcomeOf(source);
        table.switchEntry(Opcode::EndStatement, plain);
        return outcome;
    }
    static const CallShape* shapeOf(TestMethod& method) { return method.core().code()->shape(); }

private:
    static void releaseAtStatementEnd(CallFrame& frame) { frame.releaseTemporaries(); }
};

// Only a core whose parameters are by-value integers or reals, whose locals own nothing and
// whose result is such a value has a shape; it lays out result, parameters and locals.
TEST_F(CallShapeTest, OnlyPlainDeclarationsHaveAShape) {
    struct Case {
        const char* source;
        bool plain;
    };
    const Case cases[] = {
        {"param a: integer, b: real -> integer\nvar i: integer\nvar d: date\nvar f: boolean\n",
         true},
        {"param a: integer, b: integer := 5 -> real\n", true},
        {"var t: time\n", true},
        {"param s: string\n", false},
        {"param byref a: integer\n", false},
        {"param a: any\n", false},
        {"param f: boolean\n", false},
        {"param a: length\n", false},
        {"var s: string\n", false},
        {"var o: object\n", false},
        {"var a: integer[3]\n", false},
        {"-> string\n", false},
        {"-> date\n", false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::string name = "m" + std::to_string(index++);
        TestMethod* m = methodWithSource(name.c_str(), c.source);
        ASSERT_FALSE(m->core().hasSyntaxError());
        EXPECT_EQ(shapeOf(*m) != nullptr, c.plain);
    }
    const CallShape& shape = *shapeOf(*methodWithSource(
        "shaped", "param a: integer, b: real, c: integer := 4 -> integer\nvar i: integer\n"));
    EXPECT_EQ(shape.parameterCount(), 3u);
    EXPECT_EQ(shape.requiredCount(), 2u);
    // A call binds the required parameters and at most all of them.
    for (std::uint32_t count : {0u, 1u, 4u, 64u, 100u})
        EXPECT_FALSE(shape.accepts(count)) << count;
    EXPECT_TRUE(shape.accepts(2));
    EXPECT_TRUE(shape.accepts(3));
    EXPECT_EQ(shape.localCount(), 1u);
    EXPECT_EQ(shape.slotCount(), 5u);
    EXPECT_TRUE(shape.hasResult());
    EXPECT_EQ(shape.slots()[0].getKind(), T::kindInteger);
    EXPECT_EQ(shape.slots()[2].getKind(), T::kindReal);
    EXPECT_EQ(shape.slots()[3].getInteger(), 4);
    for (std::uint32_t slot = 0; slot < shape.slotCount(); ++slot)
        EXPECT_EQ(shape.slots()[slot].storage(), T::storageVariable) << slot;
    // Beyond the counts a bit tells, the counts are compared.
    std::string wideSource = "param p0: integer";
    for (int parameter = 1; parameter < 70; ++parameter)
        wideSource +=
            ", p" + std::to_string(parameter) + ": integer" + (parameter >= 66 ? " := 1" : "");
    const CallShape& wide = *shapeOf(*methodWithSource("wide", wideSource + "\n"));
    ASSERT_EQ(wide.parameterCount(), 70u);
    ASSERT_EQ(wide.requiredCount(), 66u);
    for (std::uint32_t count : {0u, 1u, 63u, 64u, 65u, 71u})
        EXPECT_FALSE(wide.accepts(count)) << count;
    for (std::uint32_t count : {66u, 68u, 70u})
        EXPECT_TRUE(wide.accepts(count)) << count;
    const CallShape& narrow = *shapeOf(*methodWithSource("narrow", "var i: integer\n"));
    EXPECT_TRUE(narrow.accepts(0));
    EXPECT_FALSE(narrow.accepts(1));
    // A compile that fails leaves no shape behind.
    TestMethod* failing = methodWithSource("failing", "param a: integer\n");
    ASSERT_NE(shapeOf(*failing), nullptr);
    failing->core().setSource("param a: integer\na := \n");
    EXPECT_EQ(shapeOf(*failing), nullptr);
}

// A call of a plain core gives what the general set-up gives: arguments converted or refused
// with the same message, counts checked, defaults, a frame used again starting from the
// declared values, also after a core with fewer slots whose operands took the stack above
// them or after a call with the general set-up, values of calls combined with the next call's,
// loop bounds made of them, the depth limit.
TEST_F(CallShapeTest, APlainCallGivesWhatTheGeneralSetUpGives) {
    methodWithSource("twice", "param x: integer -> integer\nreturn x * 2\n");
    methodWithSource("half", "param x: real -> real\nreturn x / 2\n");
    methodWithSource("same", "param x: integer -> integer\nreturn x\n");
    methodWithSource("pair", "param a: integer, b: integer := 5 -> integer\nreturn a * 10 + b\n");
    methodWithSource("counted", "param x: integer -> integer\nvar k: integer\nvar r: real\n"
                                "k := k + x\nr := r + x\nreturn k * 10 + r\n");
    methodWithSource("deep", "param n: integer -> integer\nif n = 0 then\n\treturn 0\nend\n"
                             "return deep(n - 1) + 1\n");
    methodWithSource("wide", "param x: integer -> integer\nvar a: integer\nvar b: integer\n"
                             "var c: real\na := x + 1\nb := a * 2\nc := b + a\nreturn c + x\n");
    methodWithSource("narrow", "param x: integer -> integer\nreturn (x + 1) * (x + 2) * (x + 3)\n");
    methodWithSource("loose", "param x: any -> integer\nreturn 1\n");
    methodWithSource("both", "param a: integer, b: integer -> integer\nreturn a + b\n");
    methodWithSource("none", "-> integer\nreturn 7\n");
    std::int32_t depthLimit = Interpreter::callDepthLimit();
    Interpreter::setCallDepthLimit(40);
    struct Case {
        const char* body;
        const char* outcome;
    };
    const Case cases[] = {
        {"var a: integer := 3\nreturn twice(a)", "integer 6"},
        {"var a: real := 2.9\nreturn twice(a)", "integer 4"},
        {"var a: real := -2.9\nreturn twice(a)", "integer -4"},
        {"var a: real := 1e12\nreturn twice(a)",
         "error: The value of the parameter 1 is too great to be converted to an integer."},
        {"return twice(\"x\")",
         "error: Incompatible types of argument 1: expecting integer, passed string."},
        {"return twice(true)",
         "error: Incompatible types of argument 1: expecting integer, passed boolean."},
        {"var a: integer := 3\nreturn half(a)", "real 1.5"},
        {"var a: real := 5\nreturn half(a)", "real 2.5"},
        {"return half(\"x\")",
         "error: Incompatible types of argument 1: expecting real, passed string."},
        {"var b: boolean := true\nreturn twice(b)",
         "error: Incompatible types of argument 1: expecting integer, passed boolean."},
        {"var a: integer := 2147483647\nreturn same(a + 1)", "integer -2147483648"},
        {"var a: integer := 2147483647\nreturn half(a + 1)", "real -1073741824"},
        {"var a: real := 1.5\nreturn twice(a + 1)", "integer 4"},
        {"var a: real := 1e12\nreturn twice(a + 1)",
         "error: The value of the parameter 1 is too great to be converted to an integer."},
        {"var a: integer := 3\nreturn half(a + 1)", "real 2"},
        {"var a: real := -0.5\nreturn half(a + 1)", "real 0.25"},
        {"var s: string := \"x\"\nreturn twice(s + 1)",
         "error: Incompatible types of argument 1: expecting integer, passed string."},
        {"var a: integer := 3\nreturn loose(a + 1) + loose(a)", "integer 2"},
        {"return twice(1, 2)", "error: Wrong number of parameters in twice: 2 passed, 1 expected."},
        {"return twice()", "error: Wrong number of parameters in twice: 0 passed, 1 expected."},
        {"return pair(1)", "integer 15"},
        // one local argument, as the fused call passes it, for fewer or more parameters
        {"var a: integer := 1\nreturn pair(a)", "integer 15"},
        {"var a: integer := 1\nreturn pair(a + 1)", "integer 25"},
        {"var a: integer := 1\nreturn both(a)",
         "error: Wrong number of parameters in both: 1 passed, 2 expected."},
        {"var a: integer := 1\nreturn both(a - 1)",
         "error: Wrong number of parameters in both: 1 passed, 2 expected."},
        {"var a: integer := 1\nreturn none(a)",
         "error: Wrong number of parameters in none: 1 passed, 0 expected."},
        {"var a: integer := 1\nreturn none(a + 1)",
         "error: Wrong number of parameters in none: 1 passed, 0 expected."},
        {"return pair(1, 2)", "integer 12"},
        {"return pair()",
         "error: Wrong number of parameters in pair: 0 passed, at least 1 expected."},
        {"return pair(1, \"x\")",
         "error: Incompatible types of argument 2: expecting integer, passed string."},
        {"return counted(1) * 1000 + counted(2)", "integer 11022"},
        {"return wide(1) * 1000 + narrow(2) + wide(3) * 100000", "integer 1507060"},
        {"var a: integer := 3\nreturn twice(a) + twice(a) * twice(a)", "integer 42"},
        {"var a: integer := 3\nvar b: integer := 10\nreturn twice(a) + loose(b) + twice(a)",
         "integer 13"},
        {"var a: integer := 3\nreturn twice(a) - twice(a + 1)", "integer -2"},
        {"var a: integer := 65536\nreturn twice(a) * twice(a)", "real 17179869184"},
        {"var x: real := 3\nreturn half(x) * half(x + 1)", "real 3"},
        {"var a: integer := 3\nreturn twice(a) + twice(\"x\")",
         "error: Incompatible types of argument 1: expecting integer, passed string."},
        {"var a: integer := 2\nvar s: integer := 0\nfor var i := 1 to twice(a) * twice(a) loop\n"
         "\ts := s + twice(i) + twice(i)\nnext\nreturn s",
         "integer 544"},
        {"return deep(30)", "integer 30"},
        {"return deep(50)", "error: The maximum depth of calls was exceeded."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::string source = std::string("-> any\n") + c.body + "\n";
        EXPECT_EQ(outcomeOf(source), c.outcome);
        EXPECT_EQ(outcomeWithSwitchOn(source), c.outcome);
    }
    Interpreter::setCallDepthLimit(depthLimit);
}

// A pooled frame serves the calls at its depth one after the other: a call of another layout
// (counts, a result or none), a result taken onto the caller's stack instead of handed on, a
// call that failed, or one set up the general way leaves it with entries that the next call of
// the first layout lays out again.
TEST_F(CallShapeTest, AFrameUsedAgainAtItsDepthStartsFromItsOwnLayout) {
    methodWithSource("plusOne", "param x: integer -> integer\nreturn x + 1\n");
    methodWithSource("tripled", "param x: integer -> integer\nvar k: integer\nk := x * 3\n"
                                "return k\n");
    methodWithSource("noResult", "param x: integer\nx := x + 1\n");
    methodWithSource("failing", "param x: integer -> integer\nvar b: boolean\nreturn plusOne(b)\n");
    methodWithSource("loose", "param x: any -> integer\nreturn x + 2\n");
    struct Case {
        const char* body;
        const char* outcome;
    };
    const Case cases[] = {
        {"var s: string\nfor var i := 1 to 3 loop\n\ts := s + plusOne(i)\nnext\nreturn s",
         "string 234"},
        {"var s: integer\nfor var i := 1 to 3 loop\n\ts := s + plusOne(i)\n\ts := s + tripled(i)\n"
         "\tnoResult(i)\n\ts := s * 10 + plusOne(i)\nnext\nreturn s",
         "integer 6264"},
        {"var s: string\nfor var i := 1 to 3 loop\n\ts := s + plusOne(i)\n\ts := s + loose(i)\n"
         "\ts := s + plusOne(i)\nnext\nreturn s",
         "string 232343454"},
        {"var s: integer\nvar i: integer := 2\ns := plusOne(i)\ns := s + failing(i)\nreturn s",
         "error: Incompatible types of argument 1: expecting integer, passed boolean."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::string source = std::string("-> any\n") + c.body + "\n";
        EXPECT_EQ(outcomeOf(source), c.outcome);
        EXPECT_EQ(outcomeOf(source), c.outcome);
        EXPECT_EQ(outcomeWithSwitchOn(source), c.outcome);
    }
}

// Its member "On" switches the statement end from inside running code, as the debugger does when
// the user sets a breakpoint while methods run: frames a plain call set up then return through
// the main loop, and every later statement end, the callers' too, runs the switched entry, which
// counts them.
class StatementEndSwitch : public TestObject {
public:
    StatementEndSwitch() : TestObject("StatementEndSwitch") {}

    static inline int ends = 0;

    bool accessMember(MemberAccess& request) override {
        if (request.name != onName.getEntry())
            return TestObject::accessMember(request);
        OpcodeTable::instance().switchEntry(Opcode::EndStatement, &releaseAtStatementEnd);
        request.result->setBoolean(true);
        return true;
    }

private:
    static void releaseAtStatementEnd(CallFrame& frame) {
        ++ends;
        frame.releaseTemporaries();
    }

    ZYQ_TableString onName{"On"};
};

TEST_F(CallShapeTest, PlainFramesGiveTheirValuesWhenTheSwitchGoesOnWhileTheyRun) {
    root->adopt(new StatementEndSwitch, false);
    methodWithSource("twice", "param x: integer -> integer\nreturn x * 2\n");
    methodWithSource("switching", "param x: integer -> integer\nvar b: boolean\n"
                                  "b := StatementEndSwitch.On\nreturn x * 2\n");
    methodWithSource("deep", "param n: integer -> integer\nif n = 0 then\n\treturn switching(5)\n"
                             "end\nreturn deep(n - 1) + 1\n");
    // ends: the statement ends from the one that switched on, the callers' after the call
    // included, and the first of each method called afterwards (its parameters' end, which a
    // call passes only while the switch is off).
    struct Case {
        const char* body;
        const char* outcome;
        int ends;
    };
    const Case cases[] = {
        {"var a: integer := 3\nvar s: integer\ns := switching(a)\nreturn s + twice(a)",
         "integer 12", 3},
        {"var a: integer := 3\nvar s: integer\ns := switching(a)\ns := s + twice(a)\nreturn s",
         "integer 12", 4},
        {"var a: integer := 3\nreturn twice(a) + switching(a) * twice(a)", "integer 42", 2},
        {"var a: integer := 3\nreturn twice(a) - switching(a + 1)", "integer -2", 1},
        {"return deep(4)", "integer 14", 1},
    };
    OpcodeTable& table = OpcodeTable::instance();
    OpcodeTable::Handler plain = table.at(Opcode::EndStatement);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        StatementEndSwitch::ends = 0;
        EXPECT_EQ(outcomeOf(std::string("-> any\n") + c.body + "\n"), c.outcome);
        EXPECT_EQ(StatementEndSwitch::ends, c.ends);
        EXPECT_FALSE(table.variantsOff());
        table.switchEntry(Opcode::EndStatement, plain);
    }
}

// A core recompiled between calls is called with its new declarations: a shape that goes, one
// that comes, and one of other kinds.
TEST_F(CallShapeTest, ACoreRecompiledBetweenCallsIsCalledWithItsNewDeclarations) {
    TestMethod* f = methodWithSource("f", "");
    TestMethod* caller = methodWithSource("caller", "-> any\nreturn f(2)\n");
    struct Step {
        const char* source;
        const char* outcome;
    };
    const Step steps[] = {
        {"param x: integer -> integer\nreturn x + 1\n", "integer 3"},
        {"param x: any -> string\nreturn \"s\" + x\n", "string s2"},
        {"param x: real -> real\nvar h: real\nh := x / 4\nreturn h\n", "real 0.5"},
        {"param x, y: integer -> integer\nreturn x + y\n",
         "error: Wrong number of parameters in f: 1 passed, 2 expected."},
        {"param x: integer, y: integer := 3 -> integer\nreturn x * y\n", "integer 6"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.source);
        f->core().setSource(step.source);
        ASSERT_FALSE(f->core().hasSyntaxError());
        EXPECT_EQ(outcomeOf(*caller), step.outcome);
    }
}

// A call site that took its callee's shape on a call before takes the callee's new declarations
// once it is recompiled between calls, with the argument from a local, alone or plus a constant:
// a shape that goes, one of other kinds, one with more parameters, and one that comes back.
TEST_F(CallShapeTest, ACallSiteThatKeptItsCalleesShapeSeesTheCalleeRecompiled) {
    TestMethod* f = methodWithSource("f", "");
    struct Caller {
        const char* name;
        const char* source;
    };
    const Caller callers[] = {
        {"byLocal", "-> any\nvar k: integer := 2\nvar r: any\nr := f(k)\nr := f(k)\nreturn r\n"},
        {"bySum",
         "-> any\nvar k: integer := 1\nvar r: any\nr := f(k + 1)\nr := f(k + 1)\nreturn r\n"},
    };
    struct Step {
        const char* source;
        const char* outcome;
    };
    const Step steps[] = {
        {"param x: integer -> integer\nreturn x + 1\n", "integer 3"},
        {"param x: real -> real\nvar h: real\nh := x / 4\nreturn h\n", "real 0.5"},
        {"param x: any -> string\nreturn \"s\" + x\n", "string s2"},
        {"param x: integer -> integer\nreturn x * 5\n", "integer 10"},
        {"param x, y: integer -> integer\nreturn x + y\n",
         "error: Wrong number of parameters in f: 1 passed, 2 expected."},
        {"param x: integer, y: integer := 3 -> integer\nreturn x * y\n", "integer 6"},
        {"param x: integer -> integer\nvar a, b: integer\na := x\nb := a\nreturn a + b\n",
         "integer 4"},
    };
    for (const Caller& c : callers) {
        SCOPED_TRACE(c.source);
        TestMethod* caller = methodWithSource(c.name, c.source);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.source);
            f->core().setSource(step.source);
            ASSERT_FALSE(f->core().hasSyntaxError());
            EXPECT_EQ(outcomeOf(*caller), step.outcome);
            EXPECT_EQ(outcomeOf(*caller), step.outcome) << "called again";
        }
    }
}

// A compile of the head alone records the declarations anew and leaves the code, with its shape,
// as it was: a call site that kept the callee's shape, with the argument from a local or a
// constant, takes the declarations as they are now, as the general set-up does, also when only
// a parameter's kind, a default or the result's kind changed.
class CallShapeAfterHeadCompileTest : public CallShapeTest {
protected:
    using Rewrite = void (*)(MethodCore& core);

    void SetUp() override {
        CallShapeTest::SetUp();
        compiler = MethodCore::compileEntry();
        MethodCore::setCompileEntry(&compileChangingTheHead);
    }
    void TearDown() override {
        MethodCore::setCompileEntry(compiler);
        rewrite = nullptr;
        CallShapeTest::TearDown();
    }

    // The head compiled as the source has it, then declaring what the rewrite makes of it.
    static MethodCore::CompileOutcome compileChangingTheHead(MethodCore& core,
                                                             MethodCore::CompileMode mode) {
        MethodCore::CompileOutcome outcome = compiler(core, mode);
        if (mode == MethodCore::CompileMode::quick && rewrite)
            rewrite(core);
        return outcome;
    }

    static inline MethodCore::CompileEntry compiler = nullptr;
    static inline Rewrite rewrite = nullptr;
};

TEST_F(CallShapeAfterHeadCompileTest, ACallSiteThatKeptItsCalleesShapeTakesTheNewHead) {
    struct Case {
        const char* callee;
        Rewrite rewrite;
        const char* body;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"param x: integer -> real\nreturn x\n",
         [](MethodCore& core) { core.parameters()[0].kind = T::kindReal; },
         "var k: real := 2.5\nvar r: any\nr := f(k)\nr := f(k)\nreturn r", "real 2", "real 2.5"},
        {"param x: integer -> real\nreturn x\n",
         [](MethodCore& core) { core.parameters()[0].kind = T::kindReal; },
         "var r: any\nr := f(2.5)\nr := f(2.5)\nreturn r", "real 2", "real 2.5"},
        // without a result, which leaves nothing else of the head to tell
        {"param x: integer\nif x < 2.2 then\n\tx := noSuchName\nend\n",
         [](MethodCore& core) { core.parameters()[0].kind = T::kindReal; },
         "var k: real := 2.5\nf(k)\nf(k)\nreturn 1", "error: Unknown identifier noSuchName",
         "integer 1"},
        {"param x: integer := 1 -> integer\nreturn x\n",
         [](MethodCore& core) { core.parameters()[0].payload.integer = 5; },
         "var r: any\nr := f()\nr := f()\nreturn r", "integer 1", "integer 5"},
        {"param x: integer := 0 -> integer\nreturn x\n",
         [](MethodCore& core) { core.parameters()[0].defaultMark = 0; },
         "var r: any\nr := f()\nr := f()\nreturn r", "integer 0",
         "error: Wrong number of parameters in f: 0 passed, 1 expected."},
        {"param x: integer -> integer\nx := x + 1\nreturn x\n",
         [](MethodCore& core) { core.parameters()[0].byReference = 1; },
         "var k: integer := 2\nvar r: integer\nr := f(k)\nr := f(k)\nreturn r * 10 + k",
         "integer 32", "integer 44"},
        {"param x: integer -> real\nvar h: integer\nh := x / 4\nreturn h\n",
         [](MethodCore& core) { core.locals()[0].kind = T::kindReal; },
         "var k: integer := 2\nvar r: any\nr := f(k)\nr := f(k)\nreturn r", "real 0", "real 0.5"},
        {"param x: real -> real\nreturn x\n",
         [](MethodCore& core) {
             TypeSpec* result = static_cast<TypeSpec*>(BaseDLL::FastMalloc(sizeof(TypeSpec)));
             result->copyFrom(*core.resultType());
             result->kind = T::kindInteger;
             core.setResultType(result);
         },
         "var k: real := 2.5\nvar r: any\nr := f(k)\nr := f(k)\nreturn r", "real 2.5", "integer 2"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        TestMethod* f = methodWithSource("f", c.callee);
        std::string name = "caller" + std::to_string(index++);
        TestMethod* caller =
            methodWithSource(name.c_str(), std::string("-> any\n") + c.body + "\n");
        ASSERT_FALSE(f->core().hasSyntaxError());
        ASSERT_NE(shapeOf(*f), nullptr);
        EXPECT_EQ(outcomeOf(*caller), c.before);
        rewrite = c.rewrite;
        f->core().quickCompile();
        rewrite = nullptr;
        // The code and its shape stay from the full compile.
        ASSERT_NE(shapeOf(*f), nullptr);
        EXPECT_EQ(outcomeOf(*caller), c.after);
        EXPECT_EQ(outcomeOf(*caller), c.after) << "called again";
        f->destroyNow();
    }
}

} // namespace
