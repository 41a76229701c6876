#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/lists/ListsCore.h"
#include "tests/KorvantCore/lists/MemberCall.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

class List1DMembersTest : public testing::Test {
protected:
    void SetUp() override { startListsCore(); }

    static std::unique_ptr<List_1D> integers(std::uint8_t kind, std::vector<std::int32_t> rows) {
        auto list = std::make_unique<List_1D>(nullptr, List::copyMode, kind);
        list->setName("Jobs");
        list->setDataType(ldtInteger);
        for (std::int32_t number : rows) {
            TransientObject value;
            value.setInteger(number);
            list->insertAt(list->usedRows() + 1, value, true);
        }
        return list;
    }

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
    for (std::int32_t n : {1, 2, 3})
        EXPECT_EQ(MemberCall("push").integer(n).on(*stack), 0u);
    EXPECT_EQ(MemberCall("einfügen").integer(4).on(*stack), 8546u);
    EXPECT_EQ(entries(*stack), (std::vector<std::int32_t>{3, 2, 1}));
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
        const std::vector<std::int32_t> before = entries(*list);
        EXPECT_EQ(c.write(*list, 1e20), 8634u);
        EXPECT_EQ(entries(*list), before);
        EXPECT_EQ(c.write(*list, 7), 0u) << "a number that fits is taken";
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
        EXPECT_EQ(cell.getKind(), TransientObject::kindListVar);
        const List* held = cell.getList();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->getClass(), Table::Class());
    }
}

TEST_F(List1DMembersTest, AnIndexReadTakesTheEntryOutAndReadKeepsIt) {
    auto list = integers(ldtList, {10, 20, 30});
    MemberCall read("read");
    EXPECT_EQ(read.integer(2).on(*list), 0u);
    EXPECT_EQ(read.result.getInteger(), 20);
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{10, 20, 30}));
    MemberCall index(nullptr);
    EXPECT_EQ(index.integer(2).on(*list), 0u);
    EXPECT_EQ(index.result.getInteger(), 20);
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{10, 30}));
    EXPECT_EQ(MemberCall(nullptr).integer(0).on(*list), 8550u);
    EXPECT_EQ(MemberCall(nullptr).text("two").on(*list), 8044u);
    EXPECT_EQ(MemberCall(nullptr).on(*list), 8040u);
    EXPECT_EQ(MemberCall(nullptr).integer(2).assign(*list, 99), 0u);
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{10, 99})) << "a write replaces";
}

TEST_F(List1DMembersTest, StacksAndQueuesTakeNoIndex) {
    auto stack = integers(ldtStack, {1, 2});
    EXPECT_EQ(MemberCall(nullptr).integer(1).on(*stack), 8829u);
    MemberCall pop(nullptr);
    EXPECT_EQ(pop.on(*stack), 0u);
    EXPECT_EQ(pop.result.getInteger(), 1);
    EXPECT_EQ(MemberCall(nullptr).assign(*stack, 7), 0u);
    EXPECT_EQ(entries(*stack), (std::vector<std::int32_t>{7, 2}));
    auto queue = integers(ldtQueue, {});
    EXPECT_EQ(MemberCall("top").on(*queue), 8544u);
    EXPECT_EQ(MemberCall("pop").on(*queue), 8544u);
    MemberCall(nullptr).assign(*queue, 5);
    MemberCall(nullptr).assign(*queue, 6);
    MemberCall top("top");
    top.on(*queue);
    EXPECT_EQ(top.result.getInteger(), 5);
    EXPECT_EQ(entries(*queue), (std::vector<std::int32_t>{5, 6}));
}

TEST_F(List1DMembersTest, InsertAppendAndTheRowLimit) {
    auto list = integers(ldtList, {1, 2, 3, 4, 5});
    EXPECT_EQ(MemberCall("insert").integer(0).integer(9).on(*list), 8523u);
    EXPECT_EQ(MemberCall("insert").integer(2).integer(9).on(*list), 0u);
    EXPECT_EQ(MemberCall("append").integer(8).on(*list), 0u);
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{1, 9, 2, 3, 4, 5, 8}));
    EXPECT_EQ(MemberCall("MaxDim").assign(*list, 0), 8634u);
    EXPECT_EQ(MemberCall("MaxDim").assign(*list, 2), 0u);
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{1, 9}));
    EXPECT_EQ(MemberCall("append").integer(3).on(*list), 8546u);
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
    EXPECT_EQ(
        MemberCall(nullptr).integer(std::numeric_limits<std::int32_t>::max()).assign(*list, 1),
        8550u);
    EXPECT_EQ(list->usedRows(), 0);

    auto flags = std::make_unique<List_1D>(nullptr, List::copyMode, ldtList);
    flags->setName("Flags");
    flags->setDataType(ldtBoolean);
    EXPECT_EQ(MemberCall(nullptr).integer(ListBounds::maxRow).assignFlag(*flags, true), 0u);
    EXPECT_EQ(flags->usedRows(), ListBounds::maxRow);
    EXPECT_EQ(MemberCall("append").flag(true).on(*flags), 8546u);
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
        for (List_1D* list : {quick.get(), general.get()}) {
            EXPECT_EQ(MemberCall("append").integer(40).on(*list), 0u);
            c.prepare(*list);
        }
        const std::vector<std::int32_t> before = entries(*quick);
        MemberCall member(c.member);
        std::uint32_t error = member.integer(c.argument).on(*general);
        std::int32_t entry = 0;
        bool atOnce = std::string(c.member) == "read" ? quick->readIntegerAtOnce(c.argument, entry)
                                                      : quick->appendIntegerAtOnce(c.argument);
        EXPECT_EQ(atOnce, c.atOnce);
        if (!atOnce) {
            EXPECT_EQ(entries(*quick), before) << "nothing done";
            continue;
        }
        EXPECT_EQ(error, 0u);
        EXPECT_EQ(entries(*quick), entries(*general));
        EXPECT_EQ(quick->cursorRow(), general->cursorRow());
        if (member.result.getKind() == TransientObject::kindInteger) {
            EXPECT_EQ(entry, member.result.getInteger());
        }
    }
}

// A list derived from another shares its entries until it changes one: the append goes the
// general way, which makes the derived list's own entries first.
TEST_F(List1DMembersTest, AnAppendAtOnceLeavesSharedEntriesToTheMember) {
    auto origin = integers(ldtList, {10});
    EXPECT_EQ(MemberCall("append").integer(20).on(*origin), 0u);
    ASSERT_TRUE(origin->appendIntegerAtOnce(30));
    List_1D derived(origin.get(), List::derived, ldtList);
    ASSERT_FALSE(derived.ownsContents());
    EXPECT_FALSE(derived.appendIntegerAtOnce(40));
    EXPECT_EQ(MemberCall("append").integer(40).on(derived), 0u);
    EXPECT_EQ(entries(*origin), (std::vector<std::int32_t>{10, 20, 30}));
    EXPECT_EQ(entries(derived), (std::vector<std::int32_t>{10, 20, 30, 40}));
}

} // namespace
