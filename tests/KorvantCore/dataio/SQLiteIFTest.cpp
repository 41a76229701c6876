// The SQLite interface object in a running model: private in-memory databases, statements run,
// prepared, stored and named, queries into tables, tables fed into statements, copies to and
// from files, the computer-access check for files and the keyword block.
#include "KorvantCore/dataio/SQLiteIF.h"

#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ModelState.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/ComputerAccessSwitch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class SQLiteIFTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        database = add<SQLiteIF>("D");
    }
    // Opens D and runs the statements.
    void fill(const std::string& statements) {
        // The statements are placed inside a script string in double quotes, so they may contain
        // single quotes only. A failed ASSERT leaves this helper, not the calling test.
        ASSERT_EQ(runText(".Model.D.open\n.Model.D.exec(\"" + statements + "\")"), Lines{});
    }
    // The table belongs to the list object placed in the model, so the reference lasts as long as
    // that object does.
    Table& table(const char* name) {
        auto* node = add<NwList2D>(name);
        return *static_cast<Table*>(node->list());
    }
    static std::string text(const Table& table, int column, int row) {
        TransientObject cell;
        table.getCell(column, row, cell);
        // Void gets its own mark so that a test can tell an unset cell from one holding empty
        // text.
        if (cell.getKind() == TransientObject::kindVoid)
            return "<void>";
        char buffer[128];
        cell.printOn(buffer, sizeof buffer);
        return buffer;
    }
    // The error is expected as the last line, after whatever the script printed before it stopped.
    // No output at all counts as no error.
    static bool isError(const Lines& lines, const std::string& text) {
        return !lines.empty() && lines.back().rfind("error: ", 0) == 0 &&
               lines.back().find(text) != std::string::npos;
    }

    SQLiteIF* database = nullptr;
    ComputerAccessSwitch computerAccess;
};

TEST_F(SQLiteIFTest, TwoNewObjectsOpenPrivateInMemoryDatabases) {
    add<SQLiteIF>("E");
    EXPECT_EQ(database->fileName(), ":memory:");
    fill("create table t(a); insert into t values(1)");
    // The script prints true for the opened E and then stops at prepare, so the front line is the
    // state and the back line the error. Table t exists in D alone, although both objects use the
    // name :memory:.
    const Lines other =
        runText(".Model.E.open\nprint .Model.E.IsOpen\n.Model.E.prepare(\"select a from t\")");
    EXPECT_EQ(other.front(), "true");
    EXPECT_TRUE(isError(other, "no such table: t")) << other.back();
    // Opening D a second time must not replace its database: the row inserted before is still
    // there.
    EXPECT_EQ(runText("print .Model.D.IsOpen\n.Model.D.open\n.Model.D.prepare(\"select a from "
                      "t\")\nprint .Model.D.step\nprint .Model.D.getColumnInteger(0)"),
              (Lines{"true", "true", "1"}));
}

TEST_F(SQLiteIFTest, ExecRunsEveryStatementPrepareOnlyTheFirst) {
    fill("create table t(a); insert into t values(1); insert into t values(2)");
    // The text after the first semicolon is dropped by prepare, so 3 is inserted and 4 is not.
    // That leaves 1, 2 and 3: a count of 3 and a sum of 6. Had the second insert run, they would
    // be 4 and 10. step answers true when a row is ready, hence false for the insert and after the
    // single result row.
    EXPECT_EQ(runText(".Model.D.prepare(\"insert into t values(3); insert into t values(4)\")\n"
                      "print .Model.D.step\n"
                      ".Model.D.prepare(\"select count(*), sum(a) from t\")\n"
                      "print .Model.D.step\nprint .Model.D.getColumnCount\n"
                      "print .Model.D.getColumnInteger(0)\nprint .Model.D.getColumnReal(1)\n"
                      "print .Model.D.step"),
              (Lines{"false", "true", "2", "3", "6", "false"}));
}

TEST_F(SQLiteIFTest, BoundValuesReachTheStatementAndNullReadsAsEmptyText) {
    fill("create table t(a, b, c)");
    // Parameters are numbered from 1, result columns from 0. The columns have no declared type, so
    // SQLite stores the values as bound: typeof gives real although the script passed the whole
    // number 2. A bound text needs no quoting, which the apostrophe shows.
    EXPECT_EQ(runText(".Model.D.prepare(\"insert into t values(?, ?, ?)\")\n"
                      ".Model.D.bindString(1, \"it's\")\n.Model.D.bindInteger(2, 7)\n"
                      ".Model.D.bindReal(3, 2)\nprint .Model.D.step\n"
                      ".Model.D.prepare(\"select a, b, c, typeof(c), null from t\")\n"
                      "print .Model.D.step\nprint .Model.D.getColumnString(0)\n"
                      "print .Model.D.getColumnInteger(1)\nprint .Model.D.getColumnString(3)\n"
                      "print \"<\" + .Model.D.getColumnString(4) + \">\""),
              (Lines{"false", "true", "it's", "7", "real", "<>"}));
}

TEST_F(SQLiteIFTest, StatementMembersNeedAnOpenDatabaseAndAStatement) {
    struct Case {
        const char* call;
        const char* error;
    };
    // The first four need a database and the last three a statement. useStatement reports the
    // closed database before it looks at the number, though no statement is named here either.
    const Case cases[] = {
        {".Model.D.exec(\"select 1\")", "No database opened!"},
        {".Model.D.sql(\"select 1\")", "No database opened!"},
        {".Model.D.setBusyTimeout(10)", "No database opened!"},
        {".Model.D.useStatement(1)", "No database opened!"},
        {"print .Model.D.step", "No prepared statement!"},
        {".Model.D.bindInteger(1, 1)", "No prepared statement!"},
        {".Model.D.storeStatement", "No prepared statement!"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(isError(runText(c.call), c.error)) << c.call;
    ASSERT_EQ(runText(".Model.D.open"), Lines{});
    // An open database alone is not enough; a statement has to be prepared as well.
    EXPECT_TRUE(isError(runText("print .Model.D.step"), "No prepared statement!"));
    const Lines failed = runText(".Model.D.exec(\"select * from missing\")");
    EXPECT_TRUE(isError(failed, "no such table: missing")) << failed.back();
}

// Handles of stored statements count down from -1, which keeps them apart from the named
// statements, numbered from 1.
TEST_F(SQLiteIFTest, AStoredStatementStaysAliveBesideANewOneAndComesBackByItsHandle) {
    fill("create table t(a); insert into t values(5)");
    EXPECT_EQ(runText(".Model.D.prepare(\"select a from t\")\nprint .Model.D.storeStatement"),
              Lines{"-1"});
    // A statement can be stored once: after that there is nothing new to store until the next
    // prepare.
    EXPECT_TRUE(isError(runText(".Model.D.storeStatement"), "No prepared statement!"));
    // The second statement gets -2 and remains the current one, so step reads 6 from it. Switching
    // to -1 brings back the first, which gives 5. finalize then frees that handle, and the next
    // stored statement receives -1 again while -2 is still in use.
    EXPECT_EQ(runText(".Model.D.prepare(\"select a + 1 from t\")\nprint .Model.D.storeStatement\n"
                      "print .Model.D.step\nprint .Model.D.getColumnInteger(0)\n"
                      ".Model.D.useStatement(-1)\nprint .Model.D.step\n"
                      "print .Model.D.getColumnInteger(0)\n.Model.D.finalize\n"
                      ".Model.D.prepare(\"select 9\")\nprint .Model.D.storeStatement"),
              (Lines{"-2", "true", "6", "true", "5", "-1"}));
}

TEST_F(SQLiteIFTest, NamedStatementsRunByNumberWithTheirParameters) {
    database->setNamedStatements({"create table t(a, b)", "insert into t values(?, ?)",
                                  "select sum(a), group_concat(b) from t"});
    // Values after the statement number are bound in order: the two calls insert (1, x) and (2.5,
    // y), giving the sum 3.5 and the joined text x,y.
    EXPECT_EQ(runText(".Model.D.open\n.Model.D.executeStatement(1)\n"
                      ".Model.D.executeStatement(2, 1, \"x\")\n"
                      ".Model.D.executeStatement(2, 2.5, \"y\")\n.Model.D.useStatement(3)\n"
                      "print .Model.D.step\nprint .Model.D.getColumnReal(0)\n"
                      "print .Model.D.getColumnString(1)"),
              (Lines{"true", "3.5", "x,y"}));
    // Positions are counted over the whole call including the statement number, so the boolean is
    // argument 3 although it is parameter 2 of the insert.
    EXPECT_TRUE(isError(runText(".Model.D.executeStatement(2, 1, true)"),
                        "argument 3: string|integer|real expected"));
}

TEST_F(SQLiteIFTest, StatementNumbersOutsideTheirRangeNameTheRange) {
    ASSERT_EQ(runText(".Model.D.open"), Lines{});
    // Without any named statement there is no range to show, so the message is the general one.
    EXPECT_TRUE(isError(runText(".Model.D.useStatement(1)"), "Value is out of allowed range."));
    database->setNamedStatements({"select 1", "select 2"});
    // With two statements named, 3 is the first number beyond the range, and the message gives
    // value and bounds.
    EXPECT_TRUE(isError(runText(".Model.D.useStatement(3)"),
                        "The value '3' is not in the allowed range: [1,2]"));
    EXPECT_TRUE(isError(runText(".Model.D.executeStatement(0)"),
                        "The value '0' is not in the allowed range: [1,0]"));
}

TEST_F(SQLiteIFTest, ASqlQueryFillsATableTypedByItsFirstRow) {
    Table& result = table("R");
    // The first row has null in this column, which says nothing about a type, so the type set here
    // must survive the query.
    result.setColumnDataType(3, ldtString);
    fill("create table t(n, r, s); insert into t values(1, 1.5, null); "
         "insert into t values(2, 2.5, 'b')");
    // The table comes first, then the query, then the values for its parameters. The order by
    // makes the row with the null reliably the first one.
    EXPECT_EQ(runText(".Model.D.sql(.Model.R, \"select n, r, s as name from t where n >= ? "
                      "order by n\", 1)"),
              Lines{});
    // Row 0 of the result holds the column names, taken from the alias where the query gives one.
    // The data begins in row 1.
    ASSERT_TRUE(result.format()->hasColumnIndex());
    EXPECT_EQ(text(result, 1, 0), "n");
    EXPECT_EQ(text(result, 3, 0), "name");
    EXPECT_EQ(result.format()->getColumnDataType(1), ldtInteger);
    EXPECT_EQ(result.format()->getColumnDataType(2), ldtReal);
    EXPECT_EQ(result.format()->getColumnDataType(3), ldtString);
    EXPECT_EQ(text(result, 1, 2), "2");
    EXPECT_EQ(text(result, 2, 2), "2.5");
    EXPECT_EQ(text(result, 3, 2), "b");
    EXPECT_EQ(result.lastUsedRow(), 2);
    // A query without result rows leaves the table as it was; it does not empty it.
    EXPECT_EQ(runText(".Model.D.sql(.Model.R, \"select n from t where n > 5\")"), Lines{});
    EXPECT_EQ(text(result, 3, 2), "b");
}

TEST_F(SQLiteIFTest, SqlArgumentsOfTheWrongKindNameTheirPosition) {
    table("R");
    ASSERT_EQ(runText(".Model.D.open\n.Model.D.exec(\"create table t(a)\")"), Lines{});
    struct Case {
        const char* call;
        const char* error;
    };
    // Positions count every argument, the table included, so the boolean in the fifth case is
    // argument 4. In the second case both arguments are wrong and the query, argument 2, is
    // reported first. The last case passes an object that is not a table.
    const Case cases[] = {
        {".Model.D.sql(1)", "argument 1: string expected"},
        {".Model.D.sql(1, 2)", "argument 2: string expected"},
        {".Model.D.sql(1, \"select 1\")", "argument 1: table expected"},
        {".Model.D.sql(\"insert into t values(?)\", true)",
         "argument 2: string|integer|real expected"},
        {".Model.D.sql(.Model.R, \"select ?, ?\", 1, true)",
         "argument 4: string|integer|real expected"},
        {".Model.D.sql(.Model.D, \"select 1\")", "argument 1: table expected"},
    };
    // The streamed text is evaluated on failure only, so a case runs a second time just to show
    // its message.
    for (const Case& c : cases)
        EXPECT_TRUE(isError(runText(c.call), c.error)) << c.call << " " << runText(c.call).back();
}

TEST_F(SQLiteIFTest, ATableFeedsOneStatementPerRowAndAnEmptyCellBindsTheEmptyText) {
    Table& values = table("V");
    TransientObject cell;
    for (int row = 1; row <= 3; ++row) {
        cell.setInteger(row);
        values.setCell(1, row, cell, false);
        // Row 2 gets a number but no text, leaving its second cell unset.
        if (row != 2) {
            cell.setString(row == 1 ? "one" : "three");
            values.setCell(2, row, cell, false);
        }
    }
    fill("create table t(a, b)");
    // The statement runs once per table row, with the columns bound from left to right. quote
    // shows the difference between empty text and null: the unset cell arrives as '' and would
    // otherwise read NULL.
    EXPECT_EQ(runText(".Model.D.sqlWithValues(\"insert into t values(?, ?)\", .Model.V)\n"
                      ".Model.D.prepare(\"select count(*), group_concat(quote(b), '|') from t\")\n"
                      "print .Model.D.step\nprint .Model.D.getColumnInteger(0)\n"
                      "print .Model.D.getColumnString(1)"),
              (Lines{"true", "3", "'one'|''|'three'"}));
    const Lines failed = runText(".Model.D.sqlWithValues(\"insert into missing values(?)\", "
                                 ".Model.V)");
    EXPECT_TRUE(isError(failed, "no such table: missing")) << failed.back();
    // Row 3 now repeats the text of row 1 in a unique column. Rows 1 and 2 go in, and the message
    // names the row that failed.
    const Lines constraint = runText(".Model.D.exec(\"create table u(a, b unique)\")\n"
                                     ".Model.V[2, 3] := \"one\"\n.Model.D.sqlWithValues(\"insert "
                                     "into u values(?, ?)\", .Model.V)");
    EXPECT_TRUE(isError(constraint, "sqlWithValues - Row 3: UNIQUE constraint failed"))
        << constraint.back();
}

TEST_F(SQLiteIFTest, ADatabaseSavedToAFileLoadsIntoAFreshOne) {
    const std::string file = (files.path() / "copy.db").string();
    fill("create table t(a); insert into t values('kept')");
    EXPECT_EQ(runText(".Model.D.saveToFile(\"" + file + "\")"), Lines{});
    EXPECT_TRUE(fs::exists(file));
    add<SQLiteIF>("E");
    // E is open on its own empty in-memory database, and loading replaces that content with the
    // file's.
    EXPECT_EQ(runText(".Model.E.open\n.Model.E.loadFromFile(\"" + file +
                      "\")\n.Model.E.prepare(\"select a from t\")\nprint .Model.E.step\n"
                      "print .Model.E.getColumnString(0)"),
              (Lines{"true", "kept"}));
    // The folder named here does not exist, so SQLite cannot open a file in it.
    EXPECT_TRUE(isError(
        runText(".Model.E.loadFromFile(\"" + (files.path() / "none" / "x.db").string() + "\")"),
        "unable to open database file"));
}

TEST_F(SQLiteIFTest, AFileDatabaseKeepsItsDataAndRemoveDeletesOnlyFiles) {
    // An in-memory database has no file, so there is nothing to delete and the answer is false.
    EXPECT_EQ(runText("print .Model.D.remove"), Lines{"false"});
    const fs::path file = files.path() / "data.db";
    database->setFileName(file.string());
    fill("create table t(a); insert into t values(3)");
    // Closing and opening again shows that the row came from the file. The argument true opens it
    // for reading only, which the refused insert below confirms.
    EXPECT_EQ(runText(".Model.D.close\nprint .Model.D.IsOpen\n.Model.D.open(true)\n"
                      ".Model.D.prepare(\"select a from t\")\nprint .Model.D.step\n"
                      "print .Model.D.getColumnInteger(0)"),
              (Lines{"false", "true", "3"}));
    EXPECT_TRUE(isError(runText(".Model.D.exec(\"insert into t values(4)\")"), "readonly"));
    // The database is still open here; remove closes it as well as deleting the file.
    EXPECT_EQ(runText("print .Model.D.remove\nprint .Model.D.IsOpen"), (Lines{"true", "false"}));
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(SQLiteIFTest, WithoutComputerAccessAFileOnlyOpensForReading) {
    const fs::path file = files.path() / "guarded.db";
    database->setFileName(file.string());
    Interpreter::setComputerAccessProhibited(true);
    // Opening for writing would create the missing file, so the refusal must come before the
    // library touches the disk, as the next check confirms.
    EXPECT_TRUE(isError(runText(".Model.D.open"), "Access to the computer is prohibited"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(database->isOpen());
    database->setFileName(":memory:");
    // An in-memory database needs no access to files, so it opens under the same prohibition. The
    // statements that follow try to reach a file from inside it.
    ASSERT_EQ(runText(".Model.D.open"), Lines{});
    EXPECT_TRUE(isError(runText(".Model.D.saveToFile(\"" + file.string() + "\")"),
                        "Access to the computer is prohibited"));
    EXPECT_TRUE(isError(runText(".Model.D.exec(\"attach '" + file.string() + "' as other\")"),
                        "not authorized"));
    // The file name is an expression here, known only when the statement runs, and must be refused
    // like the literal one.
    EXPECT_TRUE(isError(runText(".Model.D.exec(\"attach '' || '" + file.string() + "' as other\")"),
                        "not authorized"));
    EXPECT_TRUE(isError(runText(".Model.D.exec(\"vacuum into '" + file.string() + "'\")"),
                        "authorization denied"));
    EXPECT_FALSE(fs::exists(file));
    // A plain vacuum names no file and has to keep working, so the check may not refuse every
    // vacuum.
    EXPECT_EQ(runText(".Model.D.exec(\"create table t(a); insert into t values(1); vacuum\")"),
              Lines{});
    Interpreter::setComputerAccessProhibited(false);
    // Loading extensions stays refused even when access to the computer is allowed.
    EXPECT_TRUE(
        isError(runText(".Model.D.exec(\"select load_extension('none')\")"), "not authorized"));
    // The same attach as above now succeeds and creates the file, so the earlier refusals were due
    // to the access switch and not to the statement.
    EXPECT_EQ(runText(".Model.D.exec(\"attach '" + file.string() + "' as other\")"), Lines{});
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(SQLiteIFTest, WithoutComputerAccessAFileUriNameReachesNoFileOutsideTheFolder) {
    // "file:…" reads as a relative path inside the model's folder, yet the library opens it as
    // a URI naming any file.
    const fs::path model = files.path() / "model";
    fs::create_directory(model);
    ModelState::setPath(model / "m.spp", true);
    // The current folder belongs to the whole process, so it is remembered and put back at the
    // end.
    const fs::path before = fs::current_path();
    // A relative name resolves against the current folder, so this makes the URI look as if it lay
    // in the model's folder.
    fs::current_path(model);
    // One level above the model's folder, hence outside of what the model may reach.
    const fs::path file = files.path() / "outside.db";
    const std::string uri = "file:" + file.string();
    Interpreter::setComputerAccessProhibited(true);
    database->setFileName(uri);
    EXPECT_TRUE(isError(runText(".Model.D.open"), "Access to the computer is prohibited"));
    EXPECT_FALSE(database->isOpen());
    database->setFileName(":memory:");
    ASSERT_EQ(runText(".Model.D.open"), Lines{});
    // The scheme in capitals must be refused too, and for saving as well as for opening.
    EXPECT_TRUE(isError(runText(".Model.D.saveToFile(\"FILE:" + file.string() + "\")"),
                        "Access to the computer is prohibited"));
    Interpreter::setComputerAccessProhibited(false);
    ModelState::setPath({}, false);
    fs::current_path(before);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(SQLiteIFTest, TheKeywordBlockKeepsTheOwnNameAndTheNamedStatements) {
    database->setFileName((files.path() / "model.db").string());
    // The second statement contains double quotes, so it checks that they survive being written as
    // a quoted text and read back.
    database->setNamedStatements({"select 1", "insert into t values(\"x\")"});
    const std::string first = reload();
    EXPECT_NE(first.find("SQLiteIF {"), std::string::npos) << first;
    EXPECT_NE(first.find("Statements 2"), std::string::npos) << first;
    auto* read = static_cast<SQLiteIF*>(frame->findChild("D"));
    ASSERT_NE(read, nullptr) << first;
    EXPECT_EQ(read->fileName(), (files.path() / "model.db").string());
    EXPECT_EQ(read->namedStatements(),
              (std::vector<std::string>{"select 1", "insert into t values(\"x\")"}));
    // The block holds the file name but reading it does not open the database.
    EXPECT_FALSE(read->isOpen());
    EXPECT_EQ(reload(), first);
}

TEST_F(SQLiteIFTest, ADerivedObjectFollowsItsOriginUntilItHasItsOwnName) {
    auto* derived = static_cast<SQLiteIF*>(database->cloneObject(NwObj::modeDerive));
    place(derived, "E");
    EXPECT_FALSE(derived->ownsFileName());
    database->setFileName("first.db");
    EXPECT_EQ(derived->fileName(), "first.db");
    // Set through the script attribute this time, which must make the name the derived object's
    // own just as setFileName does.
    EXPECT_EQ(runText(".Model.E.Filename := \"own.db\""), Lines{});
    database->setFileName("second.db");
    EXPECT_EQ(derived->fileName(), "own.db");
    EXPECT_TRUE(derived->ownsFileName());
}

TEST_F(SQLiteIFTest, StationMembersOfTheIconAreLeftOutOfItsListButStayReachable) {
    // The list shown to users and the set of callable members differ: sqlWithValues is missing
    // from it, yet scripts can call it.
    const std::unique_ptr<MemberList> rows = database->memberTable();
    for (const char* name : {"CloseCtrl", "statistics", "getHTMLCode", "ConnectCtrl"})
        EXPECT_EQ(rows->findByName(name), nullptr) << name;
    EXPECT_NE(rows->findByName("exec"), nullptr);
    EXPECT_NE(rows->findByName("Filename"), nullptr);
    EXPECT_EQ(rows->findByName("sqlWithValues"), nullptr) << "unlisted";
    EXPECT_EQ(runText("print .Model.D.IsOpen"), Lines{"false"});
}

TEST_F(SQLiteIFTest, TheLibraryNamesItsVersion) {
    const Lines lines = runText("print .Model.D.SQLiteVersion");
    ASSERT_EQ(lines.size(), 1u);
    // Checks the major version alone, so a newer library of the same major version passes.
    EXPECT_EQ(lines[0].rfind("3.", 0), 0u) << lines[0];
}

} // namespace
