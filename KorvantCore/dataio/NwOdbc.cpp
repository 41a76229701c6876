/*
 * Connects a database object to a data source through ODBC, runs SQL on it and moves result sets
 * into tables. Each object holds an environment handle for its life and a connection handle from
 * connect or driverConnect until disconnect; executeSql allocates a statement handle for each call
 * and frees it at the end. Result rows go through fetchInto, which picks a C type for each column,
 * and fetchCell, which reads the values. The last driver error is kept in one record shared by all
 * objects of the class, which connecting, disconnecting and executing clear first. Script access
 * arrives through accessMember and is carried out in accessOdbcMember.
 */
#include "KorvantCore/dataio/NwOdbc.h"

#include "KorvantBase/PhysDate.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/dataio/SqlValues.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <sql.h>
#include <sqlext.h>
#include <utility>
#include <vector>

XQHRuntimeClass NwOdbc::myXQHRuntimeClass = {&DataBasePwd::myXQHRuntimeClass, 0, 0, "NwOdbc",
                                             sizeof(NwOdbc)};

// The keyword "nw_odbc" is also the one writeTo opens its block with; the two have to stay the
// same text.
const ClassFactory::Registration NwOdbc::factory = {
    "nw_odbc", "NwOdbc", [](int mode) -> NwObj* { return new NwOdbc(nullptr, mode); }};

namespace {

using Value = TransientObject;

namespace NwOdbcMember {
// The ids join the rows below to the cases of accessOdbcMember. An English and a German spelling
// share one id, so a new spelling needs a row but no new case.
enum Id : std::int32_t {
    login = 1,
    transaction = 2,
    infoDataTypes = 3,
    infoDriver = 4,
    infoDataSource = 5,
    beginTrans = 6,
    commitTrans = 7,
    rollbackTrans = 8,
    sqlError = 9,
    driverConnect = 10,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(login, "login", both, dtBoolean).args({dtString, dtString, dtString}, 3).help("Database:string, UserName:string, Password:string"),
    member(infoDataTypes, "InfoDataTypes", english, dtList),
    member(infoDataTypes, "InfoDatenTypen", german, dtList),
    member(infoDriver, "InfoDriver", both, dtList),
    member(infoDataSource, "InfoDataSource", english, dtList),
    member(infoDataSource, "InfoDatenQuelle", german, dtList),
    member(transaction, "Transaction", english, dtBoolean).writable(),
    member(transaction, "Transaktion", german, dtBoolean).writable(),
    member(beginTrans, "beginTrans", english, dtInteger).method(),
    member(beginTrans, "starteTrans", german, dtInteger).method(),
    member(commitTrans, "commitTrans", english, dtVoid).method(),
    member(commitTrans, "beendeTrans", german, dtVoid).method(),
    member(rollbackTrans, "rollbackTrans", english, dtVoid).method(),
    member(rollbackTrans, "verwerfeTrans", german, dtVoid).method(),
    member(sqlError, "SQLError", both, dtVoid).args({dtString, dtInteger, dtString}, 3).help("byref SQLState:string, byref ErrorCode:integer, byref ErrorMessage:string"),
    member(driverConnect, "driverConnect", both, dtString).args({dtString}, 1).help("ConnectString:string"),
    endOfRows(NwOdbc::members),
};
// clang-format on
} // namespace NwOdbcMember

// One record for the whole class, not one per object: a statement run by one NwOdbc object
// replaces what SQLError would have told about another.
NwOdbc::Diagnostic diagnostic;

// The longest completed connect text a driver hands back.
constexpr SQLSMALLINT completedTextLength = 4096;
// Counted in characters with the closing zero, so a column name of up to 128 characters arrives
// whole.
constexpr SQLSMALLINT columnNameLength = 129;

std::u16string wide(const std::string& text) {
    return BaseDLL::toUnicodeString(text.c_str());
}

// The driver manager copies the texts of a connect into fixed buffers of its own, reading
// their whole size whatever the text's length: the text is followed by that many zeros.
std::u16string padded(std::u16string text) {
    // The zeros come after the text, so its end is still found by SQL_NTS: "abc" becomes 515
    // units, of which the first three are the text.
    constexpr std::size_t driverManagerBuffer = 512;
    text.resize(text.size() + driverManagerBuffer, u'\0');
    return text;
}

// Hands out the string's own buffer without a copy. The string must stay alive and unchanged in
// size for as long as the driver may use the pointer, which for a bound parameter lasts until the
// statement has been executed.
SQLWCHAR* odbcText(std::u16string& text) {
    return reinterpret_cast<SQLWCHAR*>(text.data());
}

// The text has to end in a zero. The callers start their buffers zeroed, so an answer the driver
// leaves empty reads as an empty string.
std::string utf8(const SQLWCHAR* text) {
    return BaseDLL::toUtf8String(reinterpret_cast<const char16_t*>(text));
}

void clearDiagnostic() {
    diagnostic = NwOdbc::Diagnostic();
}

// The first diagnostic record of the handle becomes the last diagnostic.
void fillDiagnostic(SQLSMALLINT type, SQLHANDLE handle) {
    // A SQLSTATE has five characters; the sixth place holds the closing zero.
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLWCHAR message[2048] = {};
    SQLSMALLINT length = 0;
    // Without a handle or a record the diagnostic keeps what it held before. That is why the
    // methods that connect, disconnect or execute clear it at their start.
    if (!handle ||
        !SQL_SUCCEEDED(SQLGetDiagRecW(type, handle, 1, state, &native, message, 2048, &length)))
        return;
    diagnostic.state = utf8(state);
    diagnostic.nativeCode = native;
    diagnostic.message = utf8(message);
}

using SqlValues::writeStatementLine;

// The completed connect text with the value of its PWD key hidden.
std::string withoutPassword(std::string text) {
    // A key counts only at the start of the text or right after a ';', so "XPWD=" is not taken for
    // it. In "DSN=a;PWD=xy;UID=b" the key is found at 6 and the places 10 and 11 are overwritten,
    // giving "DSN=a;PWD=**;UID=b". The length never changes, so positions stay valid while the
    // loop goes on to look for a further PWD key.
    for (std::size_t at = 0; at + 4 <= text.size(); ++at) {
        const bool keyStart = at == 0 || text[at - 1] == ';';
        if (!keyStart || text[at + 3] != '=')
            continue;
        std::string key = text.substr(at, 3);
        std::transform(key.begin(), key.end(), key.begin(), ::toupper);
        if (key != "PWD")
            continue;
        // A braced value may hold ';': it ends at its closing brace.
        const bool braced = at + 4 < text.size() && text[at + 4] == '{';
        const std::size_t close = braced ? text.find('}', at + 5) : text.find(';', at + 4);
        // The end is exclusive. For a braced value it lies one past the brace, so the brace is
        // hidden too; for a plain value the ';' stays. A value with no end mark runs to the end of
        // the text.
        const std::size_t end = close == std::string::npos ? text.size() : close + braced;
        std::fill(text.begin() + static_cast<std::ptrdiff_t>(at + 4),
                  text.begin() + static_cast<std::ptrdiff_t>(end), '*');
    }
    return text;
}

// One row of an information table: its label, the information type and how its answer reads.
struct InfoRow {
    // Decides how infoAnswer reads the driver's reply: text needs a character buffer, the other
    // three a number, which is then printed, looked up by index or taken apart bit by bit.
    enum class Answer : std::uint8_t { text, number, choice, bits };
    const char* label;
    SQLUSMALLINT type;
    Answer answer;
    // The names of the answers 0, 1, 2 ... (choice; null ends, an empty text skips a value)
    // or of the bits 0, 1, 2 ... (bits).
    const char* names[6];
};

using Answer = InfoRow::Answer;

constexpr InfoRow driverRows[] = {
    {"Driver Name", SQL_DRIVER_NAME, Answer::text, {}},
    {"Driver Version", SQL_DRIVER_VER, Answer::text, {}},
    {"Driver ODBC Version", SQL_DRIVER_ODBC_VER, Answer::text, {}},
    {"ODBC Version", SQL_ODBC_VER, Answer::text, {}},
    {"API Conformance", SQL_ODBC_API_CONFORMANCE, Answer::choice, {"None", "Level1", "Level2"}},
    {"SAG Conformance",
     SQL_ODBC_SAG_CLI_CONFORMANCE,
     Answer::choice,
     {"Not SAG compliant", "SAG compliant"}},
    {"SQL Conformance", SQL_ODBC_SQL_CONFORMANCE, Answer::choice, {"Minimum", "Core", "Extended"}},
    {"File Usage", SQL_FILE_USAGE, Answer::choice, {"Not supported", "Table", "Qualifier"}},
    {"Number Connections", SQL_MAX_DRIVER_CONNECTIONS, Answer::number, {}},
    {"Number Statements", SQL_MAX_CONCURRENT_ACTIVITIES, Answer::number, {}},
};

// The empty first name of the qualifier location stands for the answer 0, which thereby leaves its
// cell empty, while 1 and 2 pick the texts after it.
constexpr InfoRow dataSourceRows[] = {
    {"DBMS name", SQL_DBMS_NAME, Answer::text, {}},
    {"DBMS version", SQL_DBMS_VER, Answer::text, {}},
    {"Server name", SQL_SERVER_NAME, Answer::text, {}},
    {"Database name", SQL_DATABASE_NAME, Answer::text, {}},
    {"Qualifier location",
     SQL_QUALIFIER_LOCATION,
     Answer::choice,
     {"", "Qualifier at the start", "Qualifier at the end"}},
    {"Qualifier separator", SQL_QUALIFIER_NAME_SEPARATOR, Answer::text, {}},
    {"Qualifier name", SQL_QUALIFIER_TERM, Answer::text, {}},
    {"Qualifier usage",
     SQL_QUALIFIER_USAGE,
     Answer::bits,
     {"DML_STATEMENTS", "PROCEDURE_INVOC", "TABLE_DEF", "INDEX_DEF", "PRIVILEGE_DEF"}},
};

struct TypeName {
    std::int32_t type;
    const char* name;
};

constexpr TypeName typeNames[] = {
    {1, "CHAR(n)"},       {2, "NUMERIC(p,s)"}, {3, "DECIMAL(p,s)"},  {4, "INTEGER"},
    {5, "SMALLINT"},      {6, "FLOAT"},        {7, "REAL"},          {8, "DOUBLE PRECISION"},
    {12, "VARCHAR(n)"},   {91, "DATE"},        {92, "TIME"},         {93, "TIMESTAMP"},
    {-7, "BIT"},          {-6, "TINYINT"},     {-5, "BIGINT"},       {-4, "LONG VARBINARY"},
    {-3, "VARBINARY(n)"}, {-2, "BINARY(n)"},   {-1, "LONG VARCHAR"},
};

// A type number that is not listed gives "Undefined" and never null, so the result can go straight
// into a cell.
const char* typeNameOf(std::int32_t type) {
    for (const TypeName& entry : typeNames)
        if (entry.type == type)
            return entry.name;
    return "Undefined";
}

// The answer's text; empty when the call fails or a number has no name.
std::string infoAnswer(SQLHDBC connection, const InfoRow& row) {
    // SQLGetInfoW takes the buffer size in bytes, also for wide text, unlike SQLDescribeColW
    // further down, which counts characters.
    if (row.answer == Answer::text) {
        // The driver manager may write more than the length it was given when it converts a
        // narrow driver's answer: the buffer leaves room for that.
        SQLWCHAR text[1024] = {};
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetInfoW(connection, row.type, text, sizeof text, &length)))
            return {};
        return utf8(text);
    }
    // Has to start at zero: a 16-bit answer fills just the low half on Windows, and the mask below
    // removes whatever else might stand in the upper one.
    SQLUINTEGER number = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(connection, row.type, &number, sizeof number, nullptr)))
        return {};
    // Every answer but the bit mask is a 16-bit one.
    if (row.answer != Answer::bits)
        number &= 0xFFFF;
    if (row.answer == Answer::number)
        return std::to_string(number);
    // The range test comes before the lookup since names has six places. An answer of 1 for the
    // API conformance gives "Level1"; an answer beyond the list meets a null or the range test and
    // gives an empty text.
    if (row.answer == Answer::choice)
        return number < 6 && row.names[number] ? row.names[number] : "";
    std::string names;
    // Names are joined by commas in bit order: a mask of 5 has the bits 0 and 2 set and gives
    // "DML_STATEMENTS,TABLE_DEF". Bits past the last name are ignored.
    for (unsigned bit = 0; bit < 6 && row.names[bit]; ++bit)
        if (number & (1u << bit))
            names += (names.empty() ? "" : ",") + std::string(row.names[bit]);
    return names;
}

// Takes the row array by reference so that its length N comes from the type and no count has to be
// kept beside the tables. Labels go to the row index, column 0, and answers to column 1. The
// caller owns the table.
template <std::size_t N>
std::unique_ptr<Table> infoTable(SQLHDBC connection, const char* name, const InfoRow (&rows)[N]) {
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    table->setName(name);
    table->format()->setFlags(table->format()->flags() | ListFormat::rowIndexFlag);
    table->setColumnDataType(1, ldtString);
    Value cell;
    for (std::size_t i = 0; i < N; ++i) {
        const auto row = static_cast<std::int32_t>(i + 1);
        cell.setString(rows[i].label);
        table->setCell(0, row, cell, false);
        const std::string answer = infoAnswer(connection, rows[i]);
        // An information type the driver does not answer keeps its label and an empty cell, so the
        // row numbers are the same for every driver.
        if (!answer.empty()) {
            cell.setString(answer.c_str());
            table->setCell(1, row, cell, false);
        }
    }
    // Set last, after all cells have been written.
    table->setEditMode(List::readOnlyEditMode);
    return table;
}

// How a result column is fetched: its C type and the table data type it gives.
struct Fetch {
    // A tableType of ldtNone tells fetchInto to leave the column's data type alone; it goes with
    // binary data, of which fetchCell stores nothing.
    SQLSMALLINT cType;
    std::uint8_t tableType;
};

// Used for columns that take the result's types, and by fetchInto as the yardstick for whether a
// value fits an existing column as it is.
Fetch defaultFetch(SQLSMALLINT sqlType, SQLULEN size) {
    switch (sqlType) {
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    // A 64-bit number does not fit the 32-bit SQL_C_SLONG used for the smaller integers; as text
    // it keeps all its digits.
    case SQL_BIGINT:
        return {SQL_C_WCHAR, ldtString};
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        // A double carries 15 decimal digits faithfully. DECIMAL(10,2) therefore arrives as a
        // number, while DECIMAL(18,2) arrives as text so that no digit is lost; a size of 0 also
        // takes the text way.
        return size >= 1 && size <= 15 ? Fetch{SQL_C_DOUBLE, ldtReal}
                                       : Fetch{SQL_C_WCHAR, ldtString};
    case SQL_BIT:
        return {SQL_C_BIT, ldtBoolean};
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
        return {SQL_C_SLONG, ldtInteger};
    case SQL_REAL:
        return {SQL_C_FLOAT, ldtReal};
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return {SQL_C_DOUBLE, ldtReal};
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return {SQL_C_BINARY, ldtNone};
    case SQL_TYPE_DATE:
        return {SQL_C_TYPE_DATE, ldtDate};
    case SQL_TYPE_TIME:
        return {SQL_C_TYPE_TIME, ldtTime};
    case SQL_TYPE_TIMESTAMP:
        return {SQL_C_TYPE_TIMESTAMP, ldtDateTime};
    default:
        // Types without a mapping of their own (GUIDs, intervals) arrive as text.
        return {SQL_C_WCHAR, ldtString};
    }
}

// The C type that hands the driver's values over in the type of a table column; 0 for a
// column type without one.
SQLSMALLINT matchingCType(std::uint8_t dataType) {
    // The physical quantities share the double of plain reals. The 0 for all remaining types is
    // read by fetchInto as "no match", so no type that is returned here may have that value.
    switch (dataType) {
    case ldtBoolean:
        return SQL_C_BIT;
    case ldtInteger:
        return SQL_C_SLONG;
    case ldtReal:
    case ldtMoney:
    case ldtLength:
    case ldtWeight:
    case ldtSpeed:
    case ldtAcceleration:
        return SQL_C_DOUBLE;
    case ldtString:
        return SQL_C_WCHAR;
    case ldtTime:
        return SQL_C_TYPE_TIME;
    case ldtDate:
        return SQL_C_TYPE_DATE;
    case ldtDateTime:
        return SQL_C_TYPE_TIMESTAMP;
    default:
        return 0;
    }
}

// How result values reach the table's columns.
enum class Typing {
    // The columns take the result's types.
    result,
    // The driver converts each value to its column's type.
    converted,
    // A value the column does not take as it is arrives as text that the table parses.
    parsed,
};

// FormatTable is asked first and wins whatever the driver can do, because the columns then have no
// types of their own to convert to.
Typing typingOf(const DataBase& database) {
    if (database.formatTable())
        return Typing::result;
    return database.convertingDriver() ? Typing::converted : Typing::parsed;
}

// The structure is filled from the seconds up to the year, the reverse of the parameter order.
// Callers with a bare date pass zeros and get its midnight.
double dateValue(int year, int month, int day, int hour, int minute, double seconds) {
    PhysDate::dtStruct time{seconds, minute, hour, day, month, year};
    double value = 0;
    PhysDate::mkTime(time, value);
    return value;
}

// One column of the current row into the cell: a NULL leaves the cell as it is, a text is
// parsed by the column's type, any other value is stored as its kind. False when the driver
// failed.
bool fetchCell(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType, Table& table,
               std::int32_t tableColumn, std::int32_t row) {
    // The driver reports a NULL through this indicator and not through the return code, so each
    // branch has to pass it on and the test for it comes before the cell is stored.
    SQLLEN indicator = 0;
    Value cell;
    switch (cType) {
    case SQL_C_WCHAR: {
        std::u16string text;
        // Every call fills at most 1023 characters and a closing zero, and answers
        // SQL_SUCCESS_WITH_INFO while more is to come. A text of 2500 characters takes three
        // calls: 1023, 1023 and 454, the last with SQL_SUCCESS.
        char16_t chunk[1024];
        SQLRETURN code;
        while (SQL_SUCCEEDED(
            code = SQLGetData(statement, column, SQL_C_WCHAR, chunk, sizeof chunk, &indicator))) {
            // Returning here leaves the cell untouched, which keeps a NULL apart from an empty
            // text; that one goes on to setCellText.
            if (indicator == SQL_NULL_DATA)
                return true;
            text += chunk;
            if (code == SQL_SUCCESS)
                break;
        }
        // SQL_NO_DATA is a regular end: a call that succeeded with a mere warning may already have
        // delivered the whole text, and the next call then finds nothing left.
        if (code != SQL_SUCCESS && code != SQL_SUCCESS_WITH_INFO && code != SQL_NO_DATA)
            return false;
        // Fixed-length CHAR(n) values come filled up with blanks. The trimming applies to all
        // texts, so trailing blanks of a VARCHAR go too and a text of blanks becomes empty.
        while (!text.empty() && text.back() == u' ')
            text.pop_back();
        // The record below holds a pointer into this string, which therefore has to be a named
        // variable that outlives the setCellText call.
        const std::string utf8Text = BaseDLL::toUtf8String(text);
        List::CellText record;
        record.column = tableColumn;
        record.row = row;
        record.text = utf8Text.c_str();
        table.setCellText(record, false, false);
        return true;
    }
    case SQL_C_BIT: {
        unsigned char bit = 0;
        if (!SQL_SUCCEEDED(SQLGetData(statement, column, SQL_C_BIT, &bit, 1, &indicator)))
            return false;
        cell.setBoolean(bit != 0);
        break;
    }
    case SQL_C_SLONG: {
        SQLINTEGER number = 0;
        if (!SQL_SUCCEEDED(
                SQLGetData(statement, column, SQL_C_SLONG, &number, sizeof number, &indicator)))
            return false;
        cell.setInteger(number);
        break;
    }
    case SQL_C_FLOAT: {
        SQLREAL number = 0;
        if (!SQL_SUCCEEDED(
                SQLGetData(statement, column, SQL_C_FLOAT, &number, sizeof number, &indicator)))
            return false;
        cell.setRealFromFloat(number);
        break;
    }
    case SQL_C_DOUBLE: {
        SQLDOUBLE number = 0;
        if (!SQL_SUCCEEDED(
                SQLGetData(statement, column, SQL_C_DOUBLE, &number, sizeof number, &indicator)))
            return false;
        cell.setNumber(Value::kindReal, number);
        break;
    }
    case SQL_C_TYPE_DATE: {
        SQL_DATE_STRUCT date{};
        if (!SQL_SUCCEEDED(
                SQLGetData(statement, column, SQL_C_TYPE_DATE, &date, sizeof date, &indicator)))
            return false;
        cell.setDate(dateValue(date.year, date.month, date.day, 0, 0, 0));
        break;
    }
    case SQL_C_TYPE_TIME: {
        SQL_TIME_STRUCT time{};
        if (!SQL_SUCCEEDED(
                SQLGetData(statement, column, SQL_C_TYPE_TIME, &time, sizeof time, &indicator)))
            return false;
        // Seconds since midnight: 01:30:15 gives 3600 + 1800 + 15 = 5415.
        cell.setTime(time.hour * 3600.0 + time.minute * 60.0 + time.second);
        break;
    }
    case SQL_C_TYPE_TIMESTAMP: {
        SQL_TIMESTAMP_STRUCT stamp{};
        if (!SQL_SUCCEEDED(SQLGetData(statement, column, SQL_C_TYPE_TIMESTAMP, &stamp, sizeof stamp,
                                      &indicator)))
            return false;
        // The fraction counts billionths of a second, so 500000000 adds 0.5 to the seconds.
        cell.setDateTime(dateValue(stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute,
                                   stamp.second + stamp.fraction / 1e9));
        break;
    }
    default:
        return true; // binary data is not stored
    }
    // For a NULL the branches above have put a zero value into the local cell; this test keeps it
    // out of the table.
    if (indicator != SQL_NULL_DATA)
        table.setCell(tableColumn, row, cell, false);
    return true;
}

// The result set into the table: own format and contents, column names on, one column per
// result column. With FormatTable the columns take the result's types; otherwise every value
// arrives as text that the table parses by its column's type. False when a fetch failed.
bool fetchInto(SQLHSTMT statement, SQLSMALLINT columns, Table& table, Typing typing,
               const char* member, const std::string& sql) {
    // With a row index the first result column becomes the row labels: three result columns fill
    // the table columns 0 to 2, otherwise 1 to 3. This is determined before the table is prepared,
    // as the preparation needs it.
    const std::int32_t firstColumn = table.format() && table.format()->hasRowIndex() ? 0 : 1;
    SqlValues::prepareResultTable(table, columns, firstColumn);
    std::vector<SQLSMALLINT> cTypes(static_cast<std::size_t>(columns));
    // ODBC numbers columns from 1 while cTypes starts at 0, hence the c - 1 throughout.
    for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(columns); ++c) {
        SQLWCHAR name[columnNameLength] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT sqlType = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        SQLDescribeColW(statement, c, name, columnNameLength, &nameLength, &sqlType, &size, &digits,
                        &nullable);
        const std::int32_t tableColumn = firstColumn + c - 1;
        const Fetch fetch = defaultFetch(sqlType, size);
        // Asked of the column as it stands before any type is set below; in the result mode the
        // old type does not matter and is not looked up.
        const SQLSMALLINT matching =
            typing == Typing::result
                ? 0
                : matchingCType(table.format()->getColumnDataType(tableColumn));
        // A column whose type no C type matches is typed by the result after all.
        const bool typed = typing == Typing::result || (typing == Typing::converted && !matching);
        // Take an INTEGER result and a text column. Typed by the result, it is fetched as
        // SQL_C_SLONG and the column becomes an integer one. With a converting driver it is
        // fetched as SQL_C_WCHAR. When parsed, SQL_C_SLONG differs from the column's SQL_C_WCHAR,
        // so it comes as text; over an integer column both agree and the number is stored
        // directly.
        if (typed)
            cTypes[c - 1] = fetch.cType;
        else if (typing == Typing::converted)
            cTypes[c - 1] = matching;
        else
            cTypes[c - 1] = fetch.cType == matching ? fetch.cType : SQL_C_WCHAR;
        // The type is set before any row is fetched, so the values meet a column that already has
        // it. Binary results leave it as it is.
        if (typed && fetch.tableType != ldtNone)
            table.setColumnDataType(tableColumn, fetch.tableType);
        const std::string header = utf8(name);
        List::CellText record;
        record.column = tableColumn;
        // Row 0 holds the column headers; data rows start at 1.
        record.row = 0;
        record.text = header.c_str();
        table.setCellText(record, false, false);
    }
    bool fetched = true;
    for (std::int32_t row = 1;; ++row) {
        const SQLRETURN code = SQLFetch(statement);
        if (code == SQL_NO_DATA)
            break;
        // A warning still comes with a row. It goes to the statement line and the row is stored
        // like any other.
        if (code == SQL_SUCCESS_WITH_INFO) {
            fillDiagnostic(SQL_HANDLE_STMT, statement);
            writeStatementLine(member, sql, diagnostic.message);
        } else if (code != SQL_SUCCESS) {
            fetched = false;
            break;
        }
        // Columns are read in ascending order, as SQLGetData demands it of drivers without support
        // for any order. The first failure ends this loop and, through the test after it, the
        // fetching of rows.
        for (SQLUSMALLINT c = 1; fetched && c <= static_cast<SQLUSMALLINT>(columns); ++c)
            fetched = fetchCell(statement, c, cTypes[c - 1], table, firstColumn + c - 1, row);
        if (!fetched)
            break;
    }
    // One notification for the whole table. It is sent after a failed fetch as well, since the
    // rows read until then stay in the table.
    table.notifyChanged(-1, -1, List::cellWriteKinds);
    return fetched;
}

} // namespace

constinit MemberTable NwOdbc::members("NwOdbc", NwOdbcMember::rows);

// Refers to the shared record itself: the contents change with the next connect, disconnect or
// statement, so a caller who needs them longer has to copy them.
const NwOdbc::Diagnostic& NwOdbc::lastDiagnostic() {
    return diagnostic;
}

// Every object, a copy included, allocates an environment of its own; handles are not shared with
// the template. The icon is chosen just for an object that has no template and is not made in copy
// mode.
NwOdbc::NwOdbc(NwOdbc* templateObject, int mode) : DataBasePwd(templateObject, mode) {
    if (!templateObject && mode != modeCopy)
        selectIconByNameId(iconNameId);
    SQLHENV environment = SQL_NULL_HENV;
    // A failure here does not stop the construction. The methods that need an environment test for
    // it and report its absence or give an empty answer.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment)))
        return;
    // The version has to be set before the first connection handle is allocated from the
    // environment; the driver manager refuses that allocation otherwise.
    SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                  0);
    environment_ = environment;
}

// The order follows ODBC's rules: disconnect, then free the connection handle, then the
// environment it came from. The calls after disconnect also clean up when the object was not
// connected or disconnecting broke off early.
NwOdbc::~NwOdbc() {
    if (isConnected())
        disconnect();
    dropInformationTables();
    freeConnection();
    if (environment_)
        SQLFreeHandle(SQL_HANDLE_ENV, environment_);
}

const XQHRuntimeClass* NwOdbc::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwOdbc::cloneObject(int mode) {
    return new NwOdbc(this, mode);
}

// Returns whether work may go on. A success with information shows its message in the status and
// still counts as success. The handle is read from connection_, so it must not have been freed
// yet.
bool NwOdbc::checkConnection(std::int16_t code) {
    const bool failed = code == SQL_ERROR || code == SQL_INVALID_HANDLE;
    if (failed || code == SQL_SUCCESS_WITH_INFO) {
        fillDiagnostic(SQL_HANDLE_DBC, connection_);
        showStatus(diagnostic.message);
    }
    return !failed;
}

// Frees without disconnecting, so a live connection has to be closed before. The handle is set to
// null, which makes a second call harmless.
void NwOdbc::freeConnection() {
    if (connection_)
        SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    connection_ = nullptr;
}

// Brings the connection in line with the transaction flag, so it has to follow each change of the
// flag and each new connection. The value itself travels in the pointer argument; it is not an
// address.
void NwOdbc::setAutoCommit() {
    const SQLULEN on = inTransaction() ? SQL_AUTOCOMMIT_OFF : SQL_AUTOCOMMIT_ON;
    SQLSetConnectAttrW(connection_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(on), 0);
}

// Does nothing without a connection. The transaction flag and the commit mode stay as they are, so
// with auto commit off the next statement starts a new transaction.
void NwOdbc::endTransaction(bool commit) {
    if (isConnected() && connection_)
        SQLEndTran(SQL_HANDLE_DBC, connection_, commit ? SQL_COMMIT : SQL_ROLLBACK);
}

// A null request, as the menu command passes it, skips the access check, which needs a request to
// answer. Failures are told by the return value and the status, the details by the diagnostic.
bool NwOdbc::connect(MemberAccess* request) {
    if (request && Interpreter::refuseComputerAccess(*request))
        return false;
    clearDiagnostic();
    if (!environment_) {
        showStatus("ODBC: Memory Allocation Error");
        return false;
    }
    if (isConnected())
        disconnect();
    // The second test is no repetition: disconnect returns early when the driver refuses, and the
    // old connection then stays in use.
    if (isConnected())
        return false;
    freeConnection();
    SQLHDBC handle = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment_, &handle))) {
        fillDiagnostic(SQL_HANDLE_ENV, environment_);
        return false;
    }
    // Stored before the connection is made because checkConnection and freeConnection work on the
    // member, not on the local handle.
    connection_ = handle;
    std::u16string name = wide(databaseName());
    SQLRETURN code;
    // A '=' marks a complete connect text. "Orders" is taken as a data source name and connected
    // with the user name and password of this object, while "DSN=Orders;UID=x" goes to the driver
    // as it stands, as does an empty name.
    if (!databaseName().empty() && databaseName().find('=') == std::string::npos) {
        std::u16string source = padded(name);
        std::u16string user = padded(wide(userName()));
        std::u16string password = padded(wide(getPassword()));
        code = SQLConnectW(handle, odbcText(source), SQL_NTS, odbcText(user), SQL_NTS,
                           odbcText(password), SQL_NTS);
        // The wide copy, its padding included, is overwritten as soon as SQLConnectW has read it.
        std::fill(password.begin(), password.end(), u'\0');
        forgetClearPassword();
    } else {
        // No window to ask in: the driver completes the text on its own or fails.
        SQLWCHAR completed[completedTextLength] = {};
        SQLSMALLINT length = 0;
        code = SQLDriverConnectW(handle, nullptr, odbcText(name), SQL_NTS, completed,
                                 completedTextLength, &length, SQL_DRIVER_NOPROMPT);
        // Needs a branch of its own: checkConnection does not count SQL_NO_DATA as a failure and
        // would let the connect go on without a connection.
        if (code == SQL_NO_DATA) {
            freeConnection();
            return false;
        }
        if (SQL_SUCCEEDED(code) && completed[0])
            consoleWriteLine(withoutPassword(utf8(completed)).c_str(), consoleMessage);
    }
    // The message is fetched inside checkConnection, before the handle it belongs to is freed.
    if (!checkConnection(code)) {
        freeConnection();
        return false;
    }
    // Applies a transaction flag that was set while there was no connection.
    setAutoCommit();
    return DataBase::connect(nullptr);
}

// Can fail and leave the object connected, so callers that need a closed connection ask
// isConnected afterwards. The diagnostic is cleared first, which leaves a failure of this call
// readable.
void NwOdbc::disconnect() {
    clearDiagnostic();
    if (isConnected() && connection_) {
        // Open work is committed, not rolled back. It has to end before SQLDisconnect, which fails
        // while a transaction is open.
        SQLEndTran(SQL_HANDLE_DBC, connection_, SQL_COMMIT);
        if (!checkConnection(SQLDisconnect(connection_)))
            return;
        freeConnection();
    }
    // The kept tables describe the connection that has just ended and would be wrong for the next
    // one.
    dropInformationTables();
    DataBase::disconnect();
}

bool NwOdbc::handleMenuCommand(std::int32_t command) {
    // Both commands count as handled whether or not the connection comes about; a failure does not
    // pass them on to the base class.
    if (command == menuActivate) {
        connect(nullptr);
        return true;
    }
    if (command == menuDeactivate) {
        disconnect();
        return true;
    }
    return DataBasePwd::handleMenuCommand(command);
}

// Runs one statement: allocate, bind, execute, fetch, free, each step only when the one before
// succeeded. On success the result is left as the caller passed it. The table may be null when the
// statement delivers no columns.
void NwOdbc::executeSql(Value& result, const char* member, const std::string& sql,
                        const Parameters& parameters, Table* table) {
    clearDiagnostic();
    if (!connection_ || !isConnected()) {
        result.setError("The data base is not ready.");
        return;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    SQLRETURN code = SQLAllocHandle(SQL_HANDLE_STMT, connection_, &statement);
    // The one place that judges return codes; true means go on. SQL_NO_DATA passes, as an UPDATE
    // or DELETE that meets no row gives it. With errorStop a failure becomes an error result,
    // otherwise the driver's code becomes the result and is kept with its message. Either way the
    // transaction is rolled back. A message is passed in when the caller has read the diagnostic
    // already.
    auto check = [&](SQLRETURN returned, const std::string* message) {
        if (returned == SQL_SUCCESS || returned == SQL_NO_DATA)
            return true;
        // While the statement handle is still null, its allocation has failed and the record hangs
        // on the connection.
        if (!message)
            fillDiagnostic(statement ? SQL_HANDLE_STMT : SQL_HANDLE_DBC,
                           statement ? statement : connection_);
        const std::string text = message ? *message : diagnostic.message;
        if (returned == SQL_SUCCESS_WITH_INFO) {
            writeStatementLine(member, sql, text);
            return true;
        }
        if (errorStop()) {
            result.setError(("SQL Statement: '" + sql + "'    SQL Message: " + text).c_str());
        } else {
            result.setInteger(diagnostic.nativeCode);
            setErrorCode(diagnostic.nativeCode);
            setErrorMessage(text);
            writeStatementLine(member, sql, text);
        }
        endTransaction(false);
        return false;
    };
    if (!check(code, nullptr))
        return;
    // Values go as parameters, never as part of the statement text.
    std::vector<std::u16string> values;
    // The driver keeps pointers into these strings until the statement runs. Without the reserve a
    // growing vector would move them, and short texts live inside the string object itself, so
    // their pointers would dangle.
    values.reserve(parameters.size());
    std::vector<SQLLEN> indicators(parameters.size());
    bool bound = true;
    for (std::size_t i = 0; bound && i < parameters.size(); ++i) {
        // A null parameter is sent as NULL, marked by its indicator, with an empty string just to
        // fill the place. An empty but present parameter is sent as an empty text.
        values.push_back(parameters[i] ? wide(*parameters[i]) : std::u16string());
        indicators[i] = parameters[i] ? SQL_NTS : SQL_NULL_DATA;
        // The size in characters is at least 1, since a size of 0 can be refused for a
        // variable-length type. The buffer length counts bytes with the closing zero: "abc" gives
        // 3 and 8.
        const SQLULEN size = std::max<SQLULEN>(values[i].size(), 1);
        bound =
            check(SQLBindParameter(statement, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                                   SQL_C_WCHAR, SQL_WVARCHAR, size, 0, odbcText(values[i]),
                                   static_cast<SQLLEN>((values[i].size() + 1) * 2), &indicators[i]),
                  nullptr);
    }
    std::u16string text = wide(sql);
    // The bound buffers are read during this call, so values and indicators have to exist up to
    // here.
    if (bound && check(SQLExecDirectW(statement, odbcText(text), SQL_NTS), nullptr)) {
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement, &columns);
        // Statements such as INSERT have no result columns and need no table; a zero count skips
        // both branches.
        if (columns > 0 && !table) {
            result.setError(
                ("A table is necessary for the data in " + std::string(member) + ".").c_str());
        } else if (columns > 0 &&
                   !fetchInto(statement, columns, *table, typingOf(*this), member, sql)) {
            fillDiagnostic(SQL_HANDLE_STMT, statement);
            const std::string message = diagnostic.message;
            // Sends the failed fetch through the same handling as other errors, result, error code
            // and rollback included, with the message read just before.
            check(SQL_ERROR, &message);
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
}

// Needs an existing connection. Null when the driver does not deliver the type list; otherwise the
// caller owns the table.
std::unique_ptr<Table> NwOdbc::dataTypesTable() {
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    table->setName("Info Data Types");
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection_, &statement)))
        return nullptr;
    SQLSMALLINT columns = 0;
    bool fetched = SQL_SUCCEEDED(SQLGetTypeInfoW(statement, SQL_ALL_TYPES)) &&
                   SQL_SUCCEEDED(SQLNumResultCols(statement, &columns)) && columns >= 2 &&
                   fetchInto(statement, columns, *table, Typing::result, "Info", "");
    if (!fetched) {
        fillDiagnostic(SQL_HANDLE_STMT, statement);
        writeStatementLine("Info", "", diagnostic.message);
    }
    // Freed on both paths, and after the diagnostic has been read from it.
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    if (!fetched)
        return nullptr;
    // The type numbers of column 2 become their names.
    const std::int32_t rows = table->lastUsedRow();
    // The numbers are taken out of the table before the column turns into a text column. Then 12
    // is written back as "VARCHAR(n)" and an unlisted number as "Undefined". An entry stays empty
    // where the cell held no integer, and that cell is cleared.
    std::vector<std::optional<std::int32_t>> numbers(static_cast<std::size_t>(rows));
    Value cell;
    for (std::int32_t row = 1; row <= rows; ++row) {
        table->getCell(2, row, cell);
        if (cell.getKind() == Value::kindInteger)
            numbers[row - 1] = cell.getInteger();
    }
    table->setColumnDataType(2, ldtString);
    for (std::int32_t row = 1; row <= rows; ++row) {
        if (numbers[row - 1]) {
            cell.setString(typeNameOf(*numbers[row - 1]));
            table->setCell(2, row, cell, false);
        } else {
            table->clearCell(2, row, false);
        }
    }
    table->setEditMode(List::readOnlyEditMode);
    return table;
}

// Builds a new table at each call and hands it to the caller; null without a connection handle.
std::unique_ptr<Table> NwOdbc::buildInformationTable(Information kind) {
    if (!connection_)
        return nullptr;
    switch (kind) {
    case Information::driver:
        return infoTable(connection_, "Info Driver", driverRows);
    case Information::dataSource:
        return infoTable(connection_, "Info Data Source", dataSourceRows);
    case Information::dataTypes:
        break;
    }
    return dataTypesTable();
}

// Builds a table at its first use and keeps it until dropInformationTables; the object stays its
// owner and callers must not release it. After a failed build the slot is still null, so the next
// call tries again.
Table* NwOdbc::informationTable(Information kind) {
    Table*& kept = information_[static_cast<int>(kind)];
    if (!kept && isConnected())
        kept = buildInformationTable(kind).release();
    return kept;
}

void NwOdbc::dropInformationTables() {
    for (Table*& table : information_)
        if (Table* kept = std::exchange(table, nullptr))
            kept->releaseFrom(nullptr);
}

// Asks the driver manager alone, so it works without a connection. An object without an
// environment gives an empty list.
std::vector<std::string> NwOdbc::dataSourceNames() const {
    std::vector<std::string> names;
    if (!environment_)
        return names;
    SQLWCHAR name[513] = {};
    SQLWCHAR description[513] = {};
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    // The first call starts the enumeration, the later ones continue it; the loop ends at the
    // first answer that is no success, normally SQL_NO_DATA after the last source.
    for (SQLUSMALLINT direction = SQL_FETCH_FIRST;
         SQL_SUCCEEDED(SQLDataSourcesW(environment_, direction, name, 513, &nameLength, description,
                                       513, &descriptionLength));
         direction = SQL_FETCH_NEXT)
        names.push_back(utf8(name));
    return names;
}

// The script's way to connect by a complete text given as argument. It follows the steps of
// connect, but puts failures into the result as errors and, on success, returns the text as the
// driver completed it.
void NwOdbc::driverConnect(MemberAccess& request) {
    Value& result = *request.result;
    if (Interpreter::refuseComputerAccess(request))
        return;
    clearDiagnostic();
    if (!environment_) {
        result.setError("ODBC not initialized");
        return;
    }
    if (isConnected())
        disconnect();
    if (isConnected()) {
        result.setError("ODBC not disconnected");
        return;
    }
    freeConnection();
    SQLHDBC handle = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment_, &handle))) {
        fillDiagnostic(SQL_HANDLE_ENV, environment_);
        result.setError(diagnostic.message.c_str());
        return;
    }
    connection_ = handle;
    const char* given = request.arguments[0]->getString();
    std::u16string text = wide(given ? given : "");
    SQLWCHAR completed[2048] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN code = SQLDriverConnectW(handle, nullptr, odbcText(text), SQL_NTS, completed,
                                             2048, &length, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(code)) {
        // The record must be read before the handle is freed, and the result is set from the copy
        // kept in the diagnostic.
        fillDiagnostic(SQL_HANDLE_DBC, handle);
        freeConnection();
        result.setError(diagnostic.message.c_str());
        return;
    }
    setAutoCommit();
    DataBase::connect(nullptr);
    result.setString(utf8(completed).c_str());
}

std::unique_ptr<MemberList> NwOdbc::memberTable() {
    return members.collectVisibleMembers(DataBase::memberTable());
}

int NwOdbc::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return DataBase::memberKind(name); });
}

bool NwOdbc::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return DataBase::canAddUserAttribute(name); });
}

// Names of this class are answered by accessOdbcMember under their id; others go on to DataBase.
bool NwOdbc::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOdbcMember(id, request); },
        [&] { return DataBase::accessMember(request); });
}

// Returns whether the id was handled, not whether the action succeeded: a failure shows in the
// result, and the case still returns true.
bool NwOdbc::accessOdbcMember(std::int32_t id, MemberAccess& request) {
    Value& result = *request.result;
    switch (id) {
    case NwOdbcMember::login:
        return loginFromMethod(request);
    case NwOdbcMember::transaction:
        if (request.mode != MemberAccess::assignment) {
            result.setBoolean(inTransaction());
            return true;
        }
        // Switching the transaction off commits the open work while the connection is still in
        // manual mode. The flag changes next and the commit mode last, as setAutoCommit goes by
        // the flag. Without a connection just the flag is kept, and connect applies it later.
        if (!request.assigned->getBoolean())
            endTransaction(true);
        setFlag(transactionFlag, request.assigned->getBoolean());
        if (isConnected() && connection_)
            setAutoCommit();
        return true;
    case NwOdbcMember::beginTrans: {
        SQLUSMALLINT capable = 0;
        // Connects first when necessary. A driver that answers 0 has no transactions, so the flag
        // is cleared and auto commit stays on; any other answer starts the transaction.
        if (isConnected() || connect(&request)) {
            SQLGetInfoW(connection_, SQL_TXN_CAPABLE, &capable, sizeof capable, nullptr);
            setFlag(transactionFlag, capable != 0);
            setAutoCommit();
        }
        // An error that connect put into the request's result is kept; otherwise the script gets
        // the driver's capability number, 0 when connecting failed.
        if (result.getKind() != Value::kindError)
            result.setInteger(capable);
        return true;
    }
    case NwOdbcMember::commitTrans:
    case NwOdbcMember::rollbackTrans:
        endTransaction(id == NwOdbcMember::commitTrans);
        return true;
    case NwOdbcMember::driverConnect:
        driverConnect(request);
        return true;
    case NwOdbcMember::sqlError:
        // The arguments are passed by reference and overwritten with the shared record, so a
        // script has to ask before the next connect, disconnect or statement replaces it.
        request.arguments[0]->writeStringResult(diagnostic.state.c_str());
        request.arguments[1]->writeRealResult(diagnostic.nativeCode);
        request.arguments[2]->writeStringResult(diagnostic.message.c_str());
        return true;
    case NwOdbcMember::infoDataTypes:
    case NwOdbcMember::infoDriver:
    case NwOdbcMember::infoDataSource: {
        if (!connection_) {
            result.setError("ODBC not initialized");
            return true;
        }
        // Builds a fresh table for the script, whose result takes it over; the tables kept by
        // informationTable are not touched. When building fails the result stays as it was.
        std::unique_ptr<Table> table =
            buildInformationTable(id == NwOdbcMember::infoDriver       ? Information::driver
                                  : id == NwOdbcMember::infoDataSource ? Information::dataSource
                                                                       : Information::dataTypes);
        if (table)
            result.setOwnedObject(Value::kindList, table.release(), true);
        return true;
    }
    default:
        return false;
    }
}

// Adds no data of its own to the block: what the base class writes is all that is saved, and
// handles and kept tables are not. A failure of the base class returns before the block is ended.
bool NwOdbc::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("nw_odbc");
    if (!DataBasePwd::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

// Each keyword is offered to the password reader first and goes to NwIcon when that one does not
// take it. The loop ends when the reader has no further keyword.
int NwOdbc::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (!readPasswordKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    }
    return 0;
}
