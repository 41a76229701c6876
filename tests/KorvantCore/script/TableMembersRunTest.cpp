// Members of tables that fill, copy and format areas, called from methods, with the texts of
// their refusals.
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/script/ListRunFixture.h"

#include <gtest/gtest.h>

namespace {

using TableMembersRunTest = ListRunTest;

struct TableProgram {
    const char* body;
    const char* result;
};

TEST_F(TableMembersRunTest, AreasAreFilledCopiedAndFormattedFromMethods) {
    // In order: each program finds the table as the ones before left it.
    const TableProgram cases[] = {
        {"T.initialize(4)\nreturn 1",
         "error: The list in table has no limit. Please enter a range."},
        {"T.initialize({1,1}..{1,1})\nreturn 1",
         "error: The last parameter in table must be the initialisation value."},
        {"T.initialize({1,1}..{2,2}, 4)\nreturn T[1,1] + T[2,2] + T[2,3]", "15"},
        {"T.setFormula({1,1}..{1,2}, \"ySelf * 5\")\nreturn T[1,2]", "10"},
        {"T.initialize({1,1}..{2,2}, 3)\nreturn T[1,1] * 100 + T[1,2] * 10 + T[2,2]", "603"},
        {"T.insertList(1, 5, L)\nreturn T[1,7]", "30"},
        {"T.insertList(1, 1, 5)\nreturn 1",
         "error: Incompatible types in insertList, argument 3: list expected."},
        {"T.setDataType(3, \"list\")\nT.createNestedList(3, 1, \"Sub\")\nreturn T.XDim", "3"},
        {"T.setDim(2, 7)\nreturn 1", "error: Invalid value in table, argument 1."},
        {"T.setzeDim(3, 7)\nreturn T.MaxXDim * 10 + T.MaxYDim", "37"},
        {"T.insertList(2, 7, L)\nreturn 1",
         "error: Number of rows for insertion in insertList would be too large."},
        {"T.setDataType(2, \"real\")\nif T.getDataType(2) = \"real\" then\nreturn 1\nend\nreturn 0",
         "1"},
        {"T.DataTypeColumnIndex := \"nonsense\"\nreturn 1",
         "error: Value is out of allowed range."},
    };
    for (const TableProgram& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.body), c.result);
    }
    TransientObject nested;
    table->getCell(3, 1, nested);
    ASSERT_EQ(nested.getKind(), TransientObject::kindListVar);
    EXPECT_STREQ(static_cast<const ListVar*>(nested.getPointer())->name(), "Sub");
}

// A source range of copyRangeTo that reaches before the first cell, or into the name column of
// a table without row names, is refused as the other members refuse such a range, and nothing is
// copied; one within the table copies.
TEST_F(TableMembersRunTest, CopyRangeToRefusesASourceBeyondTheTable) {
    const TableProgram cases[] = {
        {"T.copyRangeTo({-5,-5}..{2,2}, T, 3, 3)\nreturn 1",
         "error: The range 1 in .T is beyond the list dimension."},
        {"T.copyRangeTo({1,-2}..{2,3}, T, 3, 3)\nreturn 1",
         "error: The range 1 in .T is beyond the list dimension."},
        {"T.copyRangeTo({0,1}..{2,3}, T, 3, 1)\nreturn 1",
         "error: The range 1 in .T is beyond the list dimension."},
        {"T.setBackgroundColorCells({-5,-5}..{2,2}, 3)\nreturn 1",
         "error: The range 1 in .T is beyond the list dimension."},
    };
    for (const TableProgram& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.body), c.result);
        EXPECT_EQ(table->lastUsedColumn() * 10 + table->lastUsedRow(), 23);
    }
    EXPECT_EQ(result("T.copyRangeTo({1,1}..{2,3}, T, 3, 1)\nreturn T[4,3]"), "7");
}

// XDim and YDim read from a table variable answer what the table's members answer, in each of
// their names and in a loop that grows the table while it asks at every pass; the call form, an
// assignment, another kind of list and a variable without a table go the members' way, with
// their refusals.
TEST_F(TableMembersRunTest, ExtentsOfATableVariableAnswerAsItsMembers) {
    const TableProgram cases[] = {
        {"var t: table := T\nreturn t.XDim * 10 + t.YDim", "23"},
        {"var t: table := T\nreturn t.xdim * 10 + t.ydim", "23"},
        {"var t: table\nt.create\nvar n: integer := 0\nwhile t.YDim < 6 loop\n"
         "\tt[t.XDim + 1, t.YDim + 2] := \"x\"\n\tn += 1\nend\n"
         "return n * 100 + t.XDim * 10 + t.YDim",
         "336"},
        {"var t: table := T\nt.YDim := 4\nreturn 1",
         "error: You cannot assign a value to the expression on the left hand side of the "
         "assignment."},
        {"var t: table := T\nreturn t.YDim()", "3"},
        {"var t: table\nreturn t.YDim", "error: A 'list/table' cannot accept the method 'YDim'."},
        {"var l: list := L\nreturn l.YDim", "error: Unknown identifier YDim"},
    };
    for (const TableProgram& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.body), c.result);
        EXPECT_EQ(table->lastUsedColumn() * 10 + table->lastUsedRow(), 23);
    }
}

// A formula whose evaluation calls a method that replaces or removes the formula's own cell ends
// with a clear error instead of working on the formula it no longer has; the table then holds
// what the method left.
TEST_F(TableMembersRunTest, AFormulaWhoseMethodReplacesItsCellEndsWithAnError) {
    const struct {
        const char* replacement;
        const char* check;
        const char* checked;
    } cases[] = {
        {"T[1,1] := 5", "return T[1,1]", "5"},
        {"T.setFormula({1,1}..{1,1}, \"6\")", "return T[1,1]", "6"},
        {"T.cutRow(1)", "return T.YDim * 10 + T[2,2]", "27"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replacement);
        methodWithSource("replace", std::string("-> integer\n") + c.replacement + "\nreturn 4\n");
        EXPECT_EQ(result("T.setFormula({1,1}..{1,1}, \"replace\")\nreturn T[1,1]"),
                  "error: The formula was deleted while it was being evaluated.");
        EXPECT_EQ(result(c.check), c.checked);
        root->findChild("replace")->destroyNow();
    }
}

} // namespace
