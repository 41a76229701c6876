// A cell access site remembers what a table's format admits and goes to the column at once; what
// it remembers never lets another table, another column or a changed format through, and the
// cells it reaches at once are those the whole way reaches.
#include "KorvantCore/script/CellCallSiteCache.h"

#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "tests/KorvantCore/lists/ColumnTestSupport.h"
#include "tests/KorvantCore/script/ListRunFixture.h"

#include <gtest/gtest.h>

#include <functional>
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

// A table derived from T (or Names) shares its cells until it is written: the site that wrote
// integers (texts) into the origin makes the derived table's own cells first.
TEST_F(CellCallSiteCacheTest, AWriteIntoASharedTableLeavesItsOriginAsItWas) {
    definePut();
    struct Case {
        Table* origin;
        const char* learnt; // "o" the origin, "d" the derived table
        const char* written;
        const char* result;
        const char* originText;
    };
    const Case cases[] = {
        {table, "var o: table := T\nput(o, 1, 5)\nput(o, 2, 5)\nput(o, 3, 5)\n", "9", "9", "5"},
        {texts, "var o: table := Names\nput(o, 1, \"a\")\nput(o, 2, \"a\")\nput(o, 3, \"a\")\n",
         "\"b\"", "b", "a"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const std::string name = "D" + std::to_string(++number);
        auto* derived = carry<Table>(name.c_str(), new Table(c.origin, List::derived));
        EXPECT_EQ(outcome("var d: table := " + name + "\n" + c.learnt + "return put(d, 3, " +
                          c.written + ")"),
                  c.result);
        EXPECT_EQ(cellText(*c.origin, 1, 3), c.originText);
        EXPECT_EQ(cellText(*derived, 1, 3), c.result);
    }
}

// Counts the changes of the cells it hears of.
class ChangeCounter : public Object {
public:
    void NotifyObserver(std::uint64_t, SubjectMessage message, const ZYQ_TableString*) override {
        if (message == ObserverList::valueChanged)
            ++count;
    }
    int count = 0;
};

// A text written at once goes in as the whole way writes it, whatever else the column holds or
// is told to keep. Each case prepares a text table of its own before a first run of "put",
// whose site learns the column with three texts, changes it before the second run and looks
// at it after.
TEST_F(CellCallSiteCacheTest, ATextWrittenAtOnceGoesInAsTheWholeWayWritesIt) {
    definePut();
    using Step = std::function<void(Table&)>;
    struct Case {
        const char* name;
        Step before;      // ahead of the first run
        Step between;     // between the runs
        const char* last; // the second run's body; "w" stands for the table
        const char* result;
        Step after;
    };
    const Step none = [](Table&) {};
    ChangeCounter counter;
    const Case cases[] = {
        {"a text over a text", none, none, "return put(w, 3, \"b\")", "b", none},
        {"the cell's own text written back", none, none, "return put(w, 3, w[1, 3])", "a", none},
        {"a text into a new row", none, none, "put(w, 9, \"b\")\nreturn w.yDim", "9", none},
        {"a text beside the alternatives of the column",
         [](Table& w) { w.format()->setColumnFormatString(1, "a;b"); }, none,
         "return put(w, 3, \"c\")", "error: Value is out of allowed range.", none},
        {"a text into an indexed column",
         [](Table& w) {
             FormatChange change;
             change.columnNumber = 1;
             change.rowNumber = 1;
             change.mask = FormatChange::dataType | FormatChange::withTree;
             change.dataTypeCode = ldtString;
             change.withTreeFlag = true;
             w.applyFormatRecord(change);
         },
         [](Table& w) { ASSERT_NE(w.store()->column(1)->index(), nullptr); },
         "return put(w, 4, \"b\")", "b",
         [](Table& w) {
             T wanted;
             wanted.setStringShared("b");
             EXPECT_EQ(w.store()->column(1)->find(wanted, nullptr), 3) << "row 4 by the index";
         }},
        {"a text over an error cell", none,
         [](Table& w) {
             T cell;
             cell.setOwnedObject(T::kindErrorCell, new ErrorString("bad", ErrorString::format),
                                 true);
             w.setCell(1, 3, cell, false);
             ASSERT_TRUE(w.store()->column(1)->hasCellObjects());
         },
         "return put(w, 3, \"b\")", "b",
         [](Table& w) { EXPECT_FALSE(w.store()->column(1)->hasCellObjects()); }},
        {"a text heard by an observer of the table", none,
         [&counter](Table& w) {
             std::uint64_t entry = 0;
             ZYQ_TableString changed("Changed");
             ASSERT_NE(w.addObserver(entry, &counter, changed.getEntry()), nullptr);
         },
         "return put(w, 3, \"b\")", "b",
         [&counter](Table& w) {
             EXPECT_EQ(counter.count, 1);
             w.removeObserver(&counter, 0);
         }},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "W" + std::to_string(++number);
        auto* w = carry<Table>(name.c_str(), new Table(nullptr, List::copyMode));
        w->setDataType(ldtString);
        c.before(*w);
        const std::string table = "var w: table := " + name + "\n";
        EXPECT_EQ(outcome(table + "put(w, 1, \"a\")\nput(w, 2, \"a\")\nreturn put(w, 3, \"a\")"),
                  "a");
        c.between(*w);
        EXPECT_EQ(outcome(table + c.last), c.result);
        c.after(*w);
    }
}

} // namespace
