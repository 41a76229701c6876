// A model table seen from SQL through the module "KV_TableFile": its declared columns, the
// comparisons the table tests itself, rows appended and changed, what it refuses, a deleted
// table; and the function "kvGetDateTimestring".
#include "KorvantCore/dataio/SQLiteIF.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Runs model scripts that attach the model table T to the SQLite database object D through
// KV_TableFile, and compares what SQL sees with what the table holds. SetUp builds T with three
// typed columns, titles in row 0 and four data rows. The query helper wraps one SELECT in a script
// that prints a line per result row, and those lines are what most tests compare. SQL and the
// tests work on the same Table, so a change made on one side must show on the other. The database
// stays open between scripts of one test, so later scripts rely on the table that an earlier one
// attached.
class SQLiteTableModuleTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        add<SQLiteIF>("D");
        node = add<NwList2D>("T");
        table = static_cast<Table*>(node->list());
        table->setColumnDataType(1, ldtInteger);
        table->setColumnDataType(2, ldtString);
        table->setColumnDataType(3, ldtReal);
        // The flag is added to those already set. Without it the module refuses the table, as the
        // Plain case below shows.
        table->format()->setFlags(table->format()->flags() | ListFormat::columnIndexFlag);
        // Row 0 holds the titles, which become the SQL column names; data starts at row 1.
        cell.setString("id");
        table->setCell(1, 0, cell, false);
        cell.setString("name");
        table->setCell(2, 0, cell, false);
        cell.setString("size");
        table->setCell(3, 0, cell, false);
        const char* names[] = {"A", "B", "C", "Ab"};
        for (int row = 1; row <= 4; ++row) {
            cell.setInteger(row);
            table->setCell(1, row, cell, false);
            cell.setString(names[row - 1]);
            table->setCell(2, row, cell, false);
            // The sizes are 1.5, 3, 4.5 and 6. Binary floating point holds them exactly, so a
            // condition such as size = 4.5 can match.
            cell.setNumber(TransientObject::kindReal, row * 1.5);
            table->setCell(3, row, cell, false);
        }
    }
    // Attaches the table as "v" and answers the query's rows, their values joined by "|".
    Lines query(const std::string& sql) {
        // "if not exists" lets one test call this repeatedly on the same database. The SQL lands
        // inside a double-quoted script string, so the queries quote their texts with single
        // quotes.
        return runText("var line: string\n.Model.D.open\n"
                       ".Model.D.exec(\"create virtual table if not exists v using "
                       "KV_TableFile(T)\")\n"
                       ".Model.D.prepare(\"" +
                       sql +
                       "\")\nwhile .Model.D.step loop\n\tline := \"\"\n"
                       "\tfor var c := 0 to .Model.D.getColumnCount - 1 loop\n"
                       "\t\tif c > 0 then\n\t\t\tline := line + \"|\"\n\t\tend\n"
                       "\t\tline := line + .Model.D.getColumnString(c)\n\tnext\n\tprint line\nend");
    }
    // Reads the table directly, without SQL, so a test can tell what a statement really stored.
    // The printed form differs from SQLite's: the real 3 gives "3" here and "3.0" in a query.
    std::string cellText(int column, int row) const {
        TransientObject value;
        table->getCell(column, row, value);
        char buffer[64];
        value.printOn(buffer, sizeof buffer);
        return buffer;
    }
    static bool isError(const Lines& lines, const std::string& text) {
        // Only the last line counts, since a script may print rows before it fails. Searching
        // backwards from position 0 can match nowhere but at the start, which makes this a prefix
        // test.
        return !lines.empty() && lines.back().rfind("error: ", 0) == 0 &&
               lines.back().find(text) != std::string::npos;
    }

    NwList2D* node = nullptr;
    Table* table = nullptr;
    TransientObject cell;
};

TEST_F(SQLiteTableModuleTest, TheColumnsAreDeclaredByTheirTypesUnderTheirNames) {
    EXPECT_EQ(query("select name, type from pragma_table_info('v')"),
              (Lines{"id|INTEGER", "name|TEXT", "size|REAL"}));
    // The rowid is the row number in the table: id 2 stands in row 2, and its size is 2 * 1.5.
    EXPECT_EQ(query("select rowid, id, name, size from v where id = 2"), Lines{"2|2|B|3.0"});
}

TEST_F(SQLiteTableModuleTest, ComparisonsOnATextColumnCompareTheBytes) {
    struct Case {
        const char* where;
        Lines names;
    };
    // "Ab" sorts after "A", its own prefix, and before "B", because the first byte decides. So
    // name <= 'A' finds only "A", while name < 'B' finds both.
    const Case cases[] = {
        {"name = 'B'", {"B"}},
        {"name > 'B'", {"C"}},
        {"name >= 'B'", {"B", "C"}},
        {"name < 'B'", {"A", "Ab"}},
        {"name <= 'A'", {"A"}},
        {"name like 'A%'", {"A", "Ab"}},
        {"id > 1 and size < 5", {"B", "C"}},
        {"size = 4.5", {"C"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(query(std::string("select name from v where ") + c.where), c.names) << c.where;
}

TEST_F(SQLiteTableModuleTest, AnEmptyCellMeetsEveryComparisonAndReadsAsNull) {
    table->clearCell(2, 3, false);
    // SQL alone would drop a NULL from name = 'B'. Row 3 is listed because the table's own test
    // decides the comparison and its answer is not checked again.
    EXPECT_EQ(query("select id, name is null from v where name = 'B'"), (Lines{"2|0", "3|1"}));
    EXPECT_EQ(query("select id from v where name > 'x'"), Lines{"3"});
}

TEST_F(SQLiteTableModuleTest, InsertAppendsARowAndUpdateWritesTheRowFromItsTexts) {
    // The 9 is an ordinary value of the id column and doesn't choose the row; the new row goes
    // behind the last used one, to row 5.
    EXPECT_EQ(
        runText(".Model.D.open\n.Model.D.exec(\"create virtual table v using KV_TableFile(T); "
                "insert into v values(9, 'Z', 2.25); update v set name = 'Q' where id = 2\")"),
        Lines{});
    EXPECT_EQ(table->lastUsedRow(), 5);
    EXPECT_EQ(cellText(1, 5), "9");
    EXPECT_EQ(cellText(2, 5), "Z");
    EXPECT_EQ(cellText(3, 5), "2.25");
    EXPECT_EQ(cellText(2, 2), "Q");
    // The update names only the name column, yet the whole row is written, so the size must come
    // through unchanged.
    EXPECT_EQ(cellText(3, 2), "3");
    EXPECT_TRUE(isError(runText(".Model.D.exec(\"insert into v(rowid, id) values(20, 1)\")"),
                        "Change of row id is not supported."));
    EXPECT_TRUE(isError(runText(".Model.D.exec(\"update v set rowid = 30 where id = 1\")"),
                        "Change of row id is not supported."));
    EXPECT_TRUE(isError(runText(".Model.D.exec(\"delete from v where id = 1\")"),
                        "Deletion of rows is not supported."));
    // None of the refused statements may have added or removed a row.
    EXPECT_EQ(table->lastUsedRow(), 5);
}

TEST_F(SQLiteTableModuleTest, TablesThatCannotBeShownAreRefusedWithTheirReason) {
    add<NwList2D>("Plain");
    auto* objects = static_cast<Table*>(add<NwList2D>("Objects")->list());
    objects->format()->setFlags(objects->format()->flags() | ListFormat::columnIndexFlag);
    objects->setColumnDataType(1, ldtString);
    objects->setColumnDataType(2, ldtObject);
    cell.setString("name");
    objects->setCell(1, 0, cell, false);
    cell.setString("object");
    objects->setCell(2, 0, cell, false);
    struct Case {
        const char* argument;
        const char* error;
    };
    const Case cases[] = {
        {"Plain", "Table doesn't have a column index."},
        {"Objects", "Column 2 has unsupported data type."},
        {"D", "Argument of KV_TableFile doesn't specify a table: 'D'"},
        {"T, 2", "Unsupported number of arguments for KV_TableFile: 1 expected, 2 passed."},
    };
    // These cases don't go through query, so the database has to be opened here first.
    ASSERT_EQ(runText(".Model.D.open"), Lines{});
    int attempt = 0;
    for (const Case& c : cases) {
        // Without a journal a refused table's entry stays in the schema: each try a new name.
        const Lines lines =
            runText(".Model.D.exec(\"create virtual table w" + std::to_string(++attempt) +
                    " using KV_TableFile(" + c.argument + ")\")");
        EXPECT_TRUE(isError(lines, c.error)) << c.argument << ": " << lines.size();
    }
}

TEST_F(SQLiteTableModuleTest, ADeletedTableAnswersNoRowsAndRefusesWrites) {
    // This query also attaches v while T still exists; the later statements find v already in the
    // schema.
    ASSERT_EQ(query("select count(*) from v"), Lines{"4"});
    node->deleteObject();
    EXPECT_EQ(query("select count(*) from v"), Lines{"0"});
    EXPECT_TRUE(isError(runText(".Model.D.exec(\"insert into v values(5, 'E', 1)\")"),
                        "The table no longer exists."));
}

TEST_F(SQLiteTableModuleTest, DateValuesBecomeTextAndNegativeOnesAreRefused) {
    const Lines lines = query("select kvGetDateTimestring(5.5)");
    ASSERT_EQ(lines.size(), 1u);
    // Only the tail and the total length are compared, which leaves the date and hour free to
    // vary. The seconds carry no leading zero: 5.5 gives "5.500 ", so the whole text has 23
    // characters.
    EXPECT_EQ(lines[0].substr(lines[0].size() - 6), "5.500 ") << lines[0];
    EXPECT_EQ(lines[0].size(), std::string("1970-01-01 00:00:5.500 ").size()) << lines[0];
    EXPECT_TRUE(isError(query("select kvGetDateTimestring(-1)"),
                        "kvGetDateTimestring: Argument must be positive."));
}

} // namespace
