// The Oracle objects over the client double: logging in to the connection entries of each
// generation's client, the statement records each generation sends, logging out, statements
// and result tables with their column types, the errors and their two ways to the methods,
// values and names in the statements built from tables, and the keyword block.
#include "KorvantCore/dataio/NwOracle.h"

#include "KorvantCore/dataio/NwOracle100.h"
#include "KorvantCore/dataio/NwOracle110.h"
#include "KorvantCore/dataio/NwOracle80.h"
#include "KorvantCore/dataio/NwOracle92.h"
#include "KorvantCore/dataio/OracleClient.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/dataio/oracle/OracleDoubleControls.h"
#include "tests/support/ComputerAccessSwitch.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The controls open the library by the same folder and file name that the objects use, so both
// reach the same loaded double and what a test sets up here is what the objects meet.
std::string libraryPath(const char* name) {
    return std::string(ORACLE_CLIENT_FOLDER) + "/" + OracleClient::fileNameOf(name);
}

// Every generation's double, loaded once for the whole run as the objects load it.
OracleDoubleControls& controlsOf(const OracleGeneration& generation) {
    // The key is the address of the generation's static description. The map lives until the
    // process ends, so the state inside a double outlasts a test and has to be reset in SetUp.
    static std::map<const OracleGeneration*, std::unique_ptr<OracleDoubleControls>> controls;
    std::unique_ptr<OracleDoubleControls>& entry = controls[&generation];
    if (!entry)
        entry = std::make_unique<OracleDoubleControls>(libraryPath(generation.library));
    return *entry;
}

// The columns are chosen to come out with different types. ID and BIG differ only in 9 against 10,
// yet the query test expects ldtInteger for ID and ldtReal for BIG; PRICE is real as well, and
// ANY_NUMBER, with zeros throughout, becomes a string.
const OracleDoubleColumn itemColumns[] = {
    {"NAME", 1, 20, 0, 0},      {"ID", 2, 0, 9, 0},     {"PRICE", 2, 0, 8, 2}, {"BIG", 2, 0, 10, 0},
    {"ANY_NUMBER", 2, 0, 0, 0}, {"CODE", 96, 10, 0, 0}, {"DAY", 12, 0, 0, 0},
};

// Each test starts with an object O that is not logged in, and with the same account, database and
// two-row ITEMS table in every generation's double. Tests then compare the log of the double with
// the exact sequence of calls an operation should send.
class NwOracleTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        OracleClient::setLibraryFolder(ORACLE_CLIENT_FOLDER);
        for (const OracleGeneration* generation :
             {&NwOracle::generation, &NwOracle80::generation, &NwOracle92::generation,
              &NwOracle100::generation, &NwOracle110::generation}) {
            OracleDoubleControls& c = controlsOf(*generation);
            // The doubles are shared by all tests, so the log, rows and planned failures of the
            // test before must go before the new contents are added.
            c.reset();
            c.addAccount("scott", "tiger");
            c.addDatabase("orcl");
            c.addTable("ITEMS", itemColumns, 7);
            const char* first[] = {"bolt", "12", "9.25", "1234567890", "42", "ab", "2024-01-05"};
            // The second row carries the special cases: leading blanks in NAME and CODE, which the
            // table must not show, and a null pointer for PRICE, which stands for NULL.
            const char* second[] = {"  nut", "7", nullptr, "5", "3.5", "  cd", "2024-02-01"};
            c.addRow("ITEMS", first);
            c.addRow("ITEMS", second);
        }
        oracle = add<NwOracle>("O");
        // odouble and log() belong to the client of NwOracle alone. Tests with objects of another
        // generation have to ask controlsOf for that one's double.
        odouble = &controlsOf(NwOracle::generation);
    }
    void TearDown() override {
        // The base goes first, so the library folder is still set while the model is taken down.
        ModelTest::TearDown();
        OracleClient::setLibraryFolder("");
    }
    Table& table(const char* name) { return *static_cast<Table*>(add<NwList2D>(name)->list()); }
    static std::string text(const Table& table, int column, int row) {
        TransientObject cell;
        table.getCell(column, row, cell);
        if (cell.getKind() == TransientObject::kindVoid)
            return "<void>";
        char buffer[128];
        cell.printOn(buffer, sizeof buffer);
        return buffer;
    }
    static bool isError(const Lines& lines, const std::string& text) {
        return !lines.empty() && lines.back().rfind("error: ", 0) == 0 &&
               lines.back().find(text) != std::string::npos;
    }
    // Runs the text and answers what it wrote to standard output.
    std::string stdoutOf(const std::string& text, Lines* lines = nullptr) {
        testing::internal::CaptureStdout();
        Lines written = runText(text);
        if (lines)
            *lines = written;
        return testing::internal::GetCapturedStdout();
    }
    std::string log() const { return odouble->log(); }
    // An empty database name asks for the default entry, a name for one of the named entries.
    Lines login(const char* object = "O", const char* database = "") {
        return runText(std::string("print .Model.") + object + ".login(\"" + database +
                       "\", \"scott\", \"tiger\")");
    }

    NwOracle* oracle = nullptr;
    OracleDoubleControls* odouble = nullptr;
    ComputerAccessSwitch computerAccess;
};

TEST_F(NwOracleTest, ALoginTakesTheDefaultEntryAndForgetsThePassword) {
    std::string out = stdoutOf("print .Model.O.login(\"\", \"scott\", \"tiger\")");
    // The console line and the log both carry the number of the entry, 0 for the default one.
    // Nothing follows the @ because no database was named.
    EXPECT_EQ(out, "login db_name0\n");
    EXPECT_TRUE(oracle->isConnected());
    EXPECT_EQ(oracle->connectionIndex(), 0);
    EXPECT_EQ(log(), "CONNECT 0 scott@\n");
    EXPECT_FALSE(oracle->hasPassword());
    EXPECT_FALSE(oracle->savesPassword());
    EXPECT_EQ(oracle->userName(), "scott");
    // The login has also turned off the saving of the password, so the text cannot contain one.
    // The user name is kept.
    const std::string saved = reload();
    EXPECT_EQ(saved.find("password"), std::string::npos) << saved;
    oracle = static_cast<NwOracle*>(frame->findChild("O"));
    ASSERT_NE(oracle, nullptr);
    EXPECT_FALSE(oracle->isConnected()) << "loading a model never connects";
}

// What each generation sends and writes.
struct GenerationCase {
    const char* name;
    // A plain function pointer that answers the common base lets one test body serve all five
    // classes; the lambdas below convert to it because they capture nothing.
    DataBaseOra* (*make)();
    const OracleGeneration* generation;
    std::uint32_t version;
    std::uint16_t errorTypeWord;
    bool pool;
    bool consoleLines;
};

class NwOracleGenerationTest : public NwOracleTest,
                               public testing::WithParamInterface<GenerationCase> {};

TEST_P(NwOracleGenerationTest, ConnectsWithItsOwnRecordAndConsoleLines) {
    DataBaseOra* object = GetParam().make();
    place(object, "G");
    OracleDoubleControls& c = controlsOf(*GetParam().generation);
    c.reset();
    c.addAccount("scott", "tiger");
    c.addDatabase("orcl");
    Lines lines;
    // The database is named, so entry 1 is taken and not 0. The returned text is the console
    // output; the true printed by the method arrives in lines.
    const std::string in = stdoutOf("print .Model.G.login(\"orcl\", \"scott\", \"tiger\")", &lines);
    EXPECT_EQ(lines, Lines{"true"});
    EXPECT_EQ(object->connectionIndex(), 1);
    EXPECT_EQ(std::string(c.log()), "CONNECT 1 scott@orcl\n");
    const OracleDoubleConnectRecord record = c.lastConnect();
    EXPECT_EQ(record.version, GetParam().version);
    EXPECT_EQ(record.arraySize, 4u);
    EXPECT_EQ(record.iterations, 10u);
    EXPECT_EQ(record.errorTypeWord, GetParam().errorTypeWord);
    EXPECT_EQ(record.hostCount, 3);
    // Only the generations marked with pool are asked about these three values; for the others
    // nothing is said about them.
    if (GetParam().pool) {
        EXPECT_EQ(record.pool[0], 100u);
        EXPECT_EQ(record.pool[1], 2u);
        EXPECT_EQ(record.pool[2], 1u);
    }
    const std::string out = stdoutOf(".Model.G.logout");
    EXPECT_FALSE(object->isConnected());
    EXPECT_EQ(object->connectionIndex(), -1);
    // A logout commits the open work and gives up the connection in one call, under the same
    // number as the login. Afterwards the object holds no entry, which the index -1 expresses.
    EXPECT_EQ(std::string(c.log()), "CONNECT 1 scott@orcl\nCOMMIT RELEASE 1\n");
    EXPECT_EQ(in, GetParam().consoleLines ? "login db_name1\n" : "");
    EXPECT_EQ(out, GetParam().consoleLines ? "logout db_name1\n" : "");
    // The generations must not share a client. Unless NwOracle itself is under test, its double
    // must have logged nothing.
    EXPECT_EQ(controlsOf(NwOracle::generation).log(),
              std::string(GetParam().generation == &NwOracle::generation ? c.log() : ""));
}

INSTANTIATE_TEST_SUITE_P(
    Generations, NwOracleGenerationTest,
    testing::Values(
        GenerationCase{"NwOracle",
                       []() -> DataBaseOra* { return new NwOracle(nullptr, NwObj::modeDerive); },
                       &NwOracle::generation, 10, 256, false, true},
        GenerationCase{"NwOracle80",
                       []() -> DataBaseOra* { return new NwOracle80(nullptr, NwObj::modeDerive); },
                       &NwOracle80::generation, 10, 0, false, true},
        GenerationCase{"NwOracle92",
                       []() -> DataBaseOra* { return new NwOracle92(nullptr, NwObj::modeDerive); },
                       &NwOracle92::generation, 12, 256, true, false},
        GenerationCase{"NwOracle100",
                       []() -> DataBaseOra* { return new NwOracle100(nullptr, NwObj::modeDerive); },
                       &NwOracle100::generation, 12, 256, true, false},
        GenerationCase{"NwOracle110",
                       []() -> DataBaseOra* { return new NwOracle110(nullptr, NwObj::modeDerive); },
                       &NwOracle110::generation, 12, 4352, true, false}),
    [](const testing::TestParamInfo<GenerationCase>& info) { return info.param.name; });

// A client has six entries: number 0 for a login without a database name and 1 to 5 for named
// ones. An object that finds no free entry gets false, and the client is not called at all.
TEST_F(NwOracleTest, TheDefaultEntryServesOneObjectAndFiveOthersTakeTheNamedEntries) {
    add<NwOracle>("O2");
    EXPECT_EQ(login("O"), Lines{"true"});
    EXPECT_EQ(login("O2"), Lines{"false"});
    EXPECT_EQ(log(), "CONNECT 0 scott@\n") << "the second login sends nothing";
    std::vector<NwOracle*> named;
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "N" + std::to_string(i);
        named.push_back(add<NwOracle>(name.c_str()));
        EXPECT_EQ(login(name.c_str(), "orcl"), Lines{i <= 5 ? "true" : "false"}) << name;
        if (i <= 5) {
            EXPECT_EQ(named.back()->connectionIndex(), i);
        }
    }
    EXPECT_FALSE(named.back()->isConnected());
    // Another generation's client has entries of its own.
    auto* other = add<NwOracle92>("Other");
    // All five named entries of NwOracle's client are taken by now, yet this object gets number 1
    // of its own client.
    EXPECT_EQ(login("Other", "orcl"), Lines{"true"});
    EXPECT_EQ(other->connectionIndex(), 1);
}

TEST_F(NwOracleTest, ARefusedLoginLeavesTheObjectLoggedOutWithoutAnError) {
    // The 5 is a marker. It has to be there after the refused login, which shows that such a login
    // answers false without touching the stored error code.
    oracle->setErrorCode(5);
    EXPECT_EQ(runText("print .Model.O.login(\"\", \"scott\", \"wrong\")"), Lines{"false"});
    EXPECT_FALSE(oracle->isConnected());
    EXPECT_EQ(oracle->connectionIndex(), -1);
    EXPECT_EQ(oracle->errorCode(), 5);
    EXPECT_EQ(runText("print .Model.O.login(\"nowhere\", \"scott\", \"tiger\")"), Lines{"false"});
    // Both attempts were really sent, one for the default entry and one for the first named entry,
    // and both were refused by the double. An entry left taken would make the next login fail.
    EXPECT_EQ(log(), "CONNECT 0 scott@\nCONNECT 1 scott@nowhere\n");
    // The entries stayed free.
    EXPECT_EQ(login(), Lines{"true"});
    EXPECT_EQ(oracle->connectionIndex(), 0);
}

TEST_F(NwOracleTest, ALoginOfAConnectedObjectReleasesTheOldConnectionFirst) {
    EXPECT_EQ(login(), Lines{"true"});
    EXPECT_EQ(login("O", "orcl"), Lines{"true"});
    EXPECT_EQ(oracle->connectionIndex(), 1);
    // The order matters: the release of entry 0 stands before the connect of entry 1, so the
    // object never holds two connections.
    EXPECT_EQ(log(), "CONNECT 0 scott@\nCOMMIT RELEASE 0\nCONNECT 1 scott@orcl\n");
}

TEST_F(NwOracleTest, AFailingReleaseKeepsTheConnection) {
    EXPECT_EQ(login(), Lines{"true"});
    // The planned failure hits the next COMMIT only. The object must stay connected with its entry
    // after it, so that the second logout can try again and succeed.
    odouble->failNext("COMMIT", -3113, "ORA-03113: end-of-file on communication channel", 0);
    runText(".Model.O.logout");
    EXPECT_TRUE(oracle->isConnected());
    EXPECT_EQ(oracle->connectionIndex(), 0);
    runText(".Model.O.logout");
    EXPECT_FALSE(oracle->isConnected());
}

TEST_F(NwOracleTest, AnObjectThatIsFreedGivesUpItsEntryEvenWhenTheReleaseFails) {
    auto* first = add<NwOracle>("First");
    ASSERT_EQ(login("First"), Lines{"true"});
    odouble->failNext("COMMIT", -3113, "ORA-03113: end-of-file on communication channel", 0);
    // Unlike a logout, deletion cannot leave the connection for a later try, since no object would
    // remain to release it. The entry must lose its holder in spite of the error, or no object
    // could use the default entry again. The pointer first is invalid from here on.
    first->deleteObject();
    EXPECT_EQ(NwOracle::sharedClient().holder(0), nullptr);
    EXPECT_EQ(login(), Lines{"true"});
    EXPECT_EQ(oracle->connectionIndex(), 0);
}

TEST_F(NwOracleTest, TooLongCredentialsAreRefusedBeforeAnythingIsSent) {
    // 33 characters are beyond what a login accepts. The empty log shows that the name is not cut
    // to size and sent, but refused outright.
    const std::string longName(33, 'u');
    const Lines lines = runText("print .Model.O.login(\"\", \"" + longName + "\", \"tiger\")");
    EXPECT_EQ(lines.back(), "false");
    EXPECT_EQ(log(), "");
    EXPECT_FALSE(oracle->isConnected());
}

TEST_F(NwOracleTest, AQueryFillsTheTableWithTypedColumns) {
    Table& result = table("R");
    ASSERT_EQ(login(), Lines{"true"});
    EXPECT_EQ(runText("print .Model.O.readTable(.Model.R, \"items\")"), Lines{"0"});
    // readTable builds select * from the given name. Two rows take three fetches, since only the
    // third reports the end, and the statement is closed without a commit or rollback.
    EXPECT_EQ(log(), "CONNECT 0 scott@\nPREPARE 0 select * from items\nOPEN 0 binds 0\n"
                     "DESCRIBE 0\nFETCH 0\nFETCH 0\nFETCH 0\nCLOSE 0\n");
    EXPECT_TRUE(result.format()->hasColumnIndex());
    const char* headers[] = {"NAME", "ID", "PRICE", "BIG", "ANY_NUMBER", "CODE", "DAY"};
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(text(result, c, 0), headers[c - 1]);
    EXPECT_EQ(result.format()->maxColumn(), 7);
    const std::uint8_t types[] = {ldtString, ldtInteger, ldtReal,  ldtReal,
                                  ldtString, ldtString,  ldtString};
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(result.format()->getColumnDataType(c), types[c - 1]) << c;
    // The sample's width is one more than the third number of the column, and the places after the
    // point are the fourth: 8 and 2 give -9.2, while 10 and 0 give -11.0.
    EXPECT_STREQ(result.format()->getColumnFormatString(3), "-9.2");
    EXPECT_STREQ(result.format()->getColumnFormatString(4), "-11.0");
    EXPECT_EQ(text(result, 1, 1), "bolt");
    EXPECT_EQ(text(result, 2, 1), "12");
    EXPECT_EQ(text(result, 5, 1), "42");
    EXPECT_EQ(text(result, 6, 1), "ab") << "CHAR padding is removed";
    EXPECT_EQ(text(result, 7, 1), "2024-01-05");
    EXPECT_EQ(text(result, 1, 2), "nut") << "leading blanks are removed";
    EXPECT_EQ(text(result, 3, 2), "<void>") << "a NULL leaves its cell empty";
    EXPECT_EQ(text(result, 2, 2), "7");
    EXPECT_EQ(text(result, 6, 2), "cd");
    // The fetch that reports the end must not leave a row behind.
    EXPECT_EQ(text(result, 1, 3), "<void>");
}

TEST_F(NwOracleTest, EveryOracleTypeMapsToItsColumnType) {
    const struct {
        OracleDoubleColumn column;
        const char* value;
        std::uint8_t type;
        const char* sample;
        const char* text;
    } cases[] = {
        {{"A", 2, 0, 12, -2}, "1200", ldtReal, "-13.", "1200"},
        {{"B", 2, 0, 3, -1}, "120", ldtInteger, nullptr, "120"},
        {{"C", 2, 0, 15, 0}, "123456789012345", ldtString, nullptr, "123456789012345"},
        {{"D", 2, 0, 14, 3}, "1.5", ldtReal, "-15.3", "1.5"},
        {{"E", 8, 0, 0, 0}, "long text", ldtString, nullptr, "long text"},
        {{"F", 11, 0, 0, 0}, "AAAR3sAAEAAAACXAAA", ldtString, nullptr, "AAAR3sAAEAAAACXAAA"},
        {{"G", 188, 0, 0, 0},
         "05-JAN-24 10.00.00 +01:00",
         ldtString,
         nullptr,
         "05-JAN-24 10.00.00 +01:00"},
        {{"H", 23, 4, 0, 0}, "abc", ldtString, nullptr, "abc"},
    };
    // addTable and addRow take plain arrays, so the columns and values are gathered from the cases
    // in the same order. Case i then stands in table column i + 1, as data columns count from 1.
    std::vector<OracleDoubleColumn> columns;
    std::vector<const char*> values;
    for (const auto& c : cases) {
        columns.push_back(c.column);
        values.push_back(c.value);
    }
    odouble->addTable("KINDS", columns.data(), static_cast<int>(columns.size()));
    odouble->addRow("KINDS", values.data());
    Table& result = table("R");
    ASSERT_EQ(login(), Lines{"true"});
    EXPECT_EQ(runText("print .Model.O.readTable(.Model.R, \"kinds\")"), Lines{"0"});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto column = static_cast<std::int32_t>(i + 1);
        SCOPED_TRACE(cases[i].column.name);
        EXPECT_EQ(result.format()->getColumnDataType(column), cases[i].type);
        if (cases[i].sample) {
            EXPECT_STREQ(result.format()->getColumnFormatString(column), cases[i].sample);
        }
        EXPECT_EQ(text(result, column, 1), cases[i].text);
    }
}

TEST_F(NwOracleTest, AQueryOfMoreThanAHundredColumnsEndsBeforeTheTableIsTouched) {
    std::vector<std::string> names;
    for (int i = 0; i < 101; ++i)
        names.push_back("C" + std::to_string(i));
    // The names are complete before their c_str pointers are taken. Filling both vectors in one
    // loop would leave dangling pointers, because a growing vector moves its strings.
    std::vector<OracleDoubleColumn> columns;
    for (const std::string& name : names)
        columns.push_back({name.c_str(), 1, 4, 0, 0});
    odouble->addTable("WIDE", columns.data(), static_cast<int>(columns.size()));
    Table& result = table("R");
    TransientObject cell;
    cell.setString("kept");
    result.setCell(1, 1, cell, false);
    ASSERT_EQ(login(), Lines{"true"});
    // The double has 101 columns, one over the limit. The error has to come before the result
    // table is cleared and before a row is fetched, so the cell set above is still there.
    EXPECT_TRUE(isError(runText(".Model.O.readTable(.Model.R, \"wide\")"),
                        "A query may have at most 100 columns: readTable."));
    EXPECT_EQ(text(result, 1, 1), "kept");
    EXPECT_EQ(log().find("FETCH"), std::string::npos);
}

TEST_F(NwOracleTest, ATableWithRowNamesTakesTheFirstColumnAsRowNames) {
    Table& result = table("R");
    result.format()->setFlags(result.format()->flags() | ListFormat::rowIndexFlag);
    ASSERT_EQ(login(), Lines{"true"});
    TransientObject value;
    // With the row index flag the first result column moves to column 0 and the others shift left:
    // name becomes the row names, and id is column 1 and the only data column. The blanks, tab and
    // line break in front must not keep the text from being seen as a query.
    oracle->executeSql(value, "sql", " \t\n select name, id from items", {}, &result);
    EXPECT_EQ(value.getInteger(), 0);
    EXPECT_EQ(text(result, 0, 1), "bolt");
    EXPECT_EQ(text(result, 1, 1), "12");
    EXPECT_EQ(text(result, 1, 0), "ID");
    EXPECT_EQ(result.format()->maxColumn(), 1);
}

TEST_F(NwOracleTest, OnlyUpperOrLowerSelectIsAQuery) {
    Table& result = table("R");
    ASSERT_EQ(login(), Lines{"true"});
    // Mixed case is not recognised, so the text is run as a plain statement: it succeeds with 0,
    // but its columns are not described and no row reaches the table. The cursor is closed all the
    // same.
    EXPECT_EQ(runText("print .Model.O.sql(.Model.R, \"Select * from items\")"), Lines{"0"});
    EXPECT_EQ(log().find("DESCRIBE"), std::string::npos) << log();
    EXPECT_NE(log().find("CLOSE 0"), std::string::npos) << log();
    EXPECT_EQ(result.lastUsedRow(), 0);
}

TEST_F(NwOracleTest, AQueryWithoutATableRollsBackAndAsksForOne) {
    ASSERT_EQ(login(), Lines{"true"});
    // The deletion is not committed yet. When the select finds no table, the rollback that goes
    // with the error undoes the deletion too, so ITEMS has its rows again.
    runText(".Model.O.deleteRows(\"items\")");
    EXPECT_TRUE(isError(runText(".Model.O.sql(\"select * from items\")"),
                        "A table is necessary for the data in sql."));
    EXPECT_NE(log().find("ROLLBACK 0"), std::string::npos) << log();
    EXPECT_EQ(std::string(odouble->tableText("ITEMS")).size() > 0, true)
        << "the deletion was rolled back";
}

TEST_F(NwOracleTest, AStatementErrorWithoutErrorStopGivesTheCodeAndOneLine) {
    auto* eleven = add<NwOracle110>("E");
    OracleDoubleControls& c = controlsOf(NwOracle110::generation);
    ASSERT_EQ(login("E"), Lines{"true"});
    // Both values are markers. This object reports a failed statement through the line and the
    // value of sql, and leaves its stored code and message alone, whereas the ODBC object
    // overwrites them.
    eleven->setErrorCode(3);
    eleven->setErrorMessage("kept");
    const Lines lines = runText(".Model.E.ErrorStop := false\nprint .Model.E.sql(\"selec 1\")");
    ASSERT_EQ(lines.size(), 2u);
    // The two full stops at the end are right: one belongs to the message and one closes the line.
    EXPECT_EQ(lines[0], "Method 'sql', Statement: 'selec 1', SQL-message: ORA-00900: invalid SQL "
                        "statement Parse error at character offset 0 in SQL statement..");
    EXPECT_EQ(lines[1], "-900");
    EXPECT_EQ(eleven->errorCode(), 3);
    EXPECT_EQ(eleven->errorMessage(), "kept");
    EXPECT_NE(std::string(c.log()).find("ROLLBACK 0"), std::string::npos);
    // The offset is the client's.
    const Lines missing = runText("print .Model.E.sql(\"delete from nothing\")");
    // Offset 12 counts from 0 and points at the table name: delete and from with their two blanks
    // take the places 0 to 11.
    EXPECT_NE(missing[0].find("ORA-00942: table or view does not exist Parse error at character "
                              "offset 12 in SQL statement."),
              std::string::npos)
        << missing[0];
}

TEST_F(NwOracleTest, AStatementErrorWithErrorStopEndsTheMethod) {
    ASSERT_EQ(login(), Lines{"true"});
    // The failure is planned for OPEN, so preparing the statement still succeeds. For this
    // generation the message is followed by a line break and names no offset.
    odouble->failNext("OPEN", -1031, "ORA-01031: insufficient privileges", 0);
    const Lines lines = runText(".Model.O.sql(\"delete from items\")\nprint 1");
    // isError looks at the last line, so the check also proves that the print 1 after the failing
    // call was not run.
    EXPECT_TRUE(isError(lines, "Method 'sql', Statement: 'delete from items', SQL-message: "
                               "ORA-01031: insufficient privileges\n."))
        << lines.back();
    EXPECT_EQ(oracle->errorCode(), 0);
}

TEST_F(NwOracleTest, AFailingFetchKeepsTheRowsFetchedSoFar) {
    Table& result = table("R");
    ASSERT_EQ(login(), Lines{"true"});
    // The last argument lets one fetch pass before the failure. The first row is therefore in the
    // table, the second fetch raises the error, and the row already delivered must stay.
    odouble->failNext("FETCH", -1013, "ORA-01013: user requested cancel of current operation", 1);
    EXPECT_TRUE(isError(runText(".Model.O.readTable(.Model.R, \"items\")"), "ORA-01013"));
    EXPECT_EQ(text(result, 1, 1), "bolt");
    EXPECT_EQ(text(result, 1, 2), "<void>");
}

TEST_F(NwOracleTest, ATooLongTextIsNotSentAndLeavesTheResult) {
    ASSERT_EQ(login(), Lines{"true"});
    TransientObject value;
    value.setInteger(77);
    testing::internal::CaptureStdout();
    // The text of a little over 40000 characters is refused before it is prepared. This is no
    // error of the method: only a console line appears and the result parameter keeps its 77, so a
    // caller cannot take the result as proof that something ran.
    oracle->executeSql(value, "sql", "delete from items where " + std::string(40000, 'x'), {},
                       nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "NwOracle: SQL string too long!\n");
    EXPECT_EQ(log().find("PREPARE"), std::string::npos);
    EXPECT_EQ(value.getInteger(), 77);
}

TEST_F(NwOracleTest, ValuesAndNamesOfBuiltStatementsCannotBreakOutOfTheirQuotes) {
    OracleDoubleColumn columns[] = {{"NAME", 1, 40, 0, 0}, {"QTY", 2, 0, 9, 0}};
    odouble->addTable("Order Lines", columns, 2);
    Table& source = table("S");
    source.format()->setFlags(source.format()->flags() | ListFormat::columnIndexFlag);
    source.setColumnDataType(1, ldtString);
    source.setColumnDataType(2, ldtInteger);
    TransientObject cell;
    // Row 0 gives the column names and row 1 the data. The null pointer skips the QTY cell, which
    // is set as an integer afterwards, so that the statement carries it as a number without
    // quotes.
    const char* cells[][2] = {{"NAME", "qty"}, {"O'Brien', 'x", nullptr}};
    for (int row = 0; row < 2; ++row)
        for (int column = 1; column <= 2; ++column)
            if (cells[row][column - 1]) {
                cell.setString(cells[row][column - 1]);
                source.setCell(column, row, cell, false);
            }
    cell.setInteger(4);
    source.setCell(2, 1, cell, false);
    ASSERT_EQ(login(), Lines{"true"});
    EXPECT_EQ(runText("print .Model.O.insertTable(.Model.S, \"Order Lines\")"), Lines{"0"});
    // The table name contains a blank, so it goes in double quotes, which also keep its mixed
    // case; NAME and qty are plain identifiers and stay bare. Each apostrophe of the value is
    // doubled, so what looks like the end of the literal and a second value remains one text.
    EXPECT_NE(log().find("INSERT INTO \"Order Lines\" (NAME,qty) VALUES ('O''Brien'', ''x',4)"),
              std::string::npos)
        << log();
    EXPECT_EQ(std::string(odouble->tableText("Order Lines")), "O'Brien', 'x|4\n");
    cell.setInteger(9);
    source.setCell(2, 1, cell, false);
    // The first column is the key here, so the apostrophes of the name have to be doubled in the
    // condition as well, or the row would not be found and would still show 4.
    EXPECT_EQ(runText("print .Model.O.updateTable(.Model.S, \"Order Lines\", 1)"), Lines{"0"});
    EXPECT_EQ(std::string(odouble->tableText("Order Lines")), "O'Brien', 'x|9\n");
    // A name that is no identifier is a name, never a statement of its own.
    const Lines lines = runText("print .Model.O.deleteRows(\"items; drop table items\")");
    EXPECT_TRUE(isError(lines, "ORA-00942")) << lines.back();
    EXPECT_NE(log().find("delete from \"items; drop table items\""), std::string::npos) << log();
    EXPECT_NE(std::string(odouble->tableText("ITEMS")), "");
    // A value in a quoted SQL string of sql's own text goes quoted as well.
    OracleDoubleColumn note[] = {{"TEXT", 1, 40, 0, 0}};
    odouble->addTable("NOTES", note, 1);
    EXPECT_EQ(runText("print .Model.O.sql(\"insert into notes values ('%s')\", \"it's'); drop\")"),
              Lines{"0"});
    EXPECT_EQ(std::string(odouble->tableText("NOTES")), "it's'); drop\n");
}

TEST_F(NwOracleTest, WithoutAConnectionNothingReachesTheClient) {
    table("R");
    // The two members differ: deleteRows quietly answers 0 without a connection, while readTable
    // ends with an error. For the ODBC object both are errors.
    EXPECT_EQ(runText("print .Model.O.deleteRows(\"items\")"), Lines{"0"});
    EXPECT_TRUE(
        isError(runText(".Model.O.readTable(.Model.R, \"items\")"), "The data base is not ready."));
    EXPECT_EQ(log(), "");
}

TEST_F(NwOracleTest, TheAutomaticLoginOfSqlHasNoPasswordAfterALogin) {
    ASSERT_EQ(login(), Lines{"true"});
    runText(".Model.O.logout");
    // sql tries to log in with what the object still knows. The login has forgotten the password,
    // so the double refuses the third connect of the log and the statement itself is not sent.
    EXPECT_TRUE(
        isError(runText(".Model.O.sql(\"delete from items\")"), "The data base is not ready."));
    EXPECT_NE(log().find("CONNECT 0 scott@\nCOMMIT RELEASE 0\nCONNECT 0 scott@\n"),
              std::string::npos)
        << log();
}

TEST_F(NwOracleTest, TheBlockHoldsOnlyTheBasesKeywords) {
    oracle->setDatabaseName("orcl");
    oracle->setUserName("scott");
    add<NwOracle92>("Nine");
    const std::string first = reload();
    // NwOracle is saved under nw_oracle, but NwOracle92 under its class name. The cast below shows
    // that the second keyword brings back the right class and not just its base.
    EXPECT_NE(first.find("nw_oracle {"), std::string::npos) << first;
    EXPECT_NE(first.find("NwOracle92 {"), std::string::npos) << first;
    EXPECT_NE(first.find("username"), std::string::npos) << first;
    oracle = static_cast<NwOracle*>(frame->findChild("O"));
    ASSERT_NE(oracle, nullptr);
    EXPECT_EQ(oracle->databaseName(), "orcl");
    EXPECT_EQ(oracle->userName(), "scott");
    EXPECT_NE(dynamic_cast<NwOracle92*>(frame->findChild("Nine")), nullptr);
    EXPECT_EQ(reload(), first);
}

TEST_F(NwOracleTest, ItsMembersStandBeforeTheBasesWithoutTheStationMembers) {
    const std::unique_ptr<MemberList> rows = oracle->memberTable();
    for (const char* name : {"statistics", "FailCtrl", "ConnectCtrl"})
        EXPECT_EQ(rows->findByName(name), nullptr) << name;
    for (const char* name : {"login", "sql", "readTable", "logout", "ErrorStop"})
        EXPECT_NE(rows->findByName(name), nullptr) << name;
    // A user attribute may not take the name of a built-in member, whether the class itself or a
    // base supplies it; a name used nowhere is accepted.
    for (const char* name : {"login", "sql", "Database"}) {
        ZYQ_TableString interned(name);
        EXPECT_FALSE(oracle->canAddUserAttribute(interned.getEntry())) << name;
    }
    ZYQ_TableString fresh("Fresh");
    EXPECT_TRUE(oracle->canAddUserAttribute(fresh.getEntry()));
}

TEST_F(NwOracleTest, WithoutComputerAccessNoLoginTakesPlace) {
    Interpreter::setComputerAccessProhibited(true);
    // The refusal is an error and not the false of a rejected login, and it comes before the
    // client is called.
    EXPECT_TRUE(isError(login(), "Access to the computer is prohibited"));
    EXPECT_FALSE(oracle->isConnected());
    EXPECT_EQ(log(), "");
}

TEST_F(NwOracleTest, ACopyHoldsNoConnection) {
    oracle->setDatabaseName("orcl");
    ASSERT_EQ(login("O", "orcl"), Lines{"true"});
    std::unique_ptr<NwObj> copy(oracle->cloneObject(NwObj::modeCopy));
    auto* clone = dynamic_cast<NwOracle*>(copy.get());
    ASSERT_NE(clone, nullptr);
    // The entry belongs to the original alone. If the copy took over the index, freeing it would
    // release a connection that the original still uses; settings such as the database name are
    // copied.
    EXPECT_EQ(clone->connectionIndex(), -1);
    EXPECT_FALSE(clone->isConnected());
    EXPECT_EQ(clone->databaseName(), "orcl");
    copy.reset();
    EXPECT_TRUE(oracle->isConnected());
    EXPECT_EQ(log(), "CONNECT 1 scott@orcl\n") << "freeing the copy releases nothing";
}

} // namespace
