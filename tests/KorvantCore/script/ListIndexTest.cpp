// Methods reading and writing the cells of tables and one-column lists by index: "T[c, r]" and
// "L[i]" on objects that carry a list, as values and as targets of plain, void and compound
// assignment.
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/TolvaneObjectAccess.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/script/ListRunFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using T = TransientObject;
using ListIndexRunTest = ListRunTest;

// A refused run is expected as "error: " and its text, and an empty cell is written as "void".
struct Case {
    const char* body;
    const char* result;
    const char* cell; // the table's cell (2, 3) afterwards
};

// The first index is the column and the second the row: with i = 1, T[i + 1, i * 3] is the cell
// (2, 3), so the sum is 7 + 7 = 14. An integer column cuts 2.9 to 2 but refuses a text. A compound
// assignment to an empty cell starts from the default, so T[4, 4] += 6 gives 6. A refused
// assignment must leave the 7 in place.
TEST_F(ListIndexRunTest, TableCellsReadAndWrittenByColumnAndRow) {
    const Case cases[] = {
        {"return T[2, 3]", "7", "7"},
        {"var i: integer := 1\nreturn T[i + 1, i * 3] + T[2, 3]", "14", "7"},
        {"var p: object := T\nreturn p[2, 3]", "7", "7"},
        // An empty cell reads as its column type's default.
        {"return T[5, 5]", "0", "7"},
        {"T[2, 3] := 9\nreturn T[2, 3]", "9", "9"},
        {"T[2, 3] := 2.9\nreturn T[2, 3]", "2", "2"},
        {"T[2, 3] += 5\nreturn T[2, 3]", "12", "12"},
        {"T[2, 3] -= 10\nreturn T[2, 3]", "-3", "-3"},
        {"T[2, 3] *= 3\nreturn T[2, 3]", "21", "21"},
        {"T[4, 4] += 6\nreturn T[4, 4]", "6", "7"},
        {"T[2, 3] := void\nreturn T[2, 3]", "0", "void"},
        {"T[2, 3].forget\nreturn 1", "1", "void"},
        {"T[2, 3] := \"x\"\nreturn 1",
         "error: Wrong data type for .T: string passed, integer expected.", "7"},
        {"T[2, 3] += \"x\"\nreturn 1", "error: Type mismatch.", "7"},
        {"return T[2]", "error: Wrong number of parameters in .T: 1 passed, 2 expected.", "7"},
        {"return T[1e10, 1]", "error: Value is out of allowed range.", "7"},
        // A name where the column index line is off.
        {"return T[\"price\", 1]", "error: Illegal index access in table.", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Only this cell is restored between cases; what a case writes elsewhere, such as the 6 in
        // (4, 4), stays in the table.
        put(*table, 2, 3, 7);
        EXPECT_EQ(result(c.body), c.result);
        EXPECT_EQ(cellText(*table, 2, 3), c.cell);
    }
}

// The parameter holds the list itself and not an object that carries it, so this run reaches the
// cells without a carrier.
TEST_F(ListIndexRunTest, AListGivenAsValueIsIndexedItself) {
    T* argument = T::allocate();
    argument->setList(table);
    RunOutcome outcome =
        runSource("param t: any -> integer\nt[2, 3] += 1\nreturn t[2, 3]", {argument});
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_EQ(outcome.result->getInteger(), 8);
    // The write has to show in the table of the test as well: a copy made for the argument would
    // return 8 and leave 7 here.
    EXPECT_EQ(cellText(*table, 2, 3), "8");
}

// Row 0 holds the column names once the index is on. After "price" is written above column 2, the
// name and the number reach the same cells: 7 from row 3 and 5 from row 4 make 12.
TEST_F(ListIndexRunTest, ColumnsByNameOnceTheColumnIndexIsOn) {
    EXPECT_EQ(result("T.ColumnIndex := true\nT[2, 0] := \"price\"\nT[\"price\", 4] := 5\n"
                     "return T[\"price\", 3] + T[2, 4]"),
              "12");
    EXPECT_EQ(cellText(*table, 2, 4), "5");
    // The column index is still on from the run before, so an unknown name is refused with another
    // text than a name used while the index is off.
    EXPECT_EQ(result("return T[\"weight\", 3]"), "error: Unknown index in table.");
}

// The refusal is the same for a plain integer, for an object without a list and for an assignment
// with two indexes.
TEST_F(ListIndexRunTest, ValuesWithoutListsAreNotIndexable) {
    object(root, "Box");
    const std::string refused = "error: Addressing by index is only possible for lists, arrays or "
                                "for objects with capacity > 1.";
    EXPECT_EQ(result("var a: integer\nreturn a[1]"), refused);
    EXPECT_EQ(result("return Box[1]"), refused);
    EXPECT_EQ(result("Box[1, 2] := 3\nreturn 0"), refused);
}

// The carrier answers one index with the index itself and two with the first times 100 plus the
// second: [2, 5] gives 205, and p[4] + p[1, 1] is 4 + 101 = 105. Index 0 is refused.
TEST_F(ListIndexRunTest, ACarrierOfAnotherKindAnswersItsPlacesByIndex) {
    auto* station = new TestNode("Station");
    root->adopt(station, false);
    station->setCarrier(std::make_unique<TestCarrier>());
    struct PlaceCase {
        const char* body;
        std::string result;
    };
    const PlaceCase cases[] = {
        {"return Station[3]", "3"},
        {"return Station[2, 5]", "205"},
        {"var p: object := Station\nreturn p[4] + p[1, 1]", "105"},
        {"return Station[0]", std::string("error: ") + ResMessage::loadUtf8(8478).formatUtf8()},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.body), c.result);
    }
    // Checked after all cases, the refused one included, so an access object kept on the error
    // path is noticed too.
    EXPECT_FALSE(TolvaneObjectAccess::sharedInstanceInUse()) << "the access objects were released";
}

// "?" carries a list of list variables; instruction 47 pushes the list of one of its rows.
TEST_F(ListIndexRunTest, TheListOfARowOfTheCallersListIsPushed) {
    // The object carrying this list is later passed to the run as its caller, which is what "?"
    // stands for there.
    auto* rows = carry<List_1D>("Rows", new List_1D(nullptr, List::copyMode, ldtList));
    rows->setDataType(ldtTable);
    // The order fixes the rows asked for below: row 1 names the one-column list and row 2 the
    // table.
    for (List* held : {static_cast<List*>(list), static_cast<List*>(table)}) {
        T variable;
        variable.setOwnedObject(T::kindListVar, ListVar::constructForList(held, false), true);
        rows->setCell(1, rows->lastUsedRow() + 1, variable, false);
    }
    // The source only declares a result; the code compiled from it is replaced in each turn by the
    // instructions below.
    TestMethod* m = methodWithSource("rowList", "-> any\n");
    // Row 2 exists, 3 lies just past the last row and 0 before the first; the last two must give
    // void and no error.
    for (std::int32_t row : {2, 3, 0}) {
        SCOPED_TRACE(row);
        // One kind for each of the seven cells below. The two arrays are passed with a single
        // length, so a cell added there needs a kind here.
        std::vector<std::uint8_t> kinds(7, ByteCode::cellPlain);
        // The operand of an instruction follows it in a cell of its own. The pushed list is stored
        // in local 0, from which the method returns its result.
        const ByteCode::Cell cells[] = {ByteCode::opcodeCell(Opcode::EndStatement),
                                        ByteCode::opcodeCell(Opcode::PushQueryRowList),
                                        ByteCode::integerCell(row),
                                        ByteCode::opcodeCell(Opcode::StoreLocal),
                                        ByteCode::integerCell(0),
                                        ByteCode::opcodeCell(Opcode::Return),
                                        ByteCode::opcodeCell(Opcode::EndOfCode)};
        std::int64_t lineStart = 0;
        m->core().code()->setCode(cells, kinds.data(), std::size(cells), &lineStart, 1);
        // The caller is the object that carries the rows, and the wrapper releases the returned
        // value at the end of each turn.
        OwnedValue got(Interpreter::executeSynchronously(m->core(), rows->owner()));
        ASSERT_NE(got, nullptr) << Interpreter::lastSynchronousError();
        if (row != 2) {
            EXPECT_EQ(got->getKind(), T::kindVoid) << "no such row";
            continue;
        }
        // The row holds a list variable, but the value returned is the list inside it, hence
        // another kind than kindListVar.
        ASSERT_EQ(got->getKind(), T::kindTimeSequence);
        EXPECT_EQ(cellText(*static_cast<const List*>(got->getPointer()), 2, 3), "7")
            << "row 2 names the table";
    }
}

// A string column converts nothing: the integer 12 is refused and its cell stays empty, whereas an
// integer column takes 2.9 as 2. The compound assignment appends, "ab" and "cd" giving "abcd".
TEST_F(ListIndexRunTest, StringCellsTakeTextsOnly) {
    EXPECT_EQ(result("Names[1, 1] := \"ab\"\nNames[1, 1] += \"cd\"\nreturn 0"), "0");
    EXPECT_EQ(cellText(*texts, 1, 1), "abcd");
    EXPECT_EQ(result("Names[2, 1] := 12\nreturn 0"),
              "error: Wrong data type for .Names: integer passed, string expected.");
    EXPECT_EQ(cellText(*texts, 2, 1), "void");
}

// A text read from a cell serves every use of it in a statement, also where the cell changes
// later in the same method or in a method it calls; read from a table variable (the fused read)
// or from a carried table, and beside the texts that reads answer as their own.
TEST_F(ListIndexRunTest, TextsReadFromCellsKeepTheirValuesInExpressions) {
    // The method overwrites the cell its first argument was read from. The text passed must stay
    // "ab" while u[1, 1] and the caller's later read both see the change, which gives
    // "abchangedchanged".
    methodWithSource("changing", "param s: string, u: table -> string\nu[1, 1] := \"changed\"\n"
                                 "return s + u[1, 1]\n");
    // Put before every case. The table t is made anew in each run, but Names is carried by an
    // object and keeps the formulas and texts of earlier cases; only its cell (1, 1) is written
    // afresh.
    const char* filled = "var t: table\nt.create\nt[1, 1] := \"ab\"\nt[1, 2] := \"cd\"\n"
                         "Names[1, 1] := \"ef\"\n";
    struct TextCase {
        const char* body;
        const char* result;
    };
    // Cases that overwrite a cell after reading it show whether the text read was kept: s holds
    // "ab" while the cell turns to "zz", giving "abzz". In "ab2f" the 2 is the length of "cd" and
    // the f the last letter of "ef". Giving column 2 of T the type real drops its old 7, so row 3
    // reads as 0.
    const TextCase cases[] = {
        {"return t[1, 1] + t[1, 2]", "abcd"},
        {"return t[1, 1] + \"-\" + t[1, 2] + Names[1, 1]", "ab-cdef"},
        {"var s: string := t[1, 1]\nt[1, 1] := \"zz\"\nreturn s + t[1, 1]", "abzz"},
        {"if t[1, 1] < t[1, 2] then\n\treturn \"less\"\nend\nreturn \"more\"", "less"},
        {"if t[1, 1] = Names[1, 1] then\n\treturn \"same\"\nend\nreturn \"other\"", "other"},
        {"t[2, 1] := t[1, 1]\nt[1, 1] := \"x\"\nreturn t[2, 1] + t[1, 1]", "abx"},
        {"t[1, 1] := t[1, 1] + t[1, 1]\nreturn t[1, 1]", "abab"},
        {"return t[1, 1] + strlen(t[1, 2]) + strRcopy(Names[1, 1], 1)", "ab2f"},
        {"return changing(t[1, 1], t) + t[1, 1]", "abchangedchanged"},
        {"var s: string\nfor var i := 1 to 2 loop\n\ts := s + t[1, i] + Names[1, 1]\nnext\n"
         "return s",
         "abefcdef"},
        // A loop's site reads the cells of a column at once after its first read: texts, an
        // empty cell, a formula's result and a column of numbers read as the whole way reads
        // them.
        {"t[1, 4] := \"gh\"\nvar s: string\nfor var i := 1 to 4 loop\n"
         "\ts := s + \"<\" + t[1, i] + \">\"\nnext\nreturn s",
         "<ab><cd><><gh>"},
        {"T.setDataType(2, \"real\")\nT[2, 1] := 2.5\nT[2, 2] := 1.25\nvar m: table := T\n"
         "var s: string\nfor var i := 1 to 3 loop\n\ts := s + \"<\" + to_str(m[2, i]) + "
         "\">\"\nnext\n"
         "return s",
         "<2.5><1.25><0>"},
        {"Names.setFormula({1, 2}..{1, 2}, \"\\\"g\\\" + \\\"h\\\"\")\nNames[1, 4] := \"ij\"\n"
         "var n: table := Names\nvar s: string\nfor var i := 1 to 4 loop\n"
         "\ts := s + \"<\" + n[1, i] + \">\"\nnext\nreturn s",
         "<ef><gh><><ij>"},
        // A formula's text is the read's own.
        {"Names.setFormula({2, 1}..{2, 1}, \"\\\"g\\\" + \\\"h\\\"\")\nvar n: table := Names\n"
         "return n[2, 1] + n[1, 1] + n[2, 1]",
         "ghefgh"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.body);
        RunOutcome outcome = runSource(std::string("-> string\n") + filled + c.body + "\n");
        // A body that does not compile is told apart from one that fails while running, for which
        // the error text is shown.
        ASSERT_TRUE(outcome.compiled);
        ASSERT_TRUE(outcome.result) << outcome.error;
        EXPECT_STREQ(outcome.result->getString(), c.result);
    }
}

// Reading by index changes a one-column list, so the cases look at an entry afterwards with read,
// which leaves it in place. L[2] += 1 must read 20 without removing it and write 21 to the same
// place, or the 30 would move up.
TEST_F(ListIndexRunTest, OneColumnListEntriesByIndex) {
    struct ListCase {
        const char* body;
        const char* result;
        std::vector<std::string> entries;
    };
    const ListCase cases[] = {
        // An index read takes the entry out.
        {"return L[2]", "20", {"10", "30"}},
        {"L[2] := 25\nreturn L.read(2)", "25", {"10", "25", "30"}},
        // The compound assignment keeps the entry it writes back.
        {"L[2] += 1\nreturn L.read(2)", "21", {"10", "21", "30"}},
        {"L[3] *= 2\nreturn L.read(1)", "10", {"10", "20", "60"}},
        {"L[2] := void\nreturn 0", "0", {"10", "void", "30"}},
        {"return L[0]", "error: Access beyond the list dimensions in .L.", {"10", "20", "30"}},
        {"L[1] := \"x\"\nreturn 0",
         "error: Wrong data type for .L: string passed, integer expected.",
         {"10", "20", "30"}},
        // A stack is read from its top, never by index.
        {"return S[1]", "error: Illegal random access of the list .S.", {"10", "20", "30"}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.body);
        // Clearing the first cell takes the entry out and the rest move up, so the loop ends once
        // the list is empty.
        while (list->lastUsedRow() > 0) {
            list->clearCell(1, 1, false);
        }
        // Each entry goes behind the last one, giving rows 1 to 3 whatever the case before left.
        for (std::int32_t entry : {10, 20, 30})
            put(*list, 1, list->lastUsedRow() + 1, entry);
        EXPECT_EQ(result(c.body), c.result);
        EXPECT_EQ(entries(), c.entries);
    }
}

} // namespace
