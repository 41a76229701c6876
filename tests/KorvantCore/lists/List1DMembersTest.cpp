/*
 * Checks the one-column list as scripts use it, in its three kinds: random-access list, stack and
 * queue. Each step goes through a MemberCall that names a member, in English or in German, or has
 * no name for an index access; it gathers the arguments, runs on the list and keeps the result. A
 * return of 0 means done, another number is the error that refused the call. The fixture fills a
 * list with integers and reads them back without going through the members, so most cases compare
 * the entries before and after a call. Later cases cover nested lists, entries from other lists
 * and lists that share their entries with an origin.
 */
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/lists/ListsCore.h"
#include "tests/KorvantCore/lists/MemberCall.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Starts the lists core before each test and offers two helpers: one fills a list, the other reads
// its entries as numbers.
class List1DMembersTest : public testing::Test {
protected:
    void SetUp() override { startListsCore(); }

    // Fills the list from row 1 on in the order given, whatever its kind. For a stack the first
    // number is therefore the top, which is the reverse of pushing the numbers one after the
    // other.
    static std::unique_ptr<List_1D> integers(std::uint8_t kind, std::vector<std::int32_t> rows) {
        auto list = std::make_unique<List_1D>(nullptr, List::copyMode, kind);
        list->setName("Jobs");
        list->setDataType(ldtInteger);
        for (std::int32_t number : rows) {
            TransientObject value;
            value.setInteger(number);
            // The row after the last used one is worked out anew for each number, so an empty list
            // starts at row 1.
            list->insertAt(list->usedRows() + 1, value, true);
        }
        return list;
    }

    // Reads through getCell and not through an index access, which would take the entries out. The
    // numbers are returned from row 1 on, so a stack is listed from its top.
    static std::vector<std::int32_t> entries(const List_1D& list) {
        std::vector<std::int32_t> out;
        TransientObject value;
        for (std::int32_t row = 1; row <= list.usedRows(); ++row) {
            list.getCell(1, row, value);
            out.push_back(value.getInteger());
        }
        return out;
    }
};

TEST_F(List1DMembersTest, AFullStackRefusesAPush) {
    auto stack = integers(ldtStack, {});
    EXPECT_EQ(MemberCall("MaxDim").assign(*stack, 3), 0u);
    // Three pushes reach the limit exactly and are still accepted.
    for (std::int32_t n : {1, 2, 3})
        EXPECT_EQ(MemberCall("push").integer(n).on(*stack), 0u);
    // On a stack the German name for inserting is a push, and the fourth entry is one too many.
    EXPECT_EQ(MemberCall("einfügen").integer(4).on(*stack), 8546u);
    EXPECT_EQ(entries(*stack), (std::vector<std::int32_t>{3, 2, 1}));
    // The stack is full here as well, yet the wrong type is what gets reported: the type is
    // checked before the room.
    EXPECT_EQ(MemberCall("push").text("x").on(*stack), 8541u) << "the entry type is integer";
}

// A number that passes the type check but fits no integer entry is refused by every way in and
// leaves the entries as they were, with no empty entry in between.
TEST_F(List1DMembersTest, AnIntegerEntryTooLargeIsRefusedAndLeavesNoEmptyEntry) {
    struct Case {
        const char* what;
        std::uint8_t kind;
        std::uint32_t (*write)(List_1D&, double);
    };
    // Each way in is a lambda without captures, so it converts to the plain function pointer of
    // the case. The index write of a stack has no index, since it pushes.
    const Case cases[] = {
        {"push onto a stack", ldtStack,
         [](List_1D& list, double n) { return MemberCall("push").real(n).on(list); }},
        {"push onto a queue", ldtQueue,
         [](List_1D& list, double n) { return MemberCall("push").real(n).on(list); }},
        {"index write of a stack", ldtStack,
         [](List_1D& list, double n) {
             TransientObject value;
             value.setNumber(TransientObject::kindReal, n);
             return MemberCall(nullptr).assignValue(list, value);
         }},
        {"insert into a list", ldtList,
         [](List_1D& list, double n) { return MemberCall("insert").integer(1).real(n).on(list); }},
        {"append to a list", ldtList,
         [](List_1D& list, double n) { return MemberCall("append").real(n).on(list); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = integers(c.kind, {1, 2});
        // Kept for the comparison after the refusal, where an empty row added before the number
        // was checked would show up as a third entry.
        const std::vector<std::int32_t> before = entries(*list);
        EXPECT_EQ(c.write(*list, 1e20), 8634u);
        EXPECT_EQ(entries(*list), before);
        // The 7 is passed as a real too, so the refusal before was about the size of 1e20 and not
        // about the kind of the number.
        EXPECT_EQ(c.write(*list, 7), 0u) << "a number that fits is taken";
        // Every way in adds an entry, the index write of the stack included, so two rows become
        // three.
        EXPECT_EQ(list->usedRows(), 3);
    }
}

// A table written by a method into a list of tables is held as a table entry, by every way in,
// as a table's cell of tables holds it.
TEST_F(List1DMembersTest, AListOfTablesTakesATableByEveryWayIn) {
    struct Case {
        const char* what;
        std::uint8_t kind;
        std::uint32_t (*write)(List_1D&, Table&);
    };
    // The list is empty for each case, so the index write and the insertions at row 1 create the
    // first entry.
    const Case cases[] = {
        {"index write of a list", ldtList,
         [](List_1D& list, Table& entry) {
             TransientObject value;
             value.setList(&entry);
             return MemberCall(nullptr).integer(1).assignValue(list, value);
         }},
        {"push onto a stack", ldtStack,
         [](List_1D& list, Table& entry) { return MemberCall("push").list(entry).on(list); }},
        {"push onto a queue", ldtQueue,
         [](List_1D& list, Table& entry) { return MemberCall("push").list(entry).on(list); }},
        {"insert into a list", ldtList,
         [](List_1D& list, Table& entry) {
             return MemberCall("insert").integer(1).list(entry).on(list);
         }},
        {"append to a list", ldtList,
         [](List_1D& list, Table& entry) { return MemberCall("append").list(entry).on(list); }},
        {"sorted insertion", ldtList,
         [](List_1D& list, Table& entry) {
             return MemberCall("inOrder").integer(1).list(entry).text("").on(list);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        List_1D list(nullptr, List::copyMode, c.kind);
        list.setName("Plans");
        list.setDataType(ldtTable);
        Table entry(nullptr, List::copyMode);
        entry.setName("Week");
        EXPECT_EQ(c.write(list, entry), 0u);
        ASSERT_EQ(list.usedRows(), 1);
        TransientObject cell;
        list.getCell(1, 1, cell);
        // The cell holds a list variable, and the table is reached through it. An entry stored as
        // a bare list would fail here.
        EXPECT_EQ(cell.getKind(), TransientObject::kindListVar);
        const List* held = cell.getList();
        ASSERT_NE(held, nullptr);
        // The class is compared as well, since a one-column list in this place would pass the
        // checks above.
        EXPECT_EQ(held->getClass(), Table::Class());
    }
}

TEST_F(List1DMembersTest, AnIndexReadTakesTheEntryOutAndReadKeepsIt) {
    auto list = integers(ldtList, {10, 20, 30});
    // The call object is kept in a variable because its result is read after the call.
    MemberCall read("read");
    EXPECT_EQ(read.integer(2).on(*list), 0u);
    EXPECT_EQ(read.result.getInteger(), 20);
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{10, 20, 30}));
    // No member name means an index access. It gives the 20 of row 2 and removes it, so 30 moves
    // up from row 3 to row 2.
    MemberCall index(nullptr);
    EXPECT_EQ(index.integer(2).on(*list), 0u);
    EXPECT_EQ(index.result.getInteger(), 20);
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{10, 30}));
    // Three ways to get the index wrong, each with its own error: a row below 1, a text, and no
    // index at all.
    EXPECT_EQ(MemberCall(nullptr).integer(0).on(*list), 8550u);
    EXPECT_EQ(MemberCall(nullptr).text("two").on(*list), 8044u);
    EXPECT_EQ(MemberCall(nullptr).on(*list), 8040u);
    // Row 2 holds the 30 by now. Writing replaces it in place and moves no other entry.
    EXPECT_EQ(MemberCall(nullptr).integer(2).assign(*list, 99), 0u);
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{10, 99})) << "a write replaces";
}

TEST_F(List1DMembersTest, StacksAndQueuesTakeNoIndex) {
    auto stack = integers(ldtStack, {1, 2});
    EXPECT_EQ(MemberCall(nullptr).integer(1).on(*stack), 8829u);
    // Without an index a read pops: the 1 from row 1, the top, is given and removed, and 2 is
    // left.
    MemberCall pop(nullptr);
    EXPECT_EQ(pop.on(*stack), 0u);
    EXPECT_EQ(pop.result.getInteger(), 1);
    // The write without an index pushes, so 7 lands above the 2.
    EXPECT_EQ(MemberCall(nullptr).assign(*stack, 7), 0u);
    EXPECT_EQ(entries(*stack), (std::vector<std::int32_t>{7, 2}));
    auto queue = integers(ldtQueue, {});
    // Both ways to get the first entry report the same error on an empty queue.
    EXPECT_EQ(MemberCall("top").on(*queue), 8544u);
    EXPECT_EQ(MemberCall("pop").on(*queue), 8544u);
    // On a queue the write without an index adds behind the last entry, so the older 5 stays in
    // front of the 6.
    MemberCall(nullptr).assign(*queue, 5);
    MemberCall(nullptr).assign(*queue, 6);
    // top reads the first entry and leaves it in the queue, unlike the nameless read.
    MemberCall top("top");
    top.on(*queue);
    EXPECT_EQ(top.result.getInteger(), 5);
    EXPECT_EQ(entries(*queue), (std::vector<std::int32_t>{5, 6}));
}

TEST_F(List1DMembersTest, InsertAppendAndTheRowLimit) {
    auto list = integers(ldtList, {1, 2, 3, 4, 5});
    EXPECT_EQ(MemberCall("insert").integer(0).integer(9).on(*list), 8523u);
    // Inserting at row 2 moves the former rows 2 to 5 down by one, and the 8 then goes behind them
    // as the seventh entry.
    EXPECT_EQ(MemberCall("insert").integer(2).integer(9).on(*list), 0u);
    EXPECT_EQ(MemberCall("append").integer(8).on(*list), 0u);
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{1, 9, 2, 3, 4, 5, 8}));
    EXPECT_EQ(MemberCall("MaxDim").assign(*list, 0), 8634u);
    // A limit below the number of entries is accepted here and cuts the list: of seven entries the
    // first two remain. The list is then full, so the next append is refused.
    EXPECT_EQ(MemberCall("MaxDim").assign(*list, 2), 0u);
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{1, 9}));
    EXPECT_EQ(MemberCall("append").integer(3).on(*list), 8546u);
    // A cursor beyond the limit is answered by a false result. The assignment to Cursor further
    // down names a row within the limit and succeeds.
    MemberCall set("setCursor");
    set.integer(3).on(*list);
    EXPECT_FALSE(set.result.getBoolean()) << "beyond the row limit";
    MemberCall cursor("Cursor");
    EXPECT_EQ(cursor.assign(*list, 2), 0u);
    EXPECT_EQ(list->cursorRow(), 2);
}

// A one-column list names no row beyond the list bound, takes no row limit beyond it and is
// full once it reaches it.
TEST_F(List1DMembersTest, AOneColumnListStopsAtTheListBound) {
    auto list = integers(ldtList, {});
    EXPECT_EQ(MemberCall("MaxDim").assign(*list, ListBounds::maxRow + 1), 8634u);
    EXPECT_EQ(MemberCall(nullptr).integer(ListBounds::maxRow + 1).assign(*list, 1), 8550u);
    // The largest 32-bit number is tried as well, because adding 1 to such a row would overflow
    // before any comparison with the bound.
    EXPECT_EQ(
        MemberCall(nullptr).integer(std::numeric_limits<std::int32_t>::max()).assign(*list, 1),
        8550u);
    // None of the refused writes may have lengthened the list on the way.
    EXPECT_EQ(list->usedRows(), 0);

    auto flags = std::make_unique<List_1D>(nullptr, List::copyMode, ldtList);
    flags->setName("Flags");
    flags->setDataType(ldtBoolean);
    // One write to the last row allowed makes the list that long at once; the rows before it need
    // no writes of their own.
    EXPECT_EQ(MemberCall(nullptr).integer(ListBounds::maxRow).assignFlag(*flags, true), 0u);
    EXPECT_EQ(flags->usedRows(), ListBounds::maxRow);
    EXPECT_EQ(MemberCall("append").flag(true).on(*flags), 8546u);
    // No row limit was set on this list, so it counts as full because of the bound alone.
    MemberCall full("Full");
    EXPECT_EQ(full.on(*flags), 0u);
    EXPECT_TRUE(full.result.getBoolean());
}

// A call site reads and appends integer entries at once where the members would do exactly the
// same, and leaves everything else to them: each case runs on two equal lists, one at once (where
// the list takes it), the other through the member.
TEST_F(List1DMembersTest, IntegersReadAndAppendedAtOnceAreThoseTheMembersGive) {
    struct Case {
        const char* what;
        void (*prepare)(List_1D&); // on both lists, after an append that learns the integers
        const char* member;        // "read" or "append"
        std::int32_t argument;
        bool atOnce;
    };
    // After the preparation both lists hold 10, 20, 30, 40, so row 2 is an entry and row 5 is not.
    // The limit of 2 is set directly in the format, which leaves the four entries in place: row 3
    // exists but lies beyond the limit. MaxDim with 4 cuts nothing and makes the list full.
    const Case cases[] = {
        {"an entry", [](List_1D&) {}, "read", 2, true},
        {"beyond the entries", [](List_1D&) {}, "read", 5, false},
        {"row 0", [](List_1D&) {}, "read", 0, false},
        {"beyond a row limit the entries were not cut to",
         [](List_1D& list) { list.format()->setMaxRow(2); }, "read", 3, false},
        {"entries of another type", [](List_1D& list) { list.setDataType(ldtReal); }, "read", 2,
         false},
        {"an append", [](List_1D&) {}, "append", 7, true},
        {"behind a cursor beyond the entries", [](List_1D& list) { list.setCursor(1, 9); },
         "append", 7, true},
        {"into a full list", [](List_1D& list) { MemberCall("MaxDim").assign(list, 4); }, "append",
         7, false},
        {"into entries of another type", [](List_1D& list) { list.setDataType(ldtReal); }, "append",
         7, false},
        {"where the format takes texts",
         [](List_1D& list) { list.format()->setColumnDataType(1, ldtString); }, "append", 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto quick = integers(ldtList, {10, 20, 30});
        auto general = integers(ldtList, {10, 20, 30});
        // Both lists go through the same append and the same preparation, so a later difference
        // can only come from the way the entry was read or appended.
        for (List_1D* list : {quick.get(), general.get()}) {
            EXPECT_EQ(MemberCall("append").integer(40).on(*list), 0u);
            c.prepare(*list);
        }
        const std::vector<std::int32_t> before = entries(*quick);
        MemberCall member(c.member);
        // The member runs on the one list and the short way on the other. Neither sees the effect
        // of the other.
        std::uint32_t error = member.integer(c.argument).on(*general);
        std::int32_t entry = 0;
        bool atOnce = std::string(c.member) == "read" ? quick->readIntegerAtOnce(c.argument, entry)
                                                      : quick->appendIntegerAtOnce(c.argument);
        EXPECT_EQ(atOnce, c.atOnce);
        // A false answer promises that the list is untouched, so that the caller can still go
        // through the member. The member's own outcome is not compared in that case.
        if (!atOnce) {
            EXPECT_EQ(entries(*quick), before) << "nothing done";
            continue;
        }
        EXPECT_EQ(error, 0u);
        EXPECT_EQ(entries(*quick), entries(*general));
        // The cursor has to agree too. One case places it at row 9, behind the entries, before
        // appending.
        EXPECT_EQ(quick->cursorRow(), general->cursorRow());
        // The entry is compared where the member gave an integer; an appended number is already
        // covered by comparing the entries.
        if (member.result.getKind() == TransientObject::kindInteger) {
            EXPECT_EQ(entry, member.result.getInteger());
        }
    }
}

// The entries of another list go in at a row of a random-access list (at most right after the
// last entry), on top of a stack in their order, and behind the entries of a queue.
TEST_F(List1DMembersTest, AnotherListsEntriesAreInsertedPushedAndAppended) {
    struct Case {
        const char* what;
        std::uint8_t kind;
        std::uint32_t (*call)(List_1D&, List&);
        std::vector<std::int32_t> after;
    };
    // The expected entries show where 7 and 8 go. Inserting at row 2 moves 2 and 3 down, row 99 is
    // treated as the row after the last entry, and on the stack 7 becomes the top, not 8. The
    // refused calls expect the list unchanged.
    const Case cases[] = {
        {"insertList at row 2",
         ldtList,
         [](List_1D& l, List& s) { return MemberCall("insertList").integer(2).list(s).on(l); },
         {1, 7, 8, 2, 3}},
        {"insertList beyond the entries",
         ldtList,
         [](List_1D& l, List& s) { return MemberCall("einfügeListe").integer(99).list(s).on(l); },
         {1, 2, 3, 7, 8}},
        {"appendList",
         ldtList,
         [](List_1D& l, List& s) { return MemberCall("appendList").list(s).on(l); },
         {1, 2, 3, 7, 8}},
        {"anhaengeListe",
         ldtList,
         [](List_1D& l, List& s) { return MemberCall("anhaengeListe").list(s).on(l); },
         {1, 2, 3, 7, 8}},
        {"pushList onto a stack",
         ldtStack,
         [](List_1D& l, List& s) { return MemberCall("pushList").list(s).on(l); },
         {7, 8, 1, 2, 3}},
        {"pushList onto a queue",
         ldtQueue,
         [](List_1D& l, List& s) { return MemberCall("einfügeListe").list(s).on(l); },
         {1, 2, 3, 7, 8}},
        {"insertList below row 1",
         ldtList,
         [](List_1D& l, List& s) { return MemberCall("insertList").integer(0).list(s).on(l); },
         {1, 2, 3}},
        {"appendList of no list",
         ldtList,
         [](List_1D& l, List&) { return MemberCall("appendList").integer(5).on(l); },
         {1, 2, 3}},
        {"pushList of no list",
         ldtStack,
         [](List_1D& l, List&) { return MemberCall("pushList").text("x").on(l); },
         {1, 2, 3}},
    };
    // Matched to the cases by position, so a case added or moved above needs the same change here.
    // The first six succeed.
    const std::uint32_t errors[] = {0, 0, 0, 0, 0, 0, 8523, 8551, 8551};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        auto list = integers(c.kind, {1, 2, 3});
        auto source = integers(ldtList, {7, 8});
        EXPECT_EQ(c.call(*list, *source), errors[i]);
        EXPECT_EQ(entries(*list), c.after);
        // The source keeps its entries: they are copied into the list, not moved.
        EXPECT_EQ(entries(*source), (std::vector<std::int32_t>{7, 8}));
    }
}

// A list inserted into itself inserts its entries as they were before the insertion; a table
// gives its first column, or its column of row names when those are on.
TEST_F(List1DMembersTest, EntriesComeFromItselfOrFromATablesColumn) {
    // Inserting 1, 2 at row 2 of the same list gives 1, then 1, 2, then the old 2. Reading the
    // source while it grows could pick up entries that were just inserted.
    auto list = integers(ldtList, {1, 2});
    EXPECT_EQ(MemberCall("insertList").integer(2).list(*list).on(*list), 0u);
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{1, 1, 2, 2}));
    Table table(nullptr, List::copyMode);
    table.setName("Plan");
    table.setDataType(ldtInteger);
    TransientObject number;
    // Column 1 gets 10 and 20, column 2 gets 100 and 200, so the result shows which column was
    // read.
    for (std::int32_t row : {1, 2}) {
        number.setInteger(row * 10);
        table.setCell(1, row, number, false);
        number.setInteger(row * 100);
        table.setCell(2, row, number, false);
    }
    auto fromTable = integers(ldtList, {});
    EXPECT_EQ(MemberCall("appendList").list(table).on(*fromTable), 0u);
    EXPECT_EQ(entries(*fromTable), (std::vector<std::int32_t>{10, 20}));
    // The new flag is added to those already set. Column 0 then gets the integer type, to match
    // the entry type of the list it is appended to.
    table.format()->setFlags(table.format()->flags() | ListFormat::rowIndexFlag);
    table.format()->setColumnDataType(0, ldtInteger);
    for (std::int32_t row : {1, 2}) {
        number.setInteger(row);
        table.setCell(0, row, number, false);
    }
    // The same call on the same table now takes column 0, so 1 and 2 follow the 10 and 20 of the
    // first call.
    EXPECT_EQ(MemberCall("appendList").list(table).on(*fromTable), 0u);
    EXPECT_EQ(entries(*fromTable), (std::vector<std::int32_t>{10, 20, 1, 2}));
}

// Entries that do not all fit below the row limit, or of another type than this list's, are
// refused as a whole and the list stays as it was.
TEST_F(List1DMembersTest, AnotherListsEntriesThatDoNotFitAreRefused) {
    auto list = integers(ldtList, {1, 2, 3});
    // Three entries and a limit of 4 leave room for one. The pair is refused whole, without its 7
    // being taken.
    EXPECT_EQ(MemberCall("MaxDim").assign(*list, 4), 0u);
    auto pair = integers(ldtList, {7, 8});
    EXPECT_EQ(MemberCall("appendList").list(*pair).on(*list), 8546u);
    auto one = integers(ldtList, {7});
    // This list holds a single entry, which would fit below the limit, so its refusal is due to
    // the type.
    List_1D texts(nullptr, List::copyMode, ldtList);
    texts.setName("Texts");
    TransientObject text;
    text.setString("x");
    texts.insertAt(1, text, true);
    EXPECT_EQ(MemberCall("appendList").list(texts).on(*list), 8163u);
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{1, 2, 3}));
    // One entry of the right type fills the list exactly to its limit and is accepted, which also
    // shows that the refusals before left the room free.
    EXPECT_EQ(MemberCall("appendList").list(*one).on(*list), 0u);
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{1, 2, 3, 7}));
}

// A new nested list of the entry type: on top of a stack, behind a queue's or a random-access
// list's entries, or in the place of a random-access list's entry at the row given; named as
// given or after its type and row.
TEST_F(List1DMembersTest, ANestedListIsCreatedAsAnEntry) {
    // The row is where the new nested list is expected, and entries is the number of rows after
    // the call.
    struct Case {
        const char* what;
        std::uint8_t kind;
        std::uint8_t entryType;
        std::uint32_t (*call)(List_1D&);
        std::int32_t row;
        const char* name;
        std::int32_t entries;
    };
    const Case cases[] = {
        {"a stack of queues", ldtStack, ldtQueue,
         [](List_1D& l) { return MemberCall("createNestedList").on(l); }, 1, "queue1", 3},
        {"a queue of tables", ldtQueue, ldtTable,
         [](List_1D& l) { return MemberCall("erzeugeSubListe").text("Orders").on(l); }, 3, "Orders",
         3},
        {"a list of lists", ldtList, ldtList,
         [](List_1D& l) { return MemberCall("createNestedList").on(l); }, 3, "list3", 3},
        {"a list's row 1", ldtList, ldtTable,
         [](List_1D& l) { return MemberCall("createNestedList").integer(1).on(l); }, 1, "table1",
         2},
        {"a list's row 2, named", ldtList, ldtStack,
         [](List_1D& l) { return MemberCall("create").integer(2).text("Jobs").on(l); }, 2, "Jobs",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        List_1D list(nullptr, List::copyMode, c.kind);
        list.setName("Nest");
        list.setDataType(c.entryType);
        // Two nested lists are there before the call under test. The calls without a row therefore
        // end at 3 entries, and those that name row 1 or 2 replace one and stay at 2.
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(MemberCall("createNestedList").on(list), 0u);
        EXPECT_EQ(c.call(list), 0u);
        EXPECT_EQ(list.usedRows(), c.entries);
        TransientObject cell;
        list.getCell(1, c.row, cell);
        ASSERT_EQ(cell.getKind(), TransientObject::kindListVar);
        // The pointer may be cast because the cell was just asserted to hold a list variable.
        const auto* variable = static_cast<const ListVar*>(cell.getPointer());
        // Without a given name it is made of the type and the row: queue1 on top of the stack,
        // list3 behind two entries, table1 in row 1.
        EXPECT_STREQ(variable->name(), c.name);
        ASSERT_NE(variable->list(), nullptr);
        EXPECT_EQ(variable->list()->dataType(), c.entryType);
    }
}

TEST_F(List1DMembersTest, ANestedListNeedsAListTypedEntryAndARowWithinTheList) {
    // The list starts with an integer entry. No nested list can be created until the entry type is
    // changed to a list type.
    auto list = integers(ldtList, {1});
    EXPECT_EQ(MemberCall("createNestedList").on(*list), 8256u);
    list->setDataType(ldtTable);
    EXPECT_EQ(MemberCall("createNestedList").integer(0).on(*list), 8550u);
    // The row is still there after the change of type, so a limit of 1 makes the list full and an
    // append impossible. Naming row 1 still works, because replacing needs no new row.
    EXPECT_EQ(MemberCall("MaxDim").assign(*list, 1), 0u);
    EXPECT_EQ(MemberCall("createNestedList").on(*list), 8546u);
    EXPECT_EQ(MemberCall("createNestedList").integer(1).on(*list), 0u) << "replaces row 1";
    EXPECT_EQ(list->usedRows(), 1);
}

// The outdated members: setDim refuses a limit below the entries, getCursor reads the cursor.
TEST_F(List1DMembersTest, OutdatedMembersAnswerAsTheirCurrentOnes) {
    auto list = integers(ldtList, {1, 2, 3, 4, 5});
    // MaxDim would cut the five entries down to two; setDim refuses and leaves the limit at -1,
    // which stands for none.
    EXPECT_EQ(MemberCall("setDim").integer(2).on(*list), 8523u);
    EXPECT_EQ(list->rowLimit(), -1);
    EXPECT_EQ(MemberCall("setzeDim").integer(7).on(*list), 0u);
    EXPECT_EQ(list->rowLimit(), 7);
    // Passing -1 takes the limit of 7 off again.
    EXPECT_EQ(MemberCall("setDim").integer(-1).on(*list), 0u);
    EXPECT_EQ(list->rowLimit(), -1);
    // The spellings without umlauts reach the same members: 9 goes to row 1 and 8 behind the last
    // entry.
    EXPECT_EQ(MemberCall("einfuegen").integer(1).integer(9).on(*list), 0u);
    EXPECT_EQ(MemberCall("anhaengen").integer(8).on(*list), 0u);
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{9, 1, 2, 3, 4, 5, 8}));
    // The cursor is written under one name and read under another, so both must work on the same
    // value.
    EXPECT_EQ(MemberCall("CursorY").assign(*list, 4), 0u);
    MemberCall cursor("holeZeiger");
    EXPECT_EQ(cursor.on(*list), 0u);
    EXPECT_EQ(cursor.result.getInteger(), 4);
}

// A list derived from another shares its entries; a write through any member makes them its
// own first and leaves the origin's entries as they were.
TEST_F(List1DMembersTest, AWriteIntoADerivedListLeavesItsOriginsEntries) {
    struct Case {
        const char* what;
        std::uint32_t (*call)(List_1D&, List&);
    };
    // The index read belongs here because it takes the entry out and so changes the list. MaxDim
    // with 1 cuts an entry, while setDim with 9 changes just the limit.
    const Case cases[] = {
        {"insert",
         [](List_1D& l, List&) { return MemberCall("insert").integer(1).integer(5).on(l); }},
        {"append", [](List_1D& l, List&) { return MemberCall("append").integer(5).on(l); }},
        {"remove", [](List_1D& l, List&) { return MemberCall("remove").integer(1).on(l); }},
        {"index read", [](List_1D& l, List&) { return MemberCall(nullptr).integer(1).on(l); }},
        {"index write",
         [](List_1D& l, List&) { return MemberCall(nullptr).integer(1).assign(l, 5); }},
        {"index write of void",
         [](List_1D& l, List&) {
             TransientObject none;
             return MemberCall(nullptr).integer(1).assignValue(l, none);
         }},
        {"insertList",
         [](List_1D& l, List& s) { return MemberCall("insertList").integer(1).list(s).on(l); }},
        {"appendList", [](List_1D& l, List& s) { return MemberCall("appendList").list(s).on(l); }},
        {"MaxDim", [](List_1D& l, List&) { return MemberCall("MaxDim").assign(l, 1); }},
        {"setDim", [](List_1D& l, List&) { return MemberCall("setDim").integer(9).on(l); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto origin = integers(ldtList, {10, 20});
        List_1D derived(origin.get(), List::derived, ldtList);
        // Without this check a list that copied its entries at once would pass all cases without
        // testing anything.
        ASSERT_FALSE(derived.ownsContents());
        auto source = integers(ldtList, {7});
        EXPECT_EQ(c.call(derived, *source), 0u);
        EXPECT_EQ(entries(*origin), (std::vector<std::int32_t>{10, 20}));
        // The row limit must not leak either: MaxDim and setDim on the derived list leave the
        // origin without one.
        EXPECT_EQ(origin->rowLimit(), -1);
    }
}

// A list derived from another shares its entries until it changes one: the append goes the
// general way, which makes the derived list's own entries first.
TEST_F(List1DMembersTest, AnAppendAtOnceLeavesSharedEntriesToTheMember) {
    auto origin = integers(ldtList, {10});
    // An append through the member comes first, since appending at once relies on a list that has
    // already learned its integers that way.
    EXPECT_EQ(MemberCall("append").integer(20).on(*origin), 0u);
    // Shows that the short way works on the origin, so the refusal below comes from the shared
    // entries and not from the type or the room.
    ASSERT_TRUE(origin->appendIntegerAtOnce(30));
    List_1D derived(origin.get(), List::derived, ldtList);
    ASSERT_FALSE(derived.ownsContents());
    EXPECT_FALSE(derived.appendIntegerAtOnce(40));
    EXPECT_EQ(MemberCall("append").integer(40).on(derived), 0u);
    // Had the derived list written into the shared entries, the 40 would appear in the origin as
    // well.
    EXPECT_EQ(entries(*origin), (std::vector<std::int32_t>{10, 20, 30}));
    EXPECT_EQ(entries(derived), (std::vector<std::int32_t>{10, 20, 30, 40}));
}

} // namespace
