// The ODBC interface object on unixODBC with the SQLite ODBC driver: logging in by connect
// text, statements built from sql's format and parameters, tables written, read, updated and
// emptied, the two ways errors reach methods, transactions, the computer-access check, the
// kept password and the keyword block.
#include "KorvantCore/dataio/NwOdbc.h"

#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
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

// The driver is named by its library file, in the directory layout of Debian-like x86-64 systems.
// Tests that need a connection skip themselves where this file is absent, so elsewhere only the
// checks made before any connection still run.
const char* const sqliteDriver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

// Each test gets a model with one ODBC object, O, whose database name is a complete connect text.
// SetUp does not connect; a test does so through login, sql, driverConnect or the menu. Several
// tests create a table t, so the database file has to be new for each of them, or create table
// would fail.
class NwOdbcTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        odbc = add<NwOdbc>("O");
        // Naming the driver by its path and the file by Database makes the text complete, so no
        // data source has to be configured in the ODBC ini files.
        connectText = std::string("Driver=") + sqliteDriver +
                      ";Database=" + (files.path() / "odbc.db").string();
        odbc->setDatabaseName(connectText);
    }
    bool driverPresent() const { return fs::exists(sqliteDriver); }
    // The lines of the text's run without the completed connect text that a login writes.
    Lines run(const std::string& text) {
        Lines lines = runText(text);
        // rfind with position 0 matches only at the start of a line, so a DSN= further inside is
        // kept. Tests that compare the whole output need not care whether a statement logged in on
        // the way, while the login tests call runText to see the line.
        std::erase_if(lines, [](const std::string& line) { return line.rfind("DSN=", 0) == 0; });
        return lines;
    }
    Table& table(const char* name) { return *static_cast<Table*>(add<NwList2D>(name)->list()); }
    static void put(Table& table, int column, int row, const char* text) {
        TransientObject cell;
        cell.setString(text);
        table.setCell(column, row, cell, false);
    }
    static void put(Table& table, int column, int row, int number) {
        TransientObject cell;
        cell.setInteger(number);
        table.setCell(column, row, cell, false);
    }
    // An unset cell gives <void>, which tells a database NULL from an empty text. Other values are
    // printed into 128 bytes, so a value to be compared must be shorter than that; the
    // 2048-character text further down is measured with SQL's length instead of being read back.
    static std::string text(const Table& table, int column, int row) {
        TransientObject cell;
        table.getCell(column, row, cell);
        if (cell.getKind() == TransientObject::kindVoid)
            return "<void>";
        char buffer[128];
        cell.printOn(buffer, sizeof buffer);
        return buffer;
    }
    // Only the last line counts, since an error ends the method and whatever was printed before it
    // does not disturb the check. No output at all is not an error, and the expected text may be
    // any part of the line.
    static bool isError(const Lines& lines, const std::string& text) {
        return !lines.empty() && lines.back().rfind("error: ", 0) == 0 &&
               lines.back().find(text) != std::string::npos;
    }

    // After reload() the tests look O up again by name and store the result here before they use
    // the object that was read back.
    NwOdbc* odbc = nullptr;
    std::string connectText;
    ComputerAccessSwitch computerAccess;
};

TEST_F(NwOdbcTest, ANewObjectStopsOnErrorsFormatsTablesAndSavesOnlyWhatDiffers) {
    EXPECT_TRUE(odbc->errorStop());
    EXPECT_TRUE(odbc->formatTable());
    EXPECT_TRUE(odbc->convertingDriver());
    EXPECT_FALSE(odbc->isConnected());
    EXPECT_EQ(odbc->errorCode(), 0);
    // The database keyword is present because SetUp set a value. The four settings below still
    // have their initial values, so they must leave no trace in the text.
    const std::string plain = reload();
    EXPECT_NE(plain.find("nw_odbc {"), std::string::npos) << plain;
    EXPECT_NE(plain.find("database"), std::string::npos) << plain;
    for (const char* keyword : {"errorStop", "formatTable", "convertingDriver", "transaction"})
        EXPECT_EQ(plain.find(keyword), std::string::npos) << keyword;
    odbc = static_cast<NwOdbc*>(frame->findChild("O"));
    ASSERT_NE(odbc, nullptr);
    EXPECT_EQ(run(".Model.O.ErrorStop := false\n.Model.O.FormatTable := false\n"
                  ".Model.O.Transaction := true"),
              Lines{});
    const std::string first = reload();
    // The keyword has the opposite sense of the member: with ErrorStop set to false the block says
    // errorStop True, and the object read back from it answers false. formatTable and transaction
    // are written with the member's own value.
    EXPECT_NE(first.find("errorStop True"), std::string::npos) << first;
    EXPECT_NE(first.find("formatTable False"), std::string::npos) << first;
    EXPECT_NE(first.find("transaction True"), std::string::npos) << first;
    odbc = static_cast<NwOdbc*>(frame->findChild("O"));
    ASSERT_NE(odbc, nullptr);
    EXPECT_FALSE(odbc->errorStop());
    EXPECT_FALSE(odbc->formatTable());
    EXPECT_TRUE(odbc->inTransaction());
    EXPECT_EQ(odbc->databaseName(), connectText);
    // Saving what was just loaded must give the same text, so no setting is lost or changed on the
    // way through the file.
    EXPECT_EQ(reload(), first);
}

TEST_F(NwOdbcTest, ItsMembersStandBeforeTheBasesWithoutTheStationMembers) {
    const std::unique_ptr<MemberList> rows = odbc->memberTable();
    for (const char* name : {"statistics", "FailCtrl", "ConnectCtrl"})
        EXPECT_EQ(rows->findByName(name), nullptr) << name;
    for (const char* name : {"login", "beginTrans", "sql", "insertTable", "ErrorStop"})
        EXPECT_NE(rows->findByName(name), nullptr) << name;
    // Datenbasis and Database are two names of one attribute: a value assigned through the first
    // is read through the second.
    EXPECT_EQ(run(".Model.O.Datenbasis := \"dsn\"\nprint .Model.O.Database"), Lines{"dsn"});
}

TEST_F(NwOdbcTest, APasswordIsKeptEncipheredAndSavedOnlyWhenAskedFor) {
    odbc->setUserName("anna");
    odbc->setPassword("s3cret");
    EXPECT_STREQ(odbc->getPassword(), "s3cret");
    // Without setSavesPassword only the user name is written. The object read back from this text
    // therefore has to be given a password again below.
    const std::string unsaved = reload();
    EXPECT_NE(unsaved.find("username"), std::string::npos) << unsaved;
    EXPECT_EQ(unsaved.find("password"), std::string::npos) << unsaved;
    odbc = static_cast<NwOdbc*>(frame->findChild("O"));
    // Long enough that its printable form runs over more than one line.
    const std::string password = "s3cret-" + std::string(90, 'p') + "\"'";
    odbc->setPassword(password.c_str());
    odbc->setSavesPassword(true);
    const std::string saved = reload();
    EXPECT_NE(saved.find("savePwd"), std::string::npos) << saved;
    EXPECT_NE(saved.find("password"), std::string::npos) << saved;
    // The 99-character password starts with s3cret, so finding that text would mean it was written
    // in the clear. The quotation mark and apostrophe at its end have to survive the enciphering
    // and the line breaks, which the comparison after loading shows.
    EXPECT_EQ(saved.find("s3cret"), std::string::npos) << saved;
    odbc = static_cast<NwOdbc*>(frame->findChild("O"));
    EXPECT_EQ(odbc->getPassword(), password);
    EXPECT_EQ(odbc->userName(), "anna");
    EXPECT_EQ(reload(), saved);
}

TEST_F(NwOdbcTest, FormatErrorsOfSqlAreNamedBeforeAnyConnection) {
    table("R");
    struct Case {
        const char* call;
        const char* error;
    };
    // The first two calls with arguments show how they are read: a first argument that is not a
    // string is taken as the table, so sql(1) misses the string at place 2, and only with a string
    // there is the 1 itself refused. Of the formats, widths and precisions of 1001, star widths
    // and numbered arguments are refused. 3e9 fails for %d because it lies above 2147483647, the
    // largest 32-bit integer.
    const Case cases[] = {
        {".Model.O.sql", "Wrong number of parameters in sql: 0 passed"},
        {".Model.O.sql(1)", "argument 2: string expected"},
        {".Model.O.sql(1, \"x\")", "argument 1: table expected"},
        {".Model.O.sql(\"select %q\", 1)", "Format in sql, for format argument 1."},
        {".Model.O.sql(\"select %\", 1)", "Format in sql, for format argument 1."},
        {".Model.O.sql(\"select %.*s\", \"a\")", "Format in sql, for format argument 1."},
        {".Model.O.sql(\"select %*d\", 1)", "Format in sql, for format argument 1."},
        {".Model.O.sql(\"select %3$s\", \"a\")", "Format in sql, for format argument 1."},
        {".Model.O.sql(\"select %1001d\", 1)", "Format in sql, for format argument 1."},
        {".Model.O.sql(\"select %.1001f\", 1)", "Format in sql, for format argument 1."},
        {".Model.O.sql(\"select %d\", 3e9)", "Format in sql, for format argument 1."},
        {".Model.O.sql(\"select %d, %d\", 1)", "To few format arguments in sql."},
        {".Model.O.sql(\"select 1\", 1)", "Too many format arguments in sql."},
        {".Model.O.sql(\"\")", "Format in sql, empty string."},
        {".Model.O.sql(\"select %s\", 1)", "Illegal data type in sql, format argument 1."},
        {".Model.O.sql(\"select %d\", true)", "Illegal data type in sql, format argument 1."},
    };
    for (const Case& c : cases) {
        const Lines lines = run(c.call);
        EXPECT_TRUE(isError(lines, c.error)) << c.call << ": " << lines.back();
    }
    // The format is checked before sql logs in on its own, so a faulty call never opens the
    // database and these cases need no driver.
    EXPECT_FALSE(odbc->isConnected());
}

TEST_F(NwOdbcTest, TableMembersNeedAConnectionWhileSqlConnectsOnItsOwn) {
    table("R");
    // Both refusals come before the driver check, so they are tested even where no driver is
    // installed.
    EXPECT_TRUE(isError(run(".Model.O.readTable(.Model.R, \"t\")"), "The data base is not ready."));
    EXPECT_TRUE(isError(run(".Model.O.deleteRows(\"t\")"), "The data base is not ready."));
    if (!driverPresent())
        GTEST_SKIP() << "no SQLite ODBC driver";
    EXPECT_EQ(run(".Model.O.sql(\"create table t(a)\")"), Lines{});
    EXPECT_TRUE(odbc->isConnected());
    EXPECT_EQ(run(".Model.O.logout"), Lines{});
    EXPECT_FALSE(odbc->isConnected());
}

TEST_F(NwOdbcTest, FormattedValuesAndQuotedTextsReachTheStatement) {
    if (!driverPresent())
        GTEST_SKIP() << "no SQLite ODBC driver";
    Table& result = table("R");
    // The loop doubles a single x eleven times, which gives 2 to the 11th, or 2048 characters;
    // %10s sets a least width and must not cut them. %d truncates 3.9 to 3, and %% becomes one
    // percent sign. The apostrophes in the parameters are doubled inside SQL quotes, also where %s
    // is only part of the literal, so it's and a'b arrive unchanged.
    EXPECT_EQ(run("var long: string := \"x\"\nfor var i := 1 to 11 loop\n\tlong := long + long\n"
                  "next\n.Model.O.sql(.Model.R, \"select %d as n, '%s' as t, '%%' as p, "
                  "'a%sb' as q, length('%10s') as l\", 3.9, \"it's\", \"'\", long)"),
              Lines{});
    EXPECT_EQ(text(result, 1, 0), "n");
    EXPECT_EQ(text(result, 1, 1), "3");
    EXPECT_EQ(text(result, 2, 1), "it's");
    EXPECT_EQ(text(result, 3, 1), "%");
    EXPECT_EQ(text(result, 4, 1), "a'b");
    EXPECT_EQ(text(result, 5, 1), "2048");
}

TEST_F(NwOdbcTest, ATableWrittenReadsBackTypedAndUpdatedByItsKey) {
    if (!driverPresent())
        GTEST_SKIP() << "no SQLite ODBC driver";
    Table& source = table("S");
    source.setColumnDataType(1, ldtInteger);
    source.setColumnDataType(2, ldtString);
    // With this flag row 0 holds the column names, here id and name, and the data starts in row 1.
    source.format()->setFlags(source.format()->flags() | ListFormat::columnIndexFlag);
    put(source, 1, 0, "id");
    put(source, 2, 0, "name");
    put(source, 1, 1, 1);
    put(source, 2, 1, "O'Brien");
    // Row 2 gets an id but no name, so its empty cell has to travel as NULL and come back as
    // <void>. Row 3 holds a text that would close the literal and drop the table if its apostrophe
    // were not doubled.
    put(source, 1, 2, 2);
    put(source, 1, 3, 3);
    put(source, 2, 3, "x'); drop table t; --");
    Table& result = table("R");
    ASSERT_EQ(run(".Model.O.sql(\"create table t(id integer, name varchar(40))\")\n"
                  ".Model.O.insertTable(.Model.S, \"t\")\n"
                  ".Model.O.readTable(.Model.R, \"t order by id\")"),
              Lines{});
    EXPECT_EQ(result.format()->getColumnDataType(1), ldtInteger);
    EXPECT_EQ(result.format()->getColumnDataType(2), ldtString);
    EXPECT_EQ(text(result, 2, 0), "name");
    EXPECT_EQ(text(result, 2, 1), "O'Brien");
    EXPECT_EQ(text(result, 2, 2), "<void>");
    EXPECT_EQ(text(result, 2, 3), "x'); drop table t; --");
    // A value that names a column is still the value.
    put(source, 2, 2, "id");
    // Row 3 of the source now has no key. An update that left out its condition for such a row
    // would write that row's name over every record, and the check that row 2 reads id would fail.
    source.clearCell(1, 3, false);
    ASSERT_EQ(run(".Model.O.updateTable(.Model.S, \"t\", 1)\n"
                  ".Model.O.readTable(.Model.R, \"t order by id\")"),
              Lines{});
    EXPECT_EQ(text(result, 2, 2), "id");
    EXPECT_EQ(text(result, 2, 3), "x'); drop table t; --");
    ASSERT_EQ(run(".Model.O.deleteRows(\"t\")\n.Model.O.readTable(.Model.R, \"t\")"), Lines{});
    EXPECT_EQ(text(result, 2, 0), "name");
    // R still held three rows from the read before. An empty result must clear them but still
    // write the column names into row 0.
    EXPECT_EQ(result.lastUsedRow(), 0) << "an empty result leaves an empty table";
    EXPECT_EQ(run(".Model.O.sql(.Model.R, \"select count(*) as c from t\")"), Lines{});
    EXPECT_EQ(text(result, 1, 1), "0");
}

// Three runs of one query into one table; each setting stays as the run before left it, so their
// order matters. With FormatTable false the preset types hold: 2.75 becomes 2 in the integer
// column, 5 a text and '1.5' a real. With it true the result decides, so the second column turns
// integer and the third string.
TEST_F(NwOdbcTest, WithoutFormattingTheTableKeepsItsColumnTypes) {
    if (!driverPresent())
        GTEST_SKIP() << "no SQLite ODBC driver";
    Table& result = table("R");
    result.setColumnDataType(1, ldtInteger);
    result.setColumnDataType(2, ldtString);
    result.setColumnDataType(3, ldtReal);
    const std::string query = ".Model.O.sql(.Model.R, \"select 2.75 as a, 5 as b, '1.5' as c\")";
    ASSERT_EQ(run(".Model.O.FormatTable := false\n" + query), Lines{});
    EXPECT_EQ(result.format()->getColumnDataType(1), ldtInteger);
    EXPECT_EQ(result.format()->getColumnDataType(2), ldtString);
    EXPECT_EQ(result.format()->getColumnDataType(3), ldtReal);
    EXPECT_EQ(text(result, 1, 1), "2") << "the driver converts";
    EXPECT_EQ(text(result, 2, 1), "5");
    EXPECT_EQ(text(result, 3, 1), "1.5");
    ASSERT_EQ(run(".Model.O.ConvertingDataDriver := false\n" + query), Lines{});
    EXPECT_EQ(result.format()->getColumnDataType(1), ldtInteger);
    EXPECT_EQ(text(result, 2, 1), "5");
    EXPECT_EQ(text(result, 3, 1), "1.5");
    ASSERT_EQ(run(".Model.O.FormatTable := true\n" + query), Lines{});
    EXPECT_EQ(result.format()->getColumnDataType(2), ldtInteger);
    EXPECT_EQ(result.format()->getColumnDataType(3), ldtString);
}

TEST_F(NwOdbcTest, AFailedStatementStopsTheMethodOrLeavesItsCodeAndMessage) {
    if (!driverPresent())
        GTEST_SKIP() << "no SQLite ODBC driver";
    const Lines stopped = run(".Model.O.sql(\"select * from missing\")");
    EXPECT_TRUE(isError(stopped, "SQL Statement: 'select * from missing'    SQL Message: "))
        << stopped.back();
    EXPECT_TRUE(isError(stopped, "no such table: missing")) << stopped.back();
    const Lines kept = run(".Model.O.ErrorStop := false\nprint .Model.O.sql(\"select * from "
                           "missing\")\nprint .Model.O.ErrorMessage");
    // With ErrorStop false the run goes on and gives three lines: the one written for the failed
    // statement, the error code as the value of sql, and the stored message. Comparing with the
    // object's own message leaves the driver's wording open, apart from the part checked next.
    EXPECT_EQ(kept, (Lines{"Method 'sql', Statement: 'select * from missing', SQL-message: " +
                               odbc->errorMessage() + ".",
                           std::to_string(odbc->errorCode()), odbc->errorMessage()}));
    EXPECT_NE(odbc->errorMessage().find("no such table: missing"), std::string::npos);
    // This error comes from sql itself: a select yields rows, and no table was passed to take
    // them.
    EXPECT_TRUE(isError(run(".Model.O.ErrorStop := true\n.Model.O.sql(\"select 1\")"),
                        "A table is necessary for the data in sql."));
}

TEST_F(NwOdbcTest, TheLastDiagnosticGoesIntoTheVariablesPassed) {
    if (!driverPresent())
        GTEST_SKIP() << "no SQLite ODBC driver";
    const Lines lines = run(".Model.O.ErrorStop := false\n.Model.O.sql(\"select * from missing\")\n"
                            "var state: string\nvar code: integer\nvar message: string\n"
                            ".Model.O.SQLError(state, code, message)\nprint state\nprint code\n"
                            "print message");
    // The first of the four lines is the one the failed statement writes, so the three printed
    // variables start at index 1.
    ASSERT_EQ(lines.size(), 4u) << (lines.empty() ? "" : lines.back());
    EXPECT_EQ(lines[1], NwOdbc::lastDiagnostic().state);
    // An SQLSTATE is always five characters long.
    EXPECT_EQ(lines[1].size(), 5u);
    EXPECT_EQ(lines[2], std::to_string(odbc->errorCode()));
    EXPECT_EQ(lines[3], odbc->errorMessage());
    EXPECT_TRUE(
        isError(run(".Model.O.SQLError(\"a\", 1, \"b\")"),
                "Expecting a local variable into which the function can write the result."));
}

TEST_F(NwOdbcTest, InformationTablesDescribeDriverDataSourceAndTypes) {
    // Nothing has connected yet, so there is no driver to ask; this part runs without one as well.
    EXPECT_TRUE(isError(run("print .Model.O.InfoDriver"), "ODBC not initialized"));
    if (!driverPresent())
        GTEST_SKIP() << "no SQLite ODBC driver";
    // InfoDataTypes is read twice, and the last line shows that the second call does not append to
    // the rows of the first. The type names are joined with bars in front, so |INTEGER| matches a
    // whole name and not a part of a longer one.
    const Lines lines = run(
        ".Model.O.sql(\"create table t(a)\")\nvar driver: table := .Model.O.InfoDriver\n"
        "print driver.yDim\nprint driver[1, 4]\n"
        "var source: table := .Model.O.InfoDataSource\nprint source[1, 1]\n"
        "var types: table := .Model.O.InfoDataTypes\nvar again: table := .Model.O.InfoDataTypes\n"
        "var names: string\nfor var r := 1 to types.yDim loop\n\tnames := names + \"|\" + "
        "types[2, r]\nnext\nprint names\nprint again.yDim = types.yDim");
    ASSERT_EQ(lines.size(), 5u) << (lines.empty() ? "" : lines.back());
    EXPECT_EQ(lines[0], "10");
    EXPECT_EQ(lines[1].rfind("03.", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "SQLite");
    EXPECT_NE(lines[3].find("|INTEGER|"), std::string::npos) << lines[3];
    EXPECT_NE(lines[3].find("|VARCHAR(n)"), std::string::npos) << lines[3];
    EXPECT_EQ(lines[4], "true");
}

TEST_F(NwOdbcTest, TheMenuActivatesAndDeactivatesTheObject) {
    if (!driverPresent())
        GTEST_SKIP() << "no SQLite ODBC driver";
    EXPECT_TRUE(odbc->handleMenuCommand(NwOdbc::menuActivate));
    EXPECT_TRUE(odbc->isConnected());
    EXPECT_TRUE(odbc->handleMenuCommand(NwOdbc::menuDeactivate));
    EXPECT_FALSE(odbc->isConnected());
}

TEST_F(NwOdbcTest, ARolledBackTransactionLeavesNoRows) {
    if (!driverPresent())
        GTEST_SKIP() << "no SQLite ODBC driver";
    Table& result = table("R");
    // The table is created before beginTrans because SQLite would undo a create table in the
    // rollback too. The row 1 is rolled back and the row 2 committed, so the sum is 2; had the
    // first row stayed, it would be 3.
    ASSERT_EQ(run(".Model.O.sql(\"create table t(a)\")\nprint .Model.O.beginTrans\n"
                  "print .Model.O.Transaction\n.Model.O.sql(\"insert into t values(1)\")\n"
                  ".Model.O.rollbackTrans\n.Model.O.sql(\"insert into t values(2)\")\n"
                  ".Model.O.commitTrans\n.Model.O.sql(.Model.R, \"select sum(a) as s from t\")"),
              (Lines{"2", "true"}));
    EXPECT_EQ(text(result, 1, 1), "2");
}

TEST_F(NwOdbcTest, WithoutComputerAccessNoLoginTakesPlace) {
    // An explicit login, the automatic login of sql and driverConnect are each refused. No driver
    // is needed, since the check comes before one is loaded.
    Interpreter::setComputerAccessProhibited(true);
    EXPECT_TRUE(isError(run("print .Model.O.login(\"" + connectText + "\", \"u\", \"p\")"),
                        "Access to the computer is prohibited"));
    EXPECT_TRUE(isError(run(".Model.O.sql(\"select 1\")"), "Access to the computer is prohibited"));
    EXPECT_TRUE(isError(run(".Model.O.driverConnect(\"" + connectText + "\")"),
                        "Access to the computer is prohibited"));
    EXPECT_FALSE(odbc->isConnected());
    // SQLite creates its file on first use, so a missing file shows that the database was not
    // opened.
    EXPECT_FALSE(fs::exists(files.path() / "odbc.db"));
}

TEST_F(NwOdbcTest, ABracedPasswordIsHiddenUpToItsClosingBrace) {
    if (!driverPresent())
        GTEST_SKIP() << "no SQLite ODBC driver";
    // In ODBC connect texts braces may enclose a value that contains semicolons. Hiding only up to
    // the first semicolon would leave cret} readable in the line that login writes.
    const Lines login =
        runText("print .Model.O.login(\"" + connectText + ";PWD={se;cret}\", \"u\", \"p\")");
    ASSERT_EQ(login.size(), 2u);
    EXPECT_NE(login[0].find("PWD="), std::string::npos) << login[0];
    EXPECT_EQ(login[0].find("cret"), std::string::npos) << login[0];
}

TEST_F(NwOdbcTest, ALoginConnectsAndForgetsThePassword) {
    if (!driverPresent())
        GTEST_SKIP() << "no SQLite ODBC driver";
    const Lines login = runText("print .Model.O.login(\"" + connectText + "\", \"u\", \"p\")");
    ASSERT_EQ(login.size(), 2u);
    EXPECT_NE(login[0].find("Database=" + (files.path() / "odbc.db").string()), std::string::npos);
    EXPECT_NE(login[0].find("PWD="), std::string::npos) << login[0];
    // The completed connect text keeps the PWD keyword but not its value. Of the credentials the
    // object retains only the user name, as the checks below show.
    EXPECT_EQ(login[0].find("PWD=p"), std::string::npos) << login[0];
    EXPECT_EQ(login[1], "true");
    EXPECT_TRUE(odbc->isConnected());
    EXPECT_FALSE(odbc->hasPassword());
    EXPECT_EQ(odbc->userName(), "u");
    // The object is still connected here. A login that fails gives false rather than an error, and
    // the former connection is gone afterwards.
    const Lines failed = run("print .Model.O.login(\"Driver=/nonexistent.so\", \"u\", \"p\")");
    EXPECT_EQ(failed.back(), "false");
    EXPECT_FALSE(odbc->isConnected());
    // driverConnect answers the completed connect text as its value, so a single line is printed,
    // with no true or false after it.
    const Lines completed = runText("print .Model.O.driverConnect(\"" + connectText + "\")");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_NE(completed[0].find("Database="), std::string::npos) << completed[0];
    EXPECT_TRUE(odbc->isConnected());
}

} // namespace
