// Methods with list variables: declared list types with column types, "create" with a row limit,
// cells and members of the variable's list, the variable's own members, an unbound variable, and
// list values bound to declared list parameters, list arguments of variables not created yet.
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "tests/KorvantCore/script/ListRunFixture.h"

#include <gtest/gtest.h>

namespace {

using T = TransientObject;
using ListVariableRunTest = ListRunTest;

// Each case holds the body of an integer method and the text its run must give. The fixture's
// result() puts the method head in front of the body, runs it and returns the integer in decimal,
// "error: " with the message, or "does not compile", so one string comparison covers success and
// failure. Variables start anew with each run, but T, Names, L and other carried lists last for
// the whole test, so what one case writes is there for the next and the order of cases can matter.
struct ProgramCase {
    const char* body;
    const char* result;
};

TEST_F(ListVariableRunTest, DeclaredVariablesMakeTheirListsWithCreate) {
    // The list case also shows what an index read does: l.read(2) * 10 gives 60 and leaves the
    // entry, l[1] gives 4 and takes it out, so l.Dim then counts 1 and the sum is 65. The row
    // limit 2.9 is cut to 2, not rounded to 3, which is why the third push finds the stack full.
    // Setting Name before create works because it belongs to the variable and needs no list.
    const ProgramCase cases[] = {
        {"var t: table[integer, string]\nt.create\nt[1, 2] := 5\nt[2, 2] := \"x\"\n"
         "return t[1, 2] + t.YDim",
         "7"},
        {"var t: table[integer, string]\nt.create\nt[2, 1] := 5\nreturn 1",
         "error: Wrong data type for .m.t: integer passed, string expected."},
        {"var t: table[integer]\nt.create\nt[2, 1] := 5\nreturn 1",
         "error: Access beyond the list dimensions in table."},
        {"var l: list[integer]\nl.create\nl.append(4)\nl.append(6)\nreturn l.read(2) * 10 + "
         "l[1] + l.Dim",
         "65"},
        {"var s: stack[integer]\ns.create(2.9)\ns.push(1)\ns.push(2)\nreturn s.MaxDim", "2"},
        {"var s: stack[integer]\ns.create(2.9)\ns.push(1)\ns.push(2)\ns.push(3)\nreturn 1",
         "error: The list .m.s is full."},
        {"var s: stack\ns.create(\"x\")\nreturn 1",
         "error: Incompatible types of argument 1: expecting integer, passed string."},
        {"var q: queue\nq.create(1, 2)\nreturn 1",
         "error: Wrong number of parameters: 2 passed, 1 expected."},
        {"var t: table\nreturn t[1, 1]",
         "error: Access of variable 't' of data type 'List', which is not yet initialised."},
        {"var t: table\nt[1, 1] := 3\nreturn 1",
         "error: Access of variable 't' of data type 'List', which is not yet initialised."},
        {"var t: table\nt.writeRow(1, 1, 4)\nreturn 1",
         "error: A 'list/table' cannot accept the method 'writeRow'."},
        {"var t: table[integer, integer]\nt.Name := \"Prices\"\nt.create\nt.writeRow(1, 1, 4, 5)\n"
         "return t[2, 1] + t[\"x\", 1]",
         "error: Illegal index access in table."},
        // A second create drops the first list.
        {"var t: table[integer]\nt.create\nt[1, 1] := 8\nt.create\nreturn t.Dim", "0"},
    };
    // The expectation is one line for all cases, so the trace with the method's source is what
    // tells a failing case from the others.
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.body), c.result);
    }
}

// A member that writes into a list argument creates the list of a variable that has none yet.
TEST_F(ListVariableRunTest, AListArgumentOfAVariableNotCreatedYetGetsItsList) {
    // A table made by plain create has string columns and refuses the integer 3, as the second
    // case shows. The first case can therefore store 3 only if copyFormatTo both made u's list and
    // gave it T's integer columns; 3 plus a Dim of 1 is 4. The third case turns Names into an
    // integer table for the rest of this test, so a later case that needs its strings has to come
    // before it.
    const ProgramCase cases[] = {
        // The copied format makes the new table's columns integer.
        {"var u: table\nT.copyFormatTo(u)\nu[1, 1] := 3\nreturn u[1, 1] + u.Dim", "4"},
        {"var u: table\nu.create\nu[1, 1] := 3\nreturn 1",
         "error: Wrong data type for .m.u: integer passed, string expected."},
        {"T.copyFormatTo(Names)\nNames[1, 1] := 3\nreturn Names[1, 1]", "3"},
        {"var l: list\nT.copyFormatTo(l)\nreturn 1",
         "error: Error in 'copyFormatTo':\n'.m.l' is not a valid table."},
        {"T.copyFormatTo(3)\nreturn 1",
         "error: Incompatible types in copyFormatTo, argument 1: list expected."},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.body), c.result);
    }
}

// The conversions read a void argument's variable where the stack keeps it above its top, and
// answer null where there is no list to give or make.
TEST_F(ListVariableRunTest, ListConversionsForAccessCreateOnlyWhatFits) {
    // The method has an empty source and is never run; it only supplies the core for a frame whose
    // value stack the test arranges by hand. The conversions below are not handed this frame, so
    // it is made the current one before the loop.
    TestMethod* m = methodWithSource("m", "");
    CallFrame* frame = Interpreter::newCallFrame(m->core(), m, nullptr, {});
    Interpreter::setCurrentFrame(frame);
    // With given, the same list comes back and the argument entry stays. With created, a new list
    // is bound to the variable and the entry is replaced by a list value. With none, the answer is
    // null and neither the entry nor the variable changes.
    enum class Answer { given, created, none };
    struct Case {
        const char* name;
        std::uint8_t argumentKind;
        // Set just for the arguments of list kind, where it is both the list put into the argument
        // and the pointer expected back.
        List* given;
        std::uint8_t variableType; // 0: no variable above the top
        bool forTable;
        Answer answer;
    };
    // The refusals pin down both conditions for making a list. A void argument with a list
    // variable gives nothing when a table is wanted, so no list of the wrong type is made. An
    // integer argument gives nothing although a list variable lies above the top, so the variable
    // counts only when the argument is void.
    const Case cases[] = {
        {"a list value", T::kindList, list, 0, false, Answer::given},
        {"a table value as a table", T::kindList, table, 0, true, Answer::given},
        {"a one-column list is no table", T::kindList, list, 0, true, Answer::none},
        {"void for a list variable", T::kindVoid, nullptr, ldtList, false, Answer::created},
        {"void for a table variable", T::kindVoid, nullptr, ldtTable, true, Answer::created},
        {"void for a list variable as a table", T::kindVoid, nullptr, ldtList, true, Answer::none},
        {"void without a variable", T::kindVoid, nullptr, 0, false, Answer::none},
        {"an integer", T::kindInteger, nullptr, ldtList, false, Answer::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueStack& values = frame->values();
        // Taken before the push, because cutting the stack back to this count is what leaves the
        // variable's entry just above the top, where the conversion looks for it.
        std::uint32_t top = values.count();
        ListVar* variable = nullptr;
        if (c.variableType) {
            variable = new ListVar(c.variableType, "u");
            T* detached = T::allocate();
            detached->setOwnedObject(T::kindDetachedListVar, variable, true);
            // The frame's temporaries keep the detached variable alive after the stack is cut, so
            // the checks below can still ask it for its list. It must not be used after
            // releaseTemporaries().
            frame->pushTemporary(detached);
            values.cutTo(top);
        }
        T* argument = T::allocate();
        if (c.argumentKind == T::kindList)
            argument->setList(c.given);
        else if (c.argumentKind == T::kindInteger)
            argument->setInteger(7);
        // The conversion may replace the entry in this array, so the test keeps its own pointer to
        // the argument, both to see whether the entry changed and to recycle the argument
        // afterwards.
        T* entries[] = {argument};
        MemberAccess call;
        call.arguments = entries;
        call.argumentCount = 1;
        List* got =
            c.forTable ? argument->getTableForAccess(call, 0) : argument->getListForAccess(call, 0);
        switch (c.answer) {
        case Answer::given:
            EXPECT_EQ(got, c.given);
            EXPECT_EQ(entries[0], argument);
            break;
        case Answer::created:
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(got, variable->list());
            // A list variable must get a random-access list and a table variable a table, so the
            // type of the new list is compared with the type the variable was built with.
            EXPECT_EQ(got->dataType(), c.variableType);
            ASSERT_NE(entries[0], argument) << "the entry takes a list value of the new list";
            EXPECT_EQ(entries[0]->getKind(), T::kindList);
            EXPECT_EQ(entries[0]->getList(), got);
            EXPECT_EQ(frame->temporaries().top(), entries[0]);
            break;
        case Answer::none:
            EXPECT_EQ(got, nullptr);
            EXPECT_EQ(entries[0], argument);
            if (variable) {
                // A refused conversion must not leave a list behind in the variable.
                EXPECT_EQ(variable->list(), nullptr);
            }
            break;
        }
        // Only the original argument is recycled by hand. A list value that took its place in the
        // entry is one of the frame's temporaries and goes with the next call, together with the
        // variable; recycling it here too would release it twice.
        T::recycle(argument);
        frame->releaseTemporaries();
    }
    // The frame stops being current before it is released, so that the interpreter is not left
    // pointing at a released frame.
    Interpreter::setCurrentFrame(nullptr);
    Interpreter::releaseFrame(frame);
}

// An object goes into a one-column list of objects as the path to it, whether a path, a name or
// a path's text gives it, and whichever member or index write stores it.
TEST_F(ListVariableRunTest, ObjectListsTakeTheObjectsThatPathsName) {
    // Appended to bodies that leave a filled list in l. It packs two facts into one number: the
    // tens are the entry count and the units are 1 if the first entry equals the path .T. Neither
    // read nor top takes the entry out, so Dim still counts it.
    const std::string firstIsT = "\nif l.read(1) = .T then\n\treturn l.Dim * 10 + 1\nend\n"
                                 "return l.Dim * 10";
    const std::string topIsT = "\nif l.top = .T then\n\treturn l.Dim * 10 + 1\nend\n"
                               "return l.Dim * 10";
    // The last two cases tell inserting from overwriting: insert(1, .T) moves .Names to second
    // place and gives 21, while l[1] := .T replaces .Names and gives 11.
    const ProgramCase cases[] = {
        {"var l: list[object]\nl.create\nl.append(.T)", "11"},
        {"var l: list[object]\nl.create\nl.append(T)", "11"},
        {"var l: list[object]\nl.create\nl.append(\".T\")", "11"},
        {"var l: list[object]\nl.create\nl.append(.Names)\nl.insert(1, .T)", "21"},
        {"var l: list[object]\nl.create\nl.append(.Names)\nl[1] := .T", "11"},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.body + firstIsT), c.result);
    }
    // The push orders are opposite because top is the last entry pushed on a stack but the first
    // one pushed into a queue. Both end with .T on top of two entries, hence 21.
    const ProgramCase pushes[] = {
        {"var l: stack[object]\nl.create\nl.push(.Names)\nl.push(.T)", "21"},
        {"var l: queue[object]\nl.create\nl.push(.T)\nl.push(.Names)", "21"},
    };
    for (const ProgramCase& c : pushes) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.body + topIsT), c.result);
    }
}

TEST_F(ListVariableRunTest, ListParametersTakeListsOfTheirType) {
    struct Argument {
        List* list;
        const char* result;
    };
    // The table's cell (2, 3) starts at 7 and the body adds 1. The one-column list is refused when
    // the argument is bound, before the body could index it.
    const Argument arguments[] = {
        {table, "8"},
        {list, "error: Incompatible types of argument 1: expecting Table, passed list."},
    };
    for (const Argument& a : arguments) {
        SCOPED_TRACE(a.result);
        T* argument = T::allocate();
        argument->setList(a.list);
        RunOutcome outcome =
            runSource("param t: table -> integer\nt[2, 3] += 1\nreturn t[2, 3]", {argument});
        // result() passes no arguments to the run, so the same form of text is built here from the
        // outcome.
        std::string got = outcome.result ? std::to_string(outcome.result->getInteger())
                                         : "error: " + outcome.error;
        EXPECT_EQ(got, a.result);
    }
    EXPECT_EQ(cellText(*table, 2, 3), "8") << "the parameter holds the caller's table";
    EXPECT_EQ(table->refCount(), 1) << "the parameter let the table go";
}

TEST_F(ListVariableRunTest, MembersOfTablesFromMethods) {
    // The row is written from column 2 on, so 7, void and 9 land in columns 2, 3 and 4, and 7 + 9
    // is 16. The void takes up a column instead of being skipped.
    EXPECT_EQ(result("T.writeRow(2, 5, 7, void, 9)\nreturn T[2, 5] + T[4, 5]"), "16");
    EXPECT_EQ(cellText(*table, 3, 5), "void");
    // Cell (3, 5) holds 1 before the row is written. The void clears it and an empty integer cell
    // counts as 0, which gives 700 + 0 + 9; had the void left the cell alone, the result would be
    // 719.
    EXPECT_EQ(result("var t: table[integer, integer, integer, integer]\nt.create\n"
                     "t[3, 5] := 1\nt.writeRow(2, 5, 7, void, 9)\n"
                     "return t[2, 5] * 100 + t[3, 5] * 10 + t[4, 5]"),
              "709");
    // The colour is not read back as it was written: 2 goes in and 255 comes out.
    EXPECT_EQ(result("T.FontColor := 2\nreturn T.FontColor"), std::to_string(0x0000FF));
    // One value above the allowed range and one below it, so both limits are checked.
    EXPECT_EQ(result("T.ColumnWidth := 181\nreturn 1"), "error: Value is out of allowed range.");
    EXPECT_EQ(result("T.ColumnWidth := 0\nreturn 1"), "error: Value is out of allowed range.");
    put(*table, 1, 1, 1);
    put(*table, 2, 1, 2);
    // Source and target overlap in cell (2, 1). The result 12 needs the old 2 to reach column 3
    // although 1 is written over it; a plain copy from left to right would carry the 1 along and
    // give 11.
    EXPECT_EQ(result("T.copyRangeTo({1, 1}..{2, 1}, T, 2, 1)\nreturn T[2, 1] * 10 + T[3, 1]"),
              "12");
    EXPECT_EQ(result("Names.increment(1, 1, 1)\nreturn 1"),
              "error: Only numerical values can be incremented.");
}

TEST_F(ListVariableRunTest, SearchesSortsAndIntersectionsFromMethods) {
    // Together with the 7 in (2, 3) from the fixture this makes two hits, so the third search has
    // to fail for the method to return 1.
    put(*table, 1, 2, 7);
    EXPECT_EQ(result("if T.find(7) then\nif T.find(7) then\nif not T.find(7) then\n"
                     "return 1\nend\nend\nend\nreturn 0"),
              "1");
    EXPECT_EQ(table->cursorColumn(), 1) << "a failed find goes back to the search start";
    EXPECT_EQ(table->cursorRow(), 1);

    // Sorting down by column 2 puts the row with 7 first. The two rows with 5 are then ordered by
    // column 1, also downwards, so column 1 reads 3, 2, 1. These rows replace the two cells that
    // the search above relied on.
    const std::int32_t rows[][2] = {{1, 5}, {3, 7}, {2, 5}};
    for (std::int32_t r = 1; r <= 3; ++r) {
        put(*table, 1, r, rows[r - 1][0]);
        put(*table, 2, r, rows[r - 1][1]);
    }
    EXPECT_EQ(result("T.sort(2, 1, \"down\")\nreturn T[1, 1] * 100 + T[1, 2] * 10 + T[1, 3]"),
              "321");
    EXPECT_EQ(result("T.sort(1, \"sideways\")\nreturn 1"),
              "error: Unknown keyword in .T, argument 2.");
    // The list still holds the fixture's 10, 20 and 30 here: three common entries plus the sum 60.
    // This has to run before the list is emptied below.
    EXPECT_EQ(result("return L.intersection(L).Dim + L.sum"), "63");
    EXPECT_EQ(result("return T.max({2, 1}..{2, 3})"), "7");

    // Upper and lower case are told apart and B sorts before a, giving B, a, b. An order that
    // ignored case would put a first.
    const char* letters[] = {"b", "B", "a"};
    for (std::int32_t r = 1; r <= 3; ++r) {
        T text;
        text.setString(letters[r - 1]);
        texts->setCell(1, r, text, false);
    }
    EXPECT_EQ(result("Names.sort(\"up\")\nreturn 1"), "1");
    EXPECT_EQ(cellText(*texts, 1, 1) + cellText(*texts, 1, 2) + cellText(*texts, 1, 3), "Bab");

    list->deleteAll();
    for (std::int32_t entry : {1, 2, 2, 3})
        put(*list, 1, list->lastUsedRow() + 1, entry);
    auto* other = carry<List_1D>("Other", new List_1D(nullptr, List::copyMode, ldtList));
    other->setDataType(ldtInteger);
    for (std::int32_t entry : {2, 2, 2, 4})
        put(*other, 1, other->lastUsedRow() + 1, entry);
    // Duplicates count as often as both lists have them: 2 occurs twice in one and three times in
    // the other, so it is kept twice. That makes a Dim of 2 and a sum of 4.
    EXPECT_EQ(result("return L.intersection(Other).Dim * 10 + L.intersection(Other).sum"), "24");
}

TEST_F(ListVariableRunTest, AssignedListsAreNamedByTheVariable) {
    const char* incompatible = "error: Left and right sides of the assignment are incompatible.";
    // The first case adds the cell's 7 and the three rows of T. Refused are a table variable
    // declared with column types that T does not match, a list variable given a table, and a value
    // that is no list. Assigning void unbinds the variable, so reading it fails as if it had never
    // been created.
    const ProgramCase cases[] = {
        {"var x: table\nx := T\nreturn x[2, 3] + x.YDim", "10"},
        {"var x: table := T\nreturn x[2, 3]", "7"},
        {"var x: list\nx := L\nreturn x.read(2)", "20"},
        // Variables hand the list on, not a copy.
        {"var x: table := T\nvar y: table\ny := x\nreturn y[2, 3]", "7"},
        {"var a: any := T\nvar x: table := a\nreturn x[2, 3]", "7"},
        {"var x: table[integer]\nx := T\nreturn 1", incompatible},
        {"var x: list\nx := T\nreturn 1", incompatible},
        {"var x: table\nx := 5\nreturn 1", incompatible},
        {"var x: table := T\nx := void\nreturn x[2, 3]",
         "error: Access of variable 'x' of data type 'List', which is not yet initialised."},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.body), c.result);
    }
    EXPECT_EQ(table->refCount(), 1) << "the variables let the table go";

    // Kept after the cases because it changes the cell (2, 3) of T, whose 7 they read.
    EXPECT_EQ(result("var x: table := T\nx[2, 3] := 9\nreturn 1"), "1");
    EXPECT_EQ(cellText(*table, 2, 3), "9") << "a variable on the table writes into it";
}

TEST_F(ListVariableRunTest, AVariableWithItsOwnListCopiesADerivedOne) {
    auto* derived = carry<Table>("D", new Table(table, List::derived));
    // The checks below tell a copy from a shared table by whether the derived table has taken its
    // own cells, so it must start without any.
    ASSERT_FALSE(derived->ownsContents());
    // Made by create, the variable belongs to the method's owner and takes a copy.
    EXPECT_EQ(result("var x: table\nx.create\nx := D\nx[2, 3] := 9\nreturn x[2, 3]"), "9");
    EXPECT_EQ(cellText(*derived, 2, 3), "7");
    EXPECT_EQ(cellText(*table, 2, 3), "7");
    EXPECT_FALSE(derived->ownsContents()) << "the derived table was not written";
    // A plain variable shares the derived table, which takes its own cells when written.
    EXPECT_EQ(result("var x: table := D\nx[2, 3] := 9\nreturn 1"), "1");
    EXPECT_EQ(cellText(*derived, 2, 3), "9");
    EXPECT_EQ(cellText(*table, 2, 3), "7");
}

// A copy of a one-column list keeps every entry, whatever variable or parameter takes it; an
// index read takes its entry out of the copy as out of any random-access list.
TEST_F(ListVariableRunTest, CopiesOfOneColumnListsKeepEveryEntry) {
    // Stays in the model for the whole test, so the cases can call it to pass a copy as an
    // argument.
    methodWithSource("sum", "param k: list[integer] -> integer\n"
                            "return k.read(1) * 100 + k.read(2) * 10 + k.read(3) + k.Dim * 1000");
    const std::string filled = "var l: list[integer]\nl.create\nl.append(5)\nl.append(7)\n"
                               "l.append(2)\n";
    // Puts all entries and the count into one number. For 5, 7 and 2 this is 500 + 70 + 2 + 3000 =
    // 3572, so a lost, moved or doubled entry shows up.
    const std::string read = "\nreturn k.read(1) * 100 + k.read(2) * 10 + k.read(3) + k.Dim * 1000";
    // In the last case k[1] takes out 5 and leaves 7 and 2, so k[2] is 2, not 7, and one entry
    // remains. With the untouched three entries of l this gives 50 + 2 + 100 + 3000 = 3152.
    const ProgramCase cases[] = {
        {"var k: list[integer] := l.copy", "3572"},
        {"var k: list[integer]\nk := l.copy", "3572"},
        {"var k: list := l.copy", "3572"},
        {"var k: any := l.copy", "3572"},
        {"var k: list[integer] := l\nk := k.copy", "3572"},
        {"return sum(l.copy)", "3572"},
        {"var k: list[integer] := l.copy\nreturn sum(k)", "3572"},
        // Each index read takes its entry out: the third finds the copy down to one entry.
        {"var k: list[integer] := l.copy\nvar a: integer := k[1]\nvar b: integer := k[2]\n"
         "return a * 10 + b + k.Dim * 100 + l.Dim * 1000",
         "3152"},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string body = filled + c.body;
        // A body without a return of its own gets the common one that reads k back.
        EXPECT_EQ(result(body.find("return") == std::string::npos ? body + read : body), c.result);
    }
    // The entries of real and text lists.
    EXPECT_EQ(result("var r: list[real]\nr.create\nr.append(1.5)\nr.append(2.5)\n"
                     "r.append(3.5)\nvar k: list[real] := r.copy\n"
                     "return round(k.read(1) + k.read(2) * 10 + k.read(3) * 100)"),
              "377");
    // The joined text "abcdef" has six characters only if no entry was lost or cut.
    EXPECT_EQ(result("var s: list[string]\ns.create\ns.append(\"a\")\ns.append(\"bc\")\n"
                     "s.append(\"def\")\nvar k: list[string] := s.copy\n"
                     "return strlen(k.read(1) + k.read(2) + k.read(3))"),
              "6");
}

TEST_F(ListVariableRunTest, ListTypedCellsHoldTheAssignedList) {
    auto* nest = carry<Table>("Nest", new Table(nullptr, List::copyMode));
    nest->setColumnDataType(1, ldtTable);
    // Without a joint format the column's cells name the lists given.
    T off;
    off.setBoolean(false);
    T answer;
    ASSERT_TRUE(nest->setCommonFormatFlag(answer, "commonFormat", off, 1, false));
    // The cases build on each other. The first must read T's 7 before the second writes 5 through
    // the cell; the third empties row 2 again, so that only row 1 still holds T when the
    // references are counted. The one-column list is refused by a column of tables, and row 3
    // stays empty.
    const ProgramCase cases[] = {
        {"Nest[1, 1] := T\nvar x: table := Nest[1, 1]\nreturn x[2, 3]", "7"},
        // The cell names the table itself: a write through it reaches T.
        {"Nest[1, 2] := T\nvar x: table := Nest[1, 2]\nx[2, 3] := 5\nreturn T[2, 3]", "5"},
        {"Nest[1, 2] := void\nreturn 1", "1"},
        {"Nest[1, 3] := L\nreturn 1",
         "error: Wrong data type for .Nest: object passed, table expected."},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.body), c.result);
    }
    EXPECT_EQ(table->refCount(), 2) << "the cell in row 1 holds the table";
    EXPECT_EQ(cellText(*nest, 1, 2), "void");
    EXPECT_EQ(cellText(*nest, 1, 3), "void");
}

TEST_F(ListVariableRunTest, AJointFormatColumnHoldsCopiesInTheFormatOfItsFormatList) {
    auto* nest = carry<Table>("Nest", new Table(nullptr, List::copyMode));
    nest->setColumnDataType(1, ldtTable);
    // The text "eight" can be stored only because the cell holds a copy with string columns; T's
    // own cell is an integer and still reads 7. The second case finds the copy that the first left
    // in the cell, with the three rows of T.
    const ProgramCase cases[] = {
        // The copy's cells are strings, as its format list has them; T keeps its integer.
        {"Nest[1, 1] := T\nvar x: table := Nest[1, 1]\nx[2, 3] := \"eight\"\nreturn T[2, 3]", "7"},
        {"var x: table := Nest[1, 1]\nreturn x.YDim", "3"},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.body), c.result);
    }
    EXPECT_EQ(table->refCount(), 1) << "no cell holds T itself";
}

} // namespace

// The seed table comes as a list value that a table variable takes over and that goes back
// into the streams' seeds; what is no table of seeds is refused.
TEST_F(ListVariableRunTest, TheSeedTableGoesThroughATableVariableBackIntoTheSeeds) {
    // The pool is shared by the whole process, so it is reset before the cases and again at the
    // end to keep seeds from passing between tests.
    RandomStreamPool& pool = RandomStreamPool::global();
    pool.reset();
    // In the first case the seeds 9 and 4 come back from a fresh seed table with two rows: 90 + 4
    // + 200 = 294.
    const ProgramCase cases[] = {
        {"var t: table\nt := getSeedTable\nt[1, 1] := 9\nt[1, 2] := 4\nsetSeedTable(t)\n"
         "var u: table\nu := getSeedTable\nreturn u[1, 1] * 10 + u[1, 2] + u.YDim * 100",
         "294"},
        {"setSeedTable(5)\nreturn 1", "error: setSeedTable: No valid list specified."},
        {"var t: table[real]\nt.create\nt[1, 1] := 2.5\nsetSeedTable(t)\nreturn 1",
         "error: Wrong data type for column 1 in setSeedTable: real passed, integer expected."},
        {"var t: table[integer, integer, string]\nt.create\nt[1, 1] := 3\nsetSeedTable(t)\n"
         "return 1",
         "error: Wrong data type for column 2 in setSeedTable: integer passed, string expected."},
        {"var t: table[integer, integer]\nt.create\nt[1, 1] := 3\nsetSeedTable(t)\n"
         "return 1",
         "1"},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.body), c.result);
    }
    EXPECT_EQ(pool.capacity(), 2) << "the last table's one row";
    // Row 1 of the table given last arrives as record 1.
    EXPECT_EQ(pool.record(1).seedNumber, 3);
    pool.reset();
}
