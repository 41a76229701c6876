#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/KorvantCore/script/ValueCases.h"

#include <gtest/gtest.h>

#include <string>

// Operators run in methods: each expression through variables, which the handlers compute, and
// written with constants, which the compiler folds, gives the same result or the same message.
namespace valueCases::operatorTest {

// What an expression gives: a value, or the failure with a message of the string table.
struct Expected {
    Value value;
    std::uint32_t message = 0;
};

Expected gives(Value value) {
    return {value, 0};
}
Expected fails(std::uint32_t message) {
    return {none, message};
}

struct ExpressionCase {
    const char* name;
    const char* declarations; // the variables, each with its value
    const char* onVariables;
    const char* onConstants; // null where no literal of the kinds exists
    Expected expected;
};

const ExpressionCase expressionCases[] = {
    {"7 / 2", "var a: integer := 7\nvar b: integer := 2", "a / b", "7 / 2", gives(real(3.5))},
    {"7 div 2", "var a: integer := 7\nvar b: integer := 2", "a div b", "7 div 2",
     gives(integer(3))},
    {"-7 div 2", "var a: integer := -7\nvar b: integer := 2", "a div b", "-7 div 2",
     gives(integer(-3))},
    {"7.5 mod 2", "var x: real := 7.5\nvar b: integer := 2", "x mod b", "7.5 mod 2",
     gives(real(1.5))},
    {"65536 * 65536", "var a: integer := 65536", "a * a", "65536 * 65536",
     gives(real(4294967296.0))},
    {"\"ab\" + 12", "var s: string := \"ab\"\nvar n: integer := 12", "s + n", "\"ab\" + 12",
     gives(text("ab12"))},
    {"12 + \"ab\"", "var s: any := \"ab\"\nvar n: any := 12", "n + s", "12 + \"ab\"", fails(9169)},
    {"1 = \"1\"", "var s: any := \"1\"\nvar n: any := 1", "n = s", "1 = \"1\"", fails(8160)},
    {"\"1\" = 1", "var s: any := \"1\"\nvar n: any := 1", "s = n", "\"1\" = 1", fails(8160)},
    {"\"ab\" = \"ab\"", "var s: any := \"ab\"\nvar t: any := \"ab\"", "s = t", "\"ab\" = \"ab\"",
     gives(boolean(true))},
    {"\"ab\" = \"aB\"", "var s: any := \"ab\"\nvar t: any := \"aB\"", "s = t", "\"ab\" = \"aB\"",
     gives(boolean(false))},
    {"\"ab\" /= \"aB\"", "var s: any := \"ab\"\nvar t: any := \"aB\"", "s /= t", "\"ab\" /= \"aB\"",
     gives(boolean(true))},
    {"\"ab\" ~= \"aB\"", "var s: any := \"ab\"\nvar t: any := \"aB\"", "s ~= t", "\"ab\" ~= \"aB\"",
     gives(boolean(true))},
    // texts that differ in their first, second or a later byte, or by their length, or are empty
    {"\"\" = \"\"", "var s: any := \"\"\nvar t: any := \"\"", "s = t", "\"\" = \"\"",
     gives(boolean(true))},
    {"\"\" = \"a\"", "var s: any := \"\"\nvar t: any := \"a\"", "s = t", "\"\" = \"a\"",
     gives(boolean(false))},
    {"\"a\" /= \"\"", "var s: any := \"a\"\nvar t: any := \"\"", "s /= t", "\"a\" /= \"\"",
     gives(boolean(true))},
    {"\"x\" = \"x\"", "var s: any := \"x\"\nvar t: any := \"x\"", "s = t", "\"x\" = \"x\"",
     gives(boolean(true))},
    {"\"x\" /= \"x\"", "var s: any := \"x\"\nvar t: any := \"x\"", "s /= t", "\"x\" /= \"x\"",
     gives(boolean(false))},
    {"\"x\" = \"y\"", "var s: any := \"x\"\nvar t: any := \"y\"", "s = t", "\"x\" = \"y\"",
     gives(boolean(false))},
    {"\"x\" = \"xy\"", "var s: any := \"x\"\nvar t: any := \"xy\"", "s = t", "\"x\" = \"xy\"",
     gives(boolean(false))},
    {"\"xy\" = \"x\"", "var s: any := \"xy\"\nvar t: any := \"x\"", "s = t", "\"xy\" = \"x\"",
     gives(boolean(false))},
    {"\"xy\" = \"xy\"", "var s: any := \"xy\"\nvar t: any := \"xy\"", "s = t", "\"xy\" = \"xy\"",
     gives(boolean(true))},
    {"\"abc\" = \"abd\"", "var s: any := \"abc\"\nvar t: any := \"abd\"", "s = t",
     "\"abc\" = \"abd\"", gives(boolean(false))},
    {"\"abcd\" /= \"abcd\"", "var s: any := \"abcd\"\nvar t: any := \"abcd\"", "s /= t",
     "\"abcd\" /= \"abcd\"", gives(boolean(false))},
    {"\"abc\" = \"abcd\"", "var s: any := \"abc\"\nvar t: any := \"abcd\"", "s = t",
     "\"abc\" = \"abcd\"", gives(boolean(false))},
    {"0.1 + 0.2 ~= 0.3", "var x: real := 0.1\nvar y: real := 0.2\nvar z: real := 0.3", "x + y ~= z",
     "0.1 + 0.2 ~= 0.3", gives(boolean(true))},
    {"length * length", "var l: length := 2", "l * l", nullptr, gives(magnitude(4, {2, 0, 0, 0}))},
    {"length + weight", "var l: length := 1\nvar w: weight := 2", "l + w", nullptr, fails(8768)},
    {"2147483647 + 1", "var a: integer := 2147483647\nvar b: integer := 1", "a + b",
     "2147483647 + 1", gives(integer(-2147483647 - 1))},
    {"-2147483648 div -1", "var a: integer := -2147483647 - 1\nvar b: integer := -1", "a div b",
     "(-2147483647 - 1) div -1", gives(integer(-2147483647 - 1))},
    {"-2147483648 mod -1", "var a: integer := -2147483647 - 1\nvar b: integer := -1", "a mod b",
     "(-2147483647 - 1) mod -1", gives(integer(0))},
};

class OperatorRunTest : public ScriptRunTest {
protected:
    void expectOutcome(const std::string& source, const Expected& expected) {
        SCOPED_TRACE(source);
        RunOutcome outcome = runSource(source);
        if (expected.message) {
            // A constant expression that fails is refused by the compiler with the message.
            std::string error = outcome.compiled ? outcome.error : lastCompileErrorText();
            EXPECT_FALSE(outcome.result);
            EXPECT_NE(error.find(loadResourceStringUtf8(expected.message)), std::string::npos)
                << error;
            return;
        }
        EXPECT_TRUE(outcome.compiled);
        EXPECT_EQ(outcome.error, "");
        ASSERT_TRUE(outcome.result);
        expectValue(*outcome.result, expected.value);
    }
};

TEST_F(OperatorRunTest, OneExpressionOnVariablesAndOnConstants) {
    for (const ExpressionCase& c : expressionCases) {
        SCOPED_TRACE(c.name);
        expectOutcome(std::string("-> any\n") + c.declarations + "\nreturn " + c.onVariables,
                      c.expected);
        if (c.onConstants)
            expectOutcome(std::string("-> any\nreturn ") + c.onConstants, c.expected);
    }
}

TEST_F(OperatorRunTest, FuzzyEqualityFollowsTheTolerance) {
    double tolerance = T::comparisonTolerance();
    T::setComparisonTolerance(0);
    expectOutcome("-> any\nvar x: real := 0.1\nvar y: real := 0.2\nreturn x + y ~= 0.3",
                  gives(boolean(false)));
    expectOutcome("-> any\nreturn 0.1 + 0.2 ~= 0.3", gives(boolean(false)));
    T::setComparisonTolerance(tolerance);
}

TEST_F(OperatorRunTest, CompoundAssignmentOverflowStopsTheMethod) {
    expectOutcome("-> any\nvar i: integer\ni += 3e10\nreturn i", fails(9737));
    expectOutcome("-> any\nvar i: integer := 65536\ni *= 65536\nreturn i", fails(9737));
    expectOutcome("-> any\nvar i: integer := 2147483647\ni += 1\nreturn i",
                  gives(integer(-2147483647 - 1)));
    expectOutcome("-> any\nvar s: string := \"n\"\ns += 5\nreturn s", gives(text("n5")));
    expectOutcome("-> any\nvar s: string := \"n\"\ns *= 2\nreturn s", fails(9736));
}

// A local compared with a constant or another local: one shared boolean each, NaN unordered.
TEST_F(OperatorRunTest, LocalsComparedWithoutPushingThem) {
    struct Comparison {
        const char* expression;
        bool three;      // i = 3
        bool notANumber; // x is NaN
    };
    const Comparison comparisons[] = {
        {"< 3", false, false}, {"<= 3", true, false}, {"> 3", false, false},
        {">= 3", true, false}, {"/= 3", false, true}, {"= 3", true, false},
    };
    for (const Comparison& c : comparisons) {
        SCOPED_TRACE(c.expression);
        expectOutcome(std::string("-> any\nvar i: integer := 3\nreturn i ") + c.expression,
                      gives(boolean(c.three)));
        expectOutcome(std::string("-> any\nvar x: real := 1e308\nx := x * 10\nx := x - x\n"
                                  "return x ") +
                          c.expression,
                      gives(boolean(c.notANumber)));
    }
    expectOutcome("-> any\nvar i: integer := 2\nvar x: real := 2.5\nreturn i < x",
                  gives(boolean(true)));
    expectOutcome("-> any\nvar i: integer := 2\nvar x: real := 2.5\nreturn i = x",
                  gives(boolean(false)));
}

struct ProgramCase {
    const char* name;
    const char* body; // after "-> any"
    Expected expected;
};

// Logical operators, assignments and the refusals of the operators, in running methods.
const ProgramCase programCases[] = {
    // Short-circuit logic: the deciding operand skips the other, which is checked otherwise.
    {"and on a number", "var a: any := 1\nreturn a and true", fails(8113)},
    {"false and a number", "var a: boolean := false\nvar b: any := 1\nreturn a and b",
     gives(boolean(false))},
    {"true and a number", "var a: boolean := true\nvar b: any := 1\nreturn a and b", fails(8113)},
    {"true or a number", "var a: boolean := true\nvar b: any := 1\nreturn a or b",
     gives(boolean(true))},
    {"false or false", "var a: boolean := false\nvar b: boolean := false\nreturn a or b",
     gives(boolean(false))},
    {"not a number", "var a: any := 1\nreturn not a", fails(8113)},
    {"not false", "var a: any := false\nreturn not a", gives(boolean(true))},
    {"an empty object is void", "var x: object\nreturn x = void", gives(boolean(true))},
    {"an empty object is not non-void", "var x: object\nreturn x /= void", gives(boolean(false))},
    // Assignments keep the variable's kind.
    {"integer := void", "var i: integer\ni := void\nreturn i", fails(8091)},
    {"integer := -2.7", "var i: integer\nvar r: real := -2.7\ni := r\nreturn i",
     gives(integer(-2))},
    {"integer := 3e10", "var i: integer\nvar r: real := 3e10\ni := r\nreturn i", fails(8048)},
    {"length := weight",
     "var l: length\nvar a: any\nvar w: weight := 3\na := w\nl := a * 1\n"
     "return l",
     fails(8769)},
    {"any keeps the kind of its first value", "var a: any\na := 3\na := 2.7\nreturn a",
     gives(integer(2))},
    {"forget makes any take a new kind", "var a: any := 3\nforget a\na := 2.5\nreturn a",
     gives(real(2.5))},
    {"any := length", "var a: any\nvar l: length := 2\na := l\nreturn a",
     gives(of(T::kindLength, 2))},
    // Operators refuse what their operands cannot do.
    {"largest + 1 as a constant", "var a: integer := 2147483647\nreturn a + 1",
     gives(integer(-2147483647 - 1))},
    {"smallest - 1 as a constant", "var a: integer := -2147483647 - 1\nreturn a - 1",
     gives(integer(2147483647))},
    {"smallest -= 1", "var a: integer := -2147483647 - 1\na -= 1\nreturn a",
     gives(integer(2147483647))},
    // Array elements take what fits their element kind.
    {"integer element := 2.7", "var a: integer[3]\na[2] := 2.7\nreturn a[2]", gives(integer(2))},
    {"integer element := 3e10", "var a: integer[3]\na[2] := 3e10\nreturn a[2]", fails(8048)},
    {"real element := length", "var a: real[2]\nvar l: length := 1.5\na[1] := l\nreturn a[1]",
     gives(real(1.5))},
    {"text element := text", "var a: string[2]\na[2] := \"x\"\na[2] := \"yz\"\nreturn a[2]",
     gives(text("yz"))},
    {"text element := 1", "var a: string[2]\na[2] := 1\nreturn a[2]", fails(8048)},
    {"boolean element := true", "var a: boolean[2]\na[1] := true\nreturn a[1]",
     gives(boolean(true))},
    // Compound assignments combine an element as a variable of the element's kind would.
    {"integer element += 5", "var a: integer[3]\na[2] := 4\na[2] += 5\nreturn a[2]",
     gives(integer(9))},
    {"integer element += 2.7", "var a: integer[3]\na[2] := 1\na[2] += 2.7\nreturn a[2]",
     gives(integer(3))},
    {"largest integer element += 1",
     "var a: integer[1]\na[1] := 2147483647\na[1] += 1\nreturn a[1]",
     gives(integer(-2147483647 - 1))},
    {"integer element += 3e10", "var a: integer[1]\na[1] += 3e10\nreturn a[1]", fails(9737)},
    {"integer element *= 65536", "var a: integer[1]\na[1] := 65536\na[1] *= 65536\nreturn a[1]",
     fails(9737)},
    {"integer element += text", "var a: integer[1]\na[1] += \"x\"\nreturn a[1]", fails(8048)},
    {"real element -= and *=", "var a: real[2, 2]\na[2, 1] -= 1.5\na[2, 1] *= 3\nreturn a[2, 1]",
     gives(real(-4.5))},
    {"text element += text", "var a: string[2]\na[1] += \"x\"\na[1] += \"y\"\nreturn a[1]",
     gives(text("xy"))},
    {"text element += 1", "var a: string[2]\na[1] += 1\nreturn a[1]", fails(8048)},
    {"text element *= 2", "var a: string[2]\na[1] *= 2\nreturn a[1]", fails(9736)},
    {"boolean element += 1", "var a: boolean[2]\na[1] += 1\nreturn a[1]", fails(9736)},
    {"any element += 2", "var a: any[2]\na[1] := 5\na[1] += 2\nreturn a[1]", gives(integer(7))},
    {"coordinates written by name",
     "var p: real[3]\np.X := 5\np.z := 2\np.Y -= 1\nreturn p[1] + p[2] * 10 + p[3] * 100",
     gives(real(195))},
    {"Y += on two integers", "var p: integer[2]\np.Y += 2\np.Y += 3\nreturn p[2]",
     gives(integer(5))},
    {"Y of two lengths", "var p: length[2]\np.Y := 3\nreturn p[2]", gives(of(T::kindLength, 3))},
    {"coordinates read by name", "var p: integer[3]\np[1] := 4\np[3] := 6\nreturn p.X + p.z * 10",
     gives(integer(64))},
    {"Y of two lengths read", "var p: length[2]\np[2] := 3\nreturn p.Y",
     gives(of(T::kindLength, 3))},
    {"dimensions of a one-dimensional array", "var p: real[4]\nreturn p.Dim * 10 + p.YDim",
     gives(integer(40))},
    {"dimensions of a two-dimensional array", "var p: integer[2, 3]\nreturn p.XDim * 10 + p.ydim",
     gives(integer(23))},
    {"Z of two elements", "var p: real[2]\np.Z := 1\nreturn p[1]", fails(8049)},
    {"X of one element", "var p: real[1]\np.X := 1\nreturn p[1]", fails(8049)},
    {"X of a two-dimensional array", "var p: real[2, 2]\np.X := 1\nreturn p[1, 1]", fails(8049)},
    {"X of texts", "var p: string[2]\np.X := \"a\"\nreturn p[1]", fails(8049)},
    {"W of three reals", "var p: real[3]\np.W := 1\nreturn p[1]", fails(8049)},
    // an any-element follows the rules for variables, also in what it refuses
    {"any element += text", "var a: any[2]\na[1] := 5\na[1] += \"x\"\nreturn a[1]", fails(9169)},
    {"empty any element += 2", "var a: any[2]\na[1] += 2\nreturn a[1]", fails(9736)},
    {"negated smallest integer", "var i: integer := -2147483647 - 1\nreturn -i",
     gives(integer(-2147483647 - 1))},
    {"length / 0", "var l: length := 2\nvar z: integer := 0\nreturn l / z", fails(8195)},
    {"text mod 1", "var s: any := \"a\"\nvar b: integer := 1\nreturn s mod b", fails(9736)},
    {"boolean + integer local", "var b: any := true\nvar n: integer := 1\nreturn b + n",
     fails(9169)},
    {"text < number", "var s: any := \"a\"\nvar n: any := 1\nreturn s < n", fails(8159)},
    {"text ~= number", "var s: any := \"a\"\nvar n: any := 1\nreturn s ~= n", fails(8161)},
    {"\"abc\" < \"abd\"", "var s: string := \"abc\"\nvar t: string := \"abd\"\nreturn s < t",
     gives(boolean(true))},
    {"\"ABC\" = \"abc\"", "var s: string := \"ABC\"\nvar t: string := \"abc\"\nreturn s = t",
     gives(boolean(false))},
    {"\"ABC\" ~= \"abc\"", "var s: string := \"ABC\"\nvar t: string := \"abc\"\nreturn s ~= t",
     gives(boolean(true))},
    {"1 = 1.0", "var i: integer := 1\nvar r: real := 1.0\nreturn i = r", gives(boolean(true))},
    {"length = weight", "var l: length := 2\nvar w: weight := 2\nvar a: any := l\nreturn a = w",
     gives(boolean(true))},
};

TEST_F(OperatorRunTest, LogicAssignmentsAndRefusals) {
    for (const ProgramCase& c : programCases) {
        SCOPED_TRACE(c.name);
        expectOutcome(std::string("-> any\n") + c.body, c.expected);
    }
}

// Integers and reals take the handlers' short way: a result may be written into the record of
// the result before it, never into a variable or an argument that is still needed.
TEST_F(OperatorRunTest, ChainsOfPlainNumbersKeepTheirOperands) {
    methodWithSource("twice", "param x: integer -> integer\nreturn x * 2\n");
    struct Chain {
        const char* body;
        Expected expected;
    };
    const Chain chains[] = {
        {"var a: integer := 5\nvar b: integer := a + 1\nreturn a * 10 + b", gives(integer(56))},
        {"var a: integer := 5\nvar b: integer := -a\nreturn a * 100 + b", gives(integer(495))},
        {"var a: integer := 3\nvar b: integer := 4\nreturn (a + 1) * (b + 2) - (a - b)",
         gives(integer(25))},
        {"var a: integer := 3\nreturn -(a + 1) * -a", gives(integer(12))},
        {"return twice(3) + twice(4) * twice(5)", gives(integer(86))},
        {"var a: integer := 7\nreturn twice(a) - a * twice(a + 1) + a", gives(integer(-91))},
        {"var a: integer := 3\nvar x: real := 0.5\nreturn a * x + a", gives(real(4.5))},
        {"var a: integer := 65536\nreturn (a * a) * 2 - a", gives(real(8589869056.0))},
        {"var a: integer := 2147483647\nreturn (a + 1) - 1 + a * 1", gives(integer(-2))},
        {"var a: integer := -2147483647 - 1\nreturn -a", gives(integer(-2147483647 - 1))},
        {"var x: real\nvar i: integer := 3\nx := i\nx := x + i / 2\nreturn x", gives(real(4.5))},
        {"var i: integer := 3\nvar j: integer\nj := i\ni := 4\nreturn j * 10 + i",
         gives(integer(34))},
        {"var a: integer := 2\nvar b: integer := 3\nreturn (a + 1) < b", gives(boolean(false))},
        {"var a: integer := 2\nvar b: integer := 3\nreturn (a + 1) <= b", gives(boolean(true))},
        {"var a: integer := 2\nvar b: integer := 3\nreturn (a + 2) /= b", gives(boolean(true))},
        {"var a: integer := 2\nvar b: integer := 3\nreturn (a + 1) ~= b", gives(boolean(true))},
    };
    for (const Chain& c : chains) {
        SCOPED_TRACE(c.body);
        expectOutcome(std::string("-> any\n") + c.body, c.expected);
    }
}

TEST_F(OperatorRunTest, ChainsOfTextsKeepTheirOperands) {
    methodWithSource("doubled", "param x: string -> string\nreturn x + x\n");
    struct Chain {
        const char* body;
        const char* expected;
    };
    const Chain chains[] = {
        {"var a: string := \"ab\"\nvar b: string := a + \"cd\" + a\nreturn a + \"|\" + b",
         "ab|abcdab"},
        {"var a: string := \"0123456789abcde\"\nvar s: string := a + a + a + \"x\"\n"
         "return s + \"|\" + a",
         "0123456789abcde0123456789abcde0123456789abcdex|0123456789abcde"},
        {"var a: string := \"ab\"\nvar s: string\nvar t: string\ns := a + a\nt := s\n"
         "s := s + \"!\"\nreturn s + \"|\" + t",
         "abab!|abab"},
        {"var a: string := \"x\"\nvar b: string := \"y\"\nreturn (a + b) + (b + a) + a", "xyyxx"},
        {"var s: string := \"q\"\ns := doubled(s)\ns := doubled(s + \"r\")\nreturn s", "qqrqqr"},
        {"var s: string := \"long enough to need a new block\"\nvar a: string := \"s\"\n"
         "s := a + a\nreturn s + s",
         "ssss"},
    };
    for (const Chain& c : chains) {
        SCOPED_TRACE(c.body);
        expectOutcome(std::string("-> any\n") + c.body, gives(text(c.expected)));
    }
}

TEST_F(OperatorRunTest, MembersAreWrittenAndCombinedThroughTheirObject) {
    TestObject* box = object(root, "Box");
    expectOutcome("-> any\nBox.Name += \"es\"\nvar a: any := Boxes.Name\n"
                  "Boxes.Name := \"Crate\"\nreturn a + Crate.Name",
                  gives(text("BoxesCrate")));
    EXPECT_STREQ(box->getName(), "Crate");
    expectOutcome("-> any\nCrate.Name *= 2\nreturn 0", fails(9736));
    expectOutcome("-> any\nCrate.Name += 1.5\nreturn 0", fails(9169));
    EXPECT_STREQ(box->getName(), "Crate") << "a refused combination writes nothing";

    struct Unknown {
        const char* body;
        const char* error;
    };
    const Unknown unknowns[] = {
        {"Crate.Nothing := 1", "Unknown identifier Nothing"},
        {"Crate.Nothing += 1", "Unknown identifier Nothing"},
        {"absent := 1", "Unknown identifier absent"},
    };
    for (const Unknown& c : unknowns) {
        SCOPED_TRACE(c.body);
        RunOutcome outcome = runSource(std::string(c.body) + "\n");
        EXPECT_NE(outcome.error.find(c.error), std::string::npos) << outcome.error;
    }
}

} // namespace valueCases::operatorTest
