// A cell access site remembers what a table's format admits and goes to the column at once; what
// it remembers never lets another table, another column or a changed format through, and the
// cells it reaches at once are those the whole way reaches.
#include "KorvantCore/script/CellCallSiteCache.h"

#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "tests/KorvantCore/script/ListRunFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using T = TransientObject;

class CellCallSiteCacheTest : public ListRunTest {
protected:
    // Whether the table's own index read takes the cell.
    static bool tableAdmits(Table& table, std::int32_t column, std::int32_t row) {
        T result;
        return table.getCellForLanguage(result, column, row, false);
    }
    // Runs a method of the body giving any value: its printed result or "error: " and the text.
    std::string outcome(const std::string& body) {
        RunOutcome run = runSource("-> any\n" + body + "\n");
        if (!run.compiled)
            return "does not compile";
        if (!run.result)
            return "error: " + run.error;
        std::string text;
        run.result->printOn(text);
        return text;
    }

    // "put" writes an integer into a cell of a table and reads it back, through fused accesses.
    void definePut() {
        TestMethod* put = methodWithSource("put", "param t: table, r: integer, v: any -> any\n"
                                                  "t[1, r] := v\nreturn t[1, r]\n");
        EXPECT_EQ(fusedNumbers(*put), (std::vector<int>{FusedInstructions::localCellWrite,
                                                        FusedInstructions::localCellRead,
                                                        FusedInstructions::storeLocalReturn}));
    }

    ByteCode::Cell site[1] = {};
};

TEST_F(CellCallSiteCacheTest, ASiteAdmitsOnlyCellsOfTheColumnAndFormatItLearntWith) {
    table->format()->setMaxColumn(2);
    table->format()->setMaxRow(3);
    CellCallSiteCache::learnRead(site, *table, 1);
    for (std::int32_t column = -1; column <= 3; ++column) {
        for (std::int32_t row = -1; row <= 4; ++row) {
            SCOPED_TRACE(std::to_string(column) + ", " + std::to_string(row));
            bool admitted = CellCallSiteCache::admitsRead(site, *table, column, row);
            EXPECT_EQ(admitted, column == 1 && tableAdmits(*table, column, row));
        }
    }
    EXPECT_TRUE(CellCallSiteCache::admitsRead(site, *table, 1, 3));
    EXPECT_FALSE(CellCallSiteCache::admitsIntegerWrite(site, *table, 1, 1))
        << "a read answers no write";
    EXPECT_FALSE(CellCallSiteCache::admitsRead(site, *texts, 1, 3)) << "another table";
    table->format()->setMaxRow(2);
    EXPECT_FALSE(CellCallSiteCache::admitsRead(site, *table, 1, 1)) << "a changed format";
}

TEST_F(CellCallSiteCacheTest, AWriteSiteTakesIntegersOnlyWhereTheFormatKnowsItTakesThem) {
    T number;
    number.setInteger(4);
    T error;
    // The column learns that it takes integers from the first write the whole way.
    CellCallSiteCache::learnIntegerWrite(site, *table, 1);
    EXPECT_FALSE(CellCallSiteCache::admitsIntegerWrite(site, *table, 1, 1));
    ASSERT_TRUE(table->setCellByIndices(error, 1, 1, number));
    CellCallSiteCache::learnIntegerWrite(site, *table, 1);
    EXPECT_TRUE(CellCallSiteCache::admitsIntegerWrite(site, *table, 1, 1));
    // The method language may only read the table now.
    ListFormat& format = *table->format();
    format.setFlags(static_cast<std::uint8_t>((format.flags() & ~0x30) | 0x20));
    EXPECT_FALSE(CellCallSiteCache::admitsIntegerWrite(site, *table, 1, 1));
    ASSERT_FALSE(table->setCellByIndices(error, 1, 1, number));
    // Checked for a write that is not the method language's, the value is known to be taken.
    ASSERT_TRUE(table->checkValueForCell(error, number, 1, 1));
    CellCallSiteCache::learnIntegerWrite(site, *table, 1);
    EXPECT_FALSE(CellCallSiteCache::admitsIntegerWrite(site, *table, 1, 1));
}

// One site in "put" and one in "get" meet several tables in turn; each access gives what the
// whole way gives.
TEST_F(CellCallSiteCacheTest, ASiteMeetingAnotherTableOrAChangedOneGoesTheWholeWay) {
    definePut();
    TestMethod* get =
        methodWithSource("get", "param t: table, r: integer -> any\nreturn t[1, r]\n");
    EXPECT_EQ(fusedNumbers(*get).front(), FusedInstructions::localCellRead);
    const std::string learnt =
        "var x: table := T\nvar n: table := Names\nput(x, 1, 5)\nput(x, 2, 5)\nput(x, 3, 5)\n";
    struct Case {
        const char* body; // after `learnt`
        const char* result;
    };
    const Case cases[] = {
        {"return put(x, 3, 9)", "9"},
        // a real into the integer column, converted
        {"return put(x, 3, 2.75)", "2"},
        // beyond the column's used length
        {"return put(x, 9, 4)", "4"},
        // a text the integer column does not take
        {"return put(x, 3, \"a\")",
         "error: Wrong data type for .T: string passed, integer expected."},
        // an object into an object column
        {"var u: table[object]\nu.create\nvar o: object := T\nreturn put(u, 1, o)", "*.T"},
        // another table with two rows
        {"var u: table[integer]\nu.create\nu.MaxYDim := 2\nreturn put(u, 3, 9)",
         "error: Access beyond the list dimensions in table."},
        // a real column takes the integers as reals
        {"var u: table[real]\nu.create\nput(u, 1, 3)\nput(u, 2, 3)\nput(u, 3, 3)\n"
         "return u[1, 3] / 2",
         "1.5"},
        // a text column read where integers were read
        {"get(x, 1)\nget(x, 2)\nget(x, 3)\nNames[1, 1] := \"a\"\nreturn get(n, 1)", "a"},
        // the same table cut to two rows (the last case: T keeps its cut)
        {"T.MaxYDim := 2\nreturn put(x, 3, 9)",
         "error: Access beyond the list dimensions in table."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(outcome(learnt + c.body), c.result);
    }
}

// A table derived from T shares T's cells until it is written: the site that wrote into T
// makes the derived table's own cells first.
TEST_F(CellCallSiteCacheTest, AWriteIntoASharedTableLeavesItsOriginAsItWas) {
    auto* derived = carry<Table>("D", new Table(table, List::derived));
    definePut();
    EXPECT_EQ(outcome("var x: table := T\nvar d: table := D\nput(x, 1, 5)\nput(x, 2, 5)\n"
                      "put(x, 3, 5)\nreturn put(d, 3, 9)"),
              "9");
    EXPECT_EQ(cellText(*table, 1, 3), "5");
    EXPECT_EQ(cellText(*derived, 1, 3), "9");
}

} // namespace
