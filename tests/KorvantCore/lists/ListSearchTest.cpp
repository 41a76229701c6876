// Searching, sorting and statistics of lists: the cursor walk of find, the bound searches, the
// aggregates over ranges, the stable multi-column sort with its byte order of texts, and the
// multiset intersection of two lists.
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/lists/ListsCore.h"
#include "tests/KorvantCore/lists/MemberCall.h"
#include "tests/KorvantCore/lists/TestList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using T = TransientObject;

// Gives the tests small lists and a way to compare a whole column as one string. Members are
// called by name through MemberCall, whose on returns the error number, 0 meaning success, and
// whose result holds the answer.
class ListSearchTest : public testing::Test {
protected:
    void SetUp() override { startListsCore(); }

    static std::unique_ptr<Table> table(std::uint8_t dataType) {
        auto made = std::make_unique<Table>(nullptr, List::copyMode);
        made->setName("T");
        made->setDataType(dataType);
        return made;
    }
    // The ASSERT makes this helper return, not the calling test: a refused cell is recorded as a
    // failure, and the test then runs on without it. The arguments are column first, then row.
    static void put(List& list, std::int32_t column, std::int32_t row, std::int32_t number) {
        T value;
        value.setInteger(number);
        ASSERT_TRUE(list.setCell(column, row, value, false));
    }
    static void putText(List& list, std::int32_t column, std::int32_t row, const char* text) {
        T value;
        value.setString(text);
        ASSERT_TRUE(list.setCell(column, row, value, false));
    }
    // Appends behind the last used row, so the entries stand in rows 1, 2, 3 and so on, in the
    // order given.
    static std::unique_ptr<List_1D> integers(std::vector<std::int32_t> entries) {
        auto list = std::make_unique<List_1D>(nullptr, List::copyMode, ldtList);
        list->setName("L");
        list->setDataType(ldtInteger);
        for (std::int32_t number : entries)
            put(*list, 1, list->usedRows() + 1, number);
        return list;
    }
    // A column as text, one value after the other.
    static std::string column(const List& list, std::int32_t c) {
        std::string text;
        T value;
        // Starts at row 1, which leaves the header row out, and runs to the last used row of the
        // whole list rather than of this column.
        for (std::int32_t r = 1; r <= list.lastUsedRow(); ++r) {
            list.getCell(c, r, value);
            if (!text.empty())
                text += ' ';
            text += value.getKind() == T::kindString ? value.getString()
                                                     : std::to_string(value.getInteger());
        }
        return text;
    }
};

TEST_F(ListSearchTest, FindWalksTheHitsColumnByColumnThenStartsOver) {
    auto t = table(ldtInteger);
    put(*t, 1, 2, 5);
    put(*t, 2, 1, 5);
    put(*t, 2, 2, 6);
    struct Step {
        bool found;
        std::int32_t column;
        std::int32_t row;
    };
    // The 5s stand in column 1, row 2 and in column 2, row 1. A walk row by row would meet the
    // second one first. The third call finds nothing more and puts the cursor back to 1, 1, which
    // is why the fourth call finds the first hit again.
    const Step steps[] = {{true, 1, 2}, {true, 2, 1}, {false, 1, 1}, {true, 1, 2}};
    for (const Step& step : steps) {
        // A new call for each step shows that the position of the search is kept in the table's
        // cursor and not in the call.
        MemberCall find("find");
        EXPECT_EQ(find.integer(5).on(*t), 0u);
        EXPECT_EQ(find.result.getBoolean(), step.found);
        EXPECT_EQ(t->cursorColumn(), step.column);
        EXPECT_EQ(t->cursorRow(), step.row);
    }
    // A range limits the search; a range as the last argument is refused.
    MemberCall ranged("finden");
    EXPECT_EQ(ranged.range(2, 1, 2, 2).integer(6).on(*t), 0u);
    EXPECT_TRUE(ranged.result.getBoolean());
    EXPECT_EQ(t->cursorRow(), 2);
    EXPECT_EQ(MemberCall("find").range(1, 1, 2, 2).on(*t), 8545u);
    EXPECT_EQ(MemberCall("find").range(1, 1, 9, 2).integer(5).on(*t), 0u)
        << "without a fixed column count every column is admitted";
    // Fixes the column count at 3 and leaves the rows open. Column 9 of the same range, admitted a
    // moment ago, now lies outside and is refused.
    t->setDimensions(3, -1);
    EXPECT_EQ(MemberCall("find").range(1, 1, 9, 2).integer(5).on(*t), 8830u);

    auto names = table(ldtString);
    putText(*names, 1, 3, "Bolt");
    MemberCall text("find");
    EXPECT_EQ(text.text("BOLT").on(*names), 0u);
    EXPECT_TRUE(text.result.getBoolean()) << "texts are found regardless of case";
    EXPECT_EQ(names->cursorRow(), 3);
}

TEST_F(ListSearchTest, StatisticsOverRangesAsReals) {
    auto list = table(ldtInteger);
    // Rows 1, 3 and 4 hold 3, 1 and 1, and row 2 stays empty. The gap must not count as a value:
    // the mean is 5 / 3, not 5 / 4.
    for (std::int32_t r : {1, 3, 4})
        put(*list, 1, r, r == 1 ? 3 : 1);
    // The cursor starts on the second of the two minima, so that min has to move it to row 3, the
    // first one.
    list->setCursor(1, 4);
    struct Case {
        const char* member;
        double value;
        std::int32_t cursorRow;
    };
    // The order of the cases matters because they share one list: max leaves the cursor in row 1,
    // and the members after it must not move it. The deviation divides by n − 1: the squared
    // distances from 5 / 3 add up to 8 / 3, and divided by 2 this gives 4 / 3 under the root.
    const Case cases[] = {
        {"min", 1, 3},
        {"max", 3, 1},
        {"sum", 5, 1},
        {"mittelwert", 5.0 / 3, 1},
        {"standardDeviation", std::sqrt(4.0 / 3), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        MemberCall call(c.member);
        EXPECT_EQ(call.on(*list), 0u);
        EXPECT_EQ(call.result.getKind(), T::kindReal);
        EXPECT_NEAR(call.result.getNumber(), c.value, 1e-12);
        EXPECT_EQ(list->cursorRow(), c.cursorRow);
    }
    // The mean is 3 and the squared distances add up to 2, divided by n − 1 = 1. Dividing by n
    // would give 1 instead of the root of 2.
    auto two = integers({2, 4});
    MemberCall deviation("stDev");
    EXPECT_EQ(deviation.on(*two), 0u);
    EXPECT_NEAR(deviation.result.getNumber(), std::sqrt(2.0), 1e-12);
    // With a single entry the divisor n − 1 is zero; the call still has to return without an
    // error.
    auto one = integers({7});
    EXPECT_EQ(MemberCall("standardDeviation").on(*one), 0u);
    // A column of texts contributes nothing to a sum and is no error either.
    auto texts = table(ldtString);
    putText(*texts, 1, 1, "x");
    MemberCall sum("sum");
    EXPECT_EQ(sum.on(*texts), 0u);
    EXPECT_EQ(sum.result.getNumber(), 0.0);
    auto numbers = table(ldtInteger);
    for (std::int32_t r = 1; r <= 3; ++r)
        put(*numbers, 2, r, r * 10);
    // Lies outside the range summed below. If the range were ignored, the sum would be 1060
    // instead of 60.
    put(*numbers, 1, 1, 1000);
    MemberCall columnTwo("sum");
    EXPECT_EQ(columnTwo.range(2, 1, 2, 3).on(*numbers), 0u);
    EXPECT_EQ(columnTwo.result.getNumber(), 60.0);
}

TEST_F(ListSearchTest, SortsAreStableAndCompareTextsByBytes) {
    auto letters = table(ldtString);
    const char* texts[] = {"b", "B", "a"};
    for (std::int32_t r = 1; r <= 3; ++r)
        putText(*letters, 1, r, texts[r - 1]);
    // As bytes, B is 0x42, a is 0x61 and b is 0x62, so the capital letter comes first. An order
    // regardless of case would put a first. The direction is accepted with a capital letter as
    // well.
    EXPECT_EQ(MemberCall("sort").text("Up").on(*letters), 0u);
    EXPECT_EQ(column(*letters, 1), "B a b");
    // The German direction word ab sorts downwards, and an unknown word is refused with an error
    // of its own.
    EXPECT_EQ(MemberCall("sortieren").text("ab").on(*letters), 0u);
    EXPECT_EQ(column(*letters, 1), "b a B");
    EXPECT_EQ(MemberCall("sort").text("sideways").on(*letters), 9182u);

    // Rows (column 1, column 2): ties of column 2 are ordered by column 1, both descending.
    auto rows = table(ldtInteger);
    const std::int32_t cells[][2] = {{1, 5}, {3, 7}, {2, 5}, {4, 7}, {9, 1}};
    for (std::int32_t r = 1; r <= 5; ++r) {
        put(*rows, 1, r, cells[r - 1][0]);
        put(*rows, 2, r, cells[r - 1][1]);
    }
    // One direction behind two columns applies to both. The rows with 7 in column 2 come out as 4,
    // 3 and those with 5 as 2, 1, followed by the row 9, 1.
    EXPECT_EQ(MemberCall("sort").integer(2).integer(1).text("down").on(*rows), 0u);
    EXPECT_EQ(column(*rows, 2), "7 7 5 5 1");
    EXPECT_EQ(column(*rows, 1), "4 3 2 1 9");
    // A single key keeps equal keys in their order, both ways.
    EXPECT_EQ(MemberCall("sort").integer(2).text("up").on(*rows), 0u);
    // Starts from the order the sort above left, 4 3 2 1 9 in column 1. Sorting upwards by column
    // 2 brings 9 to the front, and the pairs 2 1 and 4 3 keep their order, though column 1 alone
    // would turn them round.
    EXPECT_EQ(column(*rows, 1), "9 2 1 4 3");
}

TEST_F(ListSearchTest, TheIntersectionKeepsEachValueAsOftenAsBothHoldIt) {
    // The value 2 stands twice on the left and three times on the right, so it is kept twice, the
    // smaller of the two counts. 1, 3 and 4 are each missing on one side and drop out.
    auto left = integers({1, 2, 2, 3});
    auto right = integers({2, 2, 2, 4});
    MemberCall call("intersection");
    EXPECT_EQ(call.list(*right).on(*left), 0u);
    // The kind has to be asserted before the cast below, because a static_cast does not notice a
    // pointer to something else.
    ASSERT_EQ(call.result.getKind(), T::kindListVar);
    auto* variable = static_cast<ListVar*>(call.result.getPointer());
    ASSERT_NE(variable->list(), nullptr);
    EXPECT_EQ(column(*variable->list(), 1), "2 2");
    EXPECT_STREQ(variable->name(), "intersection");
    EXPECT_EQ(column(*left, 1), "1 2 2 3") << "the lists stay as they are";

    auto unsorted = integers({4, 2, 4, 9, 4});
    MemberCall within("schnittmenge");
    // Two row spans without a list argument intersect parts of the same list. Rows 1 to 3 hold 4,
    // 2, 4 and rows 3 to 5 hold 4, 9, 4, so 4 is kept twice. Neither part is sorted, and row 3
    // belongs to both.
    EXPECT_EQ(within.span(1, 3).span(3, 5).on(*unsorted), 0u);
    ASSERT_EQ(within.result.getKind(), T::kindListVar);
    EXPECT_EQ(column(*static_cast<ListVar*>(within.result.getPointer())->list(), 1), "4 4");
    // A single span leaves nothing to intersect with and is refused.
    EXPECT_EQ(MemberCall("intersection").span(1, 3).on(*unsorted), 8040u);
    EXPECT_EQ(MemberCall("intersection").range(1, 1, 1, 3).on(*unsorted), 8542u)
        << "a one-column list takes rows only";

    auto mixed = table(ldtInteger);
    // The second column gets another data type than the first, and a table of mixed types is
    // refused as an operand.
    mixed->setColumnDataType(2, ldtString);
    put(*mixed, 1, 1, 1);
    putText(*mixed, 2, 1, "x");
    EXPECT_EQ(MemberCall("intersection").list(*right).on(*mixed), 8284u);
}

TEST_F(ListSearchTest, SortedInsertionGoesBeforeEqualKeys) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> firstColumn;
        std::vector<std::int32_t> secondColumn;
        std::vector<std::int32_t> arguments; // column, value, direction (1 up, 2 down, 0 none)
        const char* expectedFirst;
        const char* expectedSecond;
    };
    // In the case with a second key, the new row 2, 6 belongs to the run of rows whose first
    // column is 2. Their second column holds 1, 5, 8, so it goes between 5 and 8. In the last case
    // 4 alone decides the place between 3 and 5; its companion 8 goes into the same row without
    // being compared with 1 or 2.
    const Case cases[] = {
        {"before the equal 5", {3, 5, 7}, {}, {1, 5, 1}, "3 5 5 7", ""},
        {"past the last row", {3, 5, 7}, {}, {1, 9, 1}, "3 5 7 9", ""},
        {"at the top", {3, 5, 7}, {}, {1, 1, 1}, "1 3 5 7", ""},
        {"descending", {7, 5, 3}, {}, {1, 4, 2}, "7 5 4 3", ""},
        // Ties of column 1 are decided by column 2 within their run.
        {"second key",
         {1, 2, 2, 2, 3},
         {0, 1, 5, 8, 0},
         {1, 2, 1, 2, 6, 1},
         "1 2 2 2 2 3",
         "0 1 5 6 8 0"},
        // A group without direction only brings its value.
        {"value only", {3, 5}, {1, 2}, {1, 4, 1, 2, 8, 0}, "3 4 5", "1 8 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = table(ldtInteger);
        for (std::size_t r = 0; r < c.firstColumn.size(); ++r) {
            put(*t, 1, static_cast<std::int32_t>(r + 1), c.firstColumn[r]);
            if (!c.secondColumn.empty())
                put(*t, 2, static_cast<std::int32_t>(r + 1), c.secondColumn[r]);
        }
        MemberCall call("inOrder");
        // The arguments come in groups of three numbers, so the count has to be a multiple of
        // three. Direction 0 adds no text to the call, which makes the group a mere value.
        for (std::size_t i = 0; i < c.arguments.size(); i += 3) {
            call.integer(c.arguments[i]).integer(c.arguments[i + 1]);
            if (c.arguments[i + 2] != 0)
                call.text(c.arguments[i + 2] == 1 ? "up" : "ab");
        }
        EXPECT_EQ(call.on(*t), 0u);
        EXPECT_EQ(column(*t, 1), c.expectedFirst);
        if (!c.secondColumn.empty()) {
            EXPECT_EQ(column(*t, 2), c.expectedSecond);
        }
    }

    auto texts = table(ldtString);
    putText(*texts, 1, 1, "a");
    // An integer is refused by a text column, and the column must still hold its single entry
    // afterwards.
    EXPECT_EQ(MemberCall("sortiereEin").integer(1).integer(3).text("up").on(*texts), 8541u)
        << "a value the column cannot take";
    EXPECT_EQ(column(*texts, 1), "a");
    // A column may also be given by name; a name that no column has is refused with a different
    // error than an unsuitable value.
    EXPECT_EQ(MemberCall("inOrder").text("nope").text("b").text("up").on(*texts), 9181u);

    auto entries = integers({2, 4, 6});
    EXPECT_EQ(MemberCall("inOrder").integer(1).integer(5).text("up").on(*entries), 0u);
    EXPECT_EQ(column(*entries, 1), "2 4 5 6") << "one-column lists take the row too";
}

// The value of a sorted insertion goes in as a method's write does: an object or an object's
// name into an object column becomes a path to it.
TEST_F(ListSearchTest, SortedInsertionStoresAnObjectIntoAnObjectColumnAsItsPath) {
    // The name is what the second case below looks the object up by.
    TestListOwner thing("Thing");
    const std::function<void(T&)> values[] = {
        [&](T& v) { v.setObject(&thing); },
        [](T& v) { v.setString("Thing"); },
    };
    for (const auto& make : values) {
        auto t = table(ldtTable);
        t->setColumnDataType(1, ldtObject);
        MemberCall call("inOrder");
        // none() only reserves the place of the value. Arguments count from 0, the column being
        // number 0, so make fills in number 1.
        call.integer(1).none().text("up");
        make(call.argument(1));
        EXPECT_EQ(call.on(*t), 0u);
        T stored;
        t->getCell(1, 1, stored);
        ASSERT_EQ(stored.getKind(), T::kindPathVar);
    }
}

// A value the list refuses, for any group, takes the new row back out: no empty or half-filled
// row stays behind a failed insertion.
TEST_F(ListSearchTest, ARefusedSortedInsertionLeavesNoRow) {
    // The keys go before or between the rows 3 and 7, so that a row left behind would show.
    const struct {
        // The key is a real so that it can leave the integer range: −3e9 is below −2147483648. It
        // is still comparable with the entries, so its place before 3 is found and the refusal
        // concerns storing it.
        const char* name;
        bool oneColumn;
        bool readOnly;
        double key;
        bool refusedSecondGroup;
        std::uint32_t error;
        // −1 leaves the number of rows open. The default lets the cases that need no limit omit
        // the field.
        std::int32_t fixedRows = -1;
    } cases[] = {
        {"a number beyond an integer's range", false, false, -3e9, false, 8634},
        {"refused in the second group", false, false, 5, true, 8634},
        {"a read-only table", false, true, 5, false, 8554},
        {"a one-column list of integers", true, false, -3e9, false, 8634},
        {"a read-only one-column list", true, true, 5, false, 8554},
        // The insertion pushes row 2 beyond the fixed rows before the refusal.
        {"refused in the second group of a full table", false, false, 5, true, 8634, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<List> list;
        if (c.oneColumn) {
            list = integers({3, 7});
        } else {
            list = table(ldtInteger);
            put(*list, 1, 1, 3);
            put(*list, 1, 2, 7);
        }
        list->format()->setMaxRow(c.fixedRows);
        // Both bits of 0x30 are cleared before 0x20 is set, so that no earlier setting of the pair
        // remains, and the other flags stay as they are. With this setting the list refuses the
        // insertion with 8554.
        if (c.readOnly)
            list->format()->setFlags(
                static_cast<std::uint8_t>((list->format()->flags() & ~0x30) | 0x20));
        MemberCall call("inOrder");
        call.integer(1).real(c.key).text("up");
        // The first group is acceptable here, so the refusal of 1e20 comes from the second one.
        // Undoing must cover the whole row and not just the cell that failed.
        if (c.refusedSecondGroup)
            call.integer(2).real(1e20);
        EXPECT_EQ(call.on(*list), c.error);
        // For the full table this also shows that 7, pushed beyond row 2 by the insertion, has
        // returned to its place.
        EXPECT_EQ(column(*list, 1), "3 7");
        EXPECT_EQ(list->lastUsedRow(), 2);
    }
}

// A sorted insertion keeps a list within its fixed row count: a full one-column list and a new
// row beyond a table's fixed rows are refused; in a full table the last row falls out, as an
// inserted row pushes it beyond the fixed rows.
TEST_F(ListSearchTest, ASortedInsertionStaysWithinTheFixedRowCount) {
    // With 3 and 7 in the list, a limit of 2 means full and a limit of 3 leaves room for one row.
    // The key 5 goes between the entries and 9 behind them. A full table accepts 5 and loses 7,
    // but has no row for 9; a full one-column list refuses both.
    const struct {
        const char* name;
        bool oneColumn;
        std::int32_t fixedRows;
        std::int32_t key;
        std::uint32_t error;
        const char* expected;
    } cases[] = {
        {"a full one-column list, between the entries", true, 2, 5, 8546, "3 7"},
        {"a full one-column list, behind the entries", true, 2, 9, 8546, "3 7"},
        {"a one-column list with room", true, 3, 5, 0, "3 5 7"},
        {"a full table, behind the rows", false, 2, 9, 8802, "3 7"},
        {"a full table, between the rows", false, 2, 5, 0, "3 5"},
        {"a table with room, behind the rows", false, 3, 9, 0, "3 7 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<List> list;
        if (c.oneColumn) {
            list = integers({3, 7});
        } else {
            list = table(ldtInteger);
            put(*list, 1, 1, 3);
            put(*list, 1, 2, 7);
        }
        // The limit is set after filling, so the two entries are in place whatever the case
        // allows.
        list->format()->setMaxRow(c.fixedRows);
        EXPECT_EQ(MemberCall("inOrder").integer(1).integer(c.key).text("up").on(*list), c.error);
        EXPECT_EQ(column(*list, 1), c.expected);
        // Holds for refused and accepted insertions alike, whichever way the list keeps to its
        // limit.
        EXPECT_LE(list->lastUsedRow(), c.fixedRows);
    }
}

// The new row's cell in a group's column must lie within the list bound; the list is left as
// it was otherwise.
TEST_F(ListSearchTest, SortedInsertionRefusesAColumnNoCellCanHave) {
    // Takes the values next to the permitted columns on both sides and the two ends of the integer
    // range, where adding or subtracting one would overflow.
    for (std::int32_t wrong :
         {-1, std::numeric_limits<std::int32_t>::min(), ListBounds::maxColumn + 1,
          std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(wrong);
        auto t = table(ldtInteger);
        put(*t, 1, 1, 3);
        put(*t, 1, 2, 7);
        // The first group is valid and would place 5 between 3 and 7. The wrong column stands in
        // the second group, so that one must be checked as well, though it has no direction and
        // does not take part in the ordering.
        EXPECT_EQ(
            MemberCall("inOrder").integer(1).integer(5).text("up").integer(wrong).integer(1).on(*t),
            8550u);
        EXPECT_EQ(column(*t, 1), "3 7");
        // The refused column must not have widened the list either.
        EXPECT_EQ(t->lastUsedColumn(), 1);
    }
}

// No cell lies beyond a list's extents: searches and statistics over a range that reaches far
// beyond them read the cells only, not every empty place up to the range's end.
TEST_F(ListSearchTest, ScansOfAFarRangeReadOnlyTheCells) {
    // value adds the argument a search looks for; the statistics take none and leave the call as
    // it is.
    struct Case {
        const char* member;
        std::function<void(MemberCall&)> value;
        const char* answer;
    };
    // The cells hold 4 and 6. Their mean is 5 and the squared distances add up to 2, so the
    // deviation is the root of 2. Nothing equals 5, yet a floor search can settle on 4 and a
    // ceiling search on 6.
    const Case cases[] = {
        {"sum", [](MemberCall&) {}, "10"},
        {"max", [](MemberCall&) {}, "6"},
        {"standardDeviation", [](MemberCall&) {}, "1.41421"},
        {"find", [](MemberCall& c) { c.integer(6); }, "true"},
        {"find", [](MemberCall& c) { c.integer(9); }, "false"},
        {"findFloor", [](MemberCall& c) { c.integer(5); }, "true"},
        {"findCeil", [](MemberCall& c) { c.integer(5); }, "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        TestList list(nullptr, List::copyMode, ldtInteger);
        // Both limits are opened, since a range up to 1000, 1000 would be refused by a list with
        // smaller fixed counts.
        list.format()->setMaxColumn(-1);
        list.format()->setMaxRow(-1);
        list.setDataType(ldtInteger);
        put(list, 1, 1, 4);
        put(list, 2, 2, 6);
        // Filling the list may have read cells too, so the count starts again just before the
        // call.
        list.reads = 0;
        MemberCall call(c.member);
        // The range has to come before the value searched for, as a range in last place is
        // refused.
        call.range(1, 1, 1000, 1000);
        c.value(call);
        EXPECT_EQ(call.on(list), 0u);
        const T& result = call.result;
        std::ostringstream answer;
        if (result.getKind() == T::kindBoolean)
            answer << (result.getBoolean() ? "true" : "false");
        else
            answer << std::setprecision(6) << result.getNumber();
        EXPECT_EQ(answer.str(), c.answer);
        // Reading the range in full would take 1000 × 1000 reads. The limit of 9 covers 3 × 3
        // places, one column and one row past the last cell.
        EXPECT_LE(list.reads, 9) << "the cells of columns and rows 1 and 2, and one more each";
    }
}

TEST_F(ListSearchTest, DetermineRangeWritesTheFourEndsIntoTheCallersVariables) {
    auto t = table(ldtInteger);
    // The cell stands in column 3, while the range asked for is column 2. The row 10 expected
    // below is therefore the last used row of the whole table, not of the column.
    put(*t, 3, 10, 1);
    MemberCall call("determineRange");
    call.span(2, 2).integer(0).integer(0).real(0).integer(0);
    // Marks arguments 1 to 4 as the caller's variables; number 0 is the range itself. Ends are
    // written into marked arguments, and each keeps its numeric kind.
    for (std::size_t i = 1; i <= 4; ++i)
        call.argument(i).setStorage(1);
    EXPECT_EQ(call.on(*t), 0u);
    EXPECT_EQ(call.argument(1).getInteger(), 2);
    EXPECT_EQ(call.argument(2).getInteger(), 1) << "a void row starts at the first row";
    ASSERT_EQ(call.argument(3).getKind(), T::kindReal) << "a real variable stays real";
    EXPECT_EQ(call.argument(3).getNumber(), 2.0);
    EXPECT_EQ(call.argument(4).getInteger(), 10) << "a void row ends at the last used row";

    MemberCall german("bestimmeBereich");
    german.range(1, 2, 3, 4).integer(0).integer(0).integer(0).integer(0);
    // Marks just the third of the four targets, so that one receives column 3 and the unmarked
    // ones keep their 0.
    german.argument(3).setStorage(1);
    EXPECT_EQ(german.on(*t), 0u);
    EXPECT_EQ(german.argument(3).getInteger(), 3) << "a variable beside plain values is written";
    EXPECT_EQ(german.argument(1).getInteger(), 0) << "a plain value stays as it is";

    // With five fixed rows, a range that ends in row 6 is refused instead of being cut to the
    // limit.
    t->format()->setMaxRow(5);
    EXPECT_EQ(MemberCall("determineRange")
                  .range(1, 1, 1, 6)
                  .integer(0)
                  .integer(0)
                  .integer(0)
                  .integer(0)
                  .on(*t),
              8830u);
}

} // namespace

namespace {

// The last row of a full table, pushed out by a sorted insertion that is then refused, comes
// back with its own looks: the row's font colour and its cell's field colour.
TEST_F(ListSearchTest, ARefusedSortedInsertionIntoAFullTableKeepsTheLastRowsFormats) {
    auto list = table(ldtInteger);
    put(*list, 1, 1, 3);
    put(*list, 1, 2, 7);
    list->format()->setMaxRow(2);
    // The two colours are set on different levels, one on row 2 and one on its cell in column 1.
    // Restoring the cell's value alone, or just one of the levels, would lose a colour.
    CellFormat rowLook;
    rowLook.fontColour = 0x123456;
    list->format()->setRowFormat(2, rowLook, FormatChange::rowFontColour);
    FormatChange cellLook;
    cellLook.columnNumber = 1;
    cellLook.rowNumber = 2;
    // The mask names the part of the change that applies, here the field colour of the single
    // cell.
    cellLook.mask = FormatChange::cellFieldColour;
    cellLook.levels[FormatChange::cell].fieldColour = 0x654321;
    list->format()->applyChange(cellLook);
    MemberCall call("inOrder");
    // 5 belongs between 3 and 7 and pushes 7 out of the full table. Then 1e20 is refused by the
    // integer column 2, and the row that was pushed out has to return.
    call.integer(1).real(5).text("up").integer(2).real(1e20);
    EXPECT_EQ(call.on(*list), 8634u);
    EXPECT_EQ(column(*list, 1), "3 7");
    CellFormat look;
    // Reads the combined look of column 1, row 2, in which the row's colour and the cell's colour
    // must both show.
    list->getFormat(look, 1, 2);
    EXPECT_EQ(look.fontColour, 0x123456u);
    EXPECT_EQ(look.fieldColour, 0x654321u);
}

} // namespace
