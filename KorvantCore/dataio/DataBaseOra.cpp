/*
 * Logs objects in to a connection entry of an Oracle client, runs SQL text there through prepare,
 * open, describe, fetch and close, and fills a result table from a query. The client's holder
 * table ties an entry to one object: openConnection claims an entry, executeSql looks it up with
 * entryOf, and closeConnection gives it back after a commit. Calls on the client leave their
 * outcome in its shared status, so the code is read before the next call replaces it. Parameter
 * values become literals in the text before it is prepared. The last part serves the script
 * members and the saved block.
 */
#include "KorvantCore/dataio/DataBaseOra.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/dataio/OracleClient.h"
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
#include "KorvantCore/util/MessageBox.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

XQHRuntimeClass DataBaseOra::myXQHRuntimeClass = {&DataBasePwd::myXQHRuntimeClass, 0, 0,
                                                  "DataBaseOra", sizeof(DataBaseOra)};

namespace {

using Value = TransientObject;

namespace DataBaseOraMember {
// The id links a row of the member table to the code behind it: members.accessMember hands it to
// accessOracleMember, which picks the action by it.
enum Id : std::int32_t {
    login = 1,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(login, "login", both, dtBoolean).args({dtString, dtString, dtString}, 3).help("Database:string, UserName:string, Password:string"),
    endOfRows(DataBaseOra::members),
};
// clang-format on
} // namespace DataBaseOraMember

// Oracle's internal type codes of select-list items.
constexpr std::uint16_t oracleVarchar2 = 1;
constexpr std::uint16_t oracleNumber = 2;
constexpr std::uint16_t oracleLong = 8;
constexpr std::uint16_t oracleRowid = 11;
constexpr std::uint16_t oracleDate = 12;
constexpr std::uint16_t oracleChar = 96;
constexpr std::uint16_t oracleTimestampTz = 188;

constexpr std::size_t indicatorBytes = 8;
// This caps the characters taken from a described column name, and is also the index in the name
// buffer where executeSql puts a terminator before the describe.
constexpr std::size_t longestColumnName = 31;

// Whether the text is a query: after leading blanks, tabs and line feeds, "SELECT" or
// "select".
bool isQuery(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t\n");
    if (start == std::string::npos)
        return false;
    // At a start found by the search above, substr cannot throw, and a text with fewer than six
    // characters left just gives a shorter head that matches neither word.
    const std::string_view head = std::string_view(text).substr(start, 6);
    return head == "SELECT" || head == "select";
}

// A value goes into the statement as a quoted literal, its quotes doubled, so that no value
// can end the literal early; a missing value is NULL.
std::string literal(const std::optional<std::string>& value) {
    // A missing value differs from an empty one: none gives the bare word NULL, an empty text
    // gives ''.
    if (!value)
        return "NULL";
    std::string out = "'";
    for (char c : *value) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

// The statement with its parameter markers, outside quoted strings and names, replaced by
// the literals of their values in order.
std::string withValues(const std::string& sql, const DataBase::Parameters& parameters) {
    if (parameters.empty())
        return sql;
    std::string out;
    char quote = 0;
    std::size_t next = 0;
    // A doubled quote inside a string closes and reopens it, so the state is right again after the
    // pair. With the value O'Neil, "a = ? AND b = '?'" becomes "a = 'O''Neil' AND b = '?'": the
    // second mark is inside quotes and stays. A marker beyond the last value stays as it is too.
    for (char c : sql) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?' && next < parameters.size()) {
            out += literal(parameters[next++]);
            continue;
        }
        out += c;
    }
    return out;
}

// The table column type and the fetched type of a select-list item; the buffer length is
// adjusted in place.
struct Mapping {
    // The type code the client is asked to convert to; fetchInto stores it in the descriptor, and
    // cellValue later decodes the buffer by it.
    std::int16_t fetched;
    std::uint8_t columnType;
    // For a floating-point column: the sample text that sets its width and decimals.
    std::string sample;
};

// The length comes in as the described one and goes out as the size of the fetch buffer, so the
// type and the length must be changed together.
Mapping mapColumn(const OracleClient& client, std::uint16_t type, std::int32_t& length) {
    switch (type) {
    case oracleVarchar2:
    case oracleChar:
        // The extra byte is for the terminator of the fetched text: a column of 20 characters asks
        // for 21.
        ++length;
        return {OracleRuntime::typeText, ldtString, {}};
    case oracleNumber: {
        std::int32_t precision = 0;
        std::int32_t scale = 0;
        // For a number the length holds precision and scale packed together, so it has to be taken
        // apart before a branch below overwrites it with a buffer size.
        client.precisionAndScale(static_cast<std::uint32_t>(length), precision, scale);
        // Nine digits reach at most 999999999, which a 32-bit integer holds; ten digits could
        // exceed its 2147483647.
        if (precision >= 1 && precision <= 9 && scale <= 0) {
            length = sizeof(std::int32_t);
            return {OracleRuntime::typeInteger, ldtInteger, {}};
        }
        // Up to 14 digits stay within the 15 decimal digits a double keeps. Precision 8 and scale
        // 2 give the sample "-9.2": one more than the precision, then the decimals.
        if (precision >= 1 && precision <= 14) {
            length = sizeof(double);
            std::string sample = "-" + std::to_string(precision + 1) + ".";
            if (scale >= 0)
                sample += std::to_string(scale);
            return {OracleRuntime::typeFloat, ldtReal, sample};
        }
        // A number of unstated precision (0) or of more than 14 digits is fetched as text, so that
        // a double does not round its digits.
        length = 42;
        return {OracleRuntime::typeText, ldtString, {}};
    }
    case oracleLong:
        length = 100000;
        return {OracleRuntime::typeText, ldtString, {}};
    case oracleRowid:
        // The 18 characters of a row id and the terminator the client writes after them.
        length = 19;
        return {OracleRuntime::typeText, ldtString, {}};
    case oracleDate:
    case oracleTimestampTz:
        length = 32;
        return {OracleRuntime::typeText, ldtString, {}};
    default:
        return {OracleRuntime::typeText, ldtString, {}};
    }
}

// The cell value of a fetched buffer; false for a type that gives none.
bool cellValue(const char* buffer, std::int16_t fetched, Value& value) {
    switch (fetched) {
    case OracleRuntime::typeInteger: {
        std::int32_t number = 0;
        // The buffer is plain character memory, so the number is copied out rather than read
        // through a cast pointer.
        std::memcpy(&number, buffer, sizeof number);
        value.setInteger(number);
        return true;
    }
    case OracleRuntime::typeFloat: {
        double number = 0;
        std::memcpy(&number, buffer, sizeof number);
        value.setNumber(Value::kindReal, number);
        return true;
    }
    case OracleRuntime::typeText: {
        // The view ends at the first zero byte, which is why fetchInto puts one behind the
        // buffer's full length.
        std::string_view text = buffer;
        const std::size_t first = text.find_first_not_of(' ');
        // Blanks go from both ends: "  AB " gives "AB", and a text of blanks alone gives an empty
        // string, not a missing cell. The trimming comes before the conversion from the ANSI code
        // page to UTF-8.
        text = first == std::string_view::npos ? std::string_view() : text.substr(first);
        const std::size_t last = text.find_last_not_of(' ');
        const std::string ansi(text.substr(0, last == std::string_view::npos ? 0 : last + 1));
        value.setString(BaseDLL::ConvertAnsiToUtf8(ansi.c_str()));
        return true;
    }
    default:
        return false;
    }
}

// Copies the text into a varying-length text of the capacity; false when it does not fit.
template <std::size_t Capacity>
bool fill(OracleRuntime::VarChar<Capacity>& variable, std::string_view text) {
    if (text.size() > Capacity)
        return false;
    variable.len = static_cast<std::uint16_t>(text.size());
    std::memcpy(variable.arr, text.data(), text.size());
    return true;
}

bool isIdentifierStart(char c) {
    // The cast matters because isalpha is undefined for a negative char, which bytes above 127 can
    // be.
    return std::isalpha(static_cast<unsigned char>(c));
}

bool isIdentifierPart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
}

// A name Oracle takes unquoted: identifiers, joined by dots.
bool isPlainName(std::string_view name) {
    // True where a new identifier must begin: at the front and after a dot. "SCOTT.EMP" passes,
    // while "A..B" and "1A" fail because a dot or a digit stands where a letter is needed.
    bool start = true;
    for (char c : name) {
        if (start) {
            if (!isIdentifierStart(c))
                return false;
            start = false;
        } else if (c == '.') {
            start = true;
        } else if (!isIdentifierPart(c)) {
            return false;
        }
    }
    // Still waiting for a start means that the name was empty or ended in a dot, so neither counts
    // as plain.
    return !start;
}

} // namespace

constinit MemberTable DataBaseOra::members("DataBaseOra", DataBaseOraMember::rows);

// The predefined icon is chosen just for a new object; one made from a template or in copy mode
// skips the choice.
DataBaseOra::DataBaseOra(DataBaseOra* templateObject, int mode)
    : DataBasePwd(templateObject, mode) {
    if (!templateObject && mode != modeCopy)
        selectIconByNameId(iconNameId);
}

const XQHRuntimeClass* DataBaseOra::getClass() const {
    return &myXQHRuntimeClass;
}

// Quoting doubles inner quotes so that they do not end the name: MY "TAB becomes "MY ""TAB". An
// empty name is not plain and comes out as a pair of quotes.
std::string DataBaseOra::sqlName(const std::string& name) const {
    if (isPlainName(name))
        return name;
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

// The access check comes before the client library is loaded or an existing login is touched, so a
// refusal leaves the present connection as it was.
bool DataBaseOra::connect(MemberAccess* request) {
    if (request && Interpreter::refuseComputerAccess(*request))
        return false;
    if (!client().load())
        return false;
    // A second login first gives up the old entry. If that logout fails, disconnect returns before
    // the base body runs, the object still counts as connected, and no new login is tried.
    disconnect();
    if (isConnected())
        return false;
    connectionIndex_ = openConnection();
    if (connectionIndex_ == OracleClient::noEntry) {
        showClientMessage();
        return false;
    }
    // The access check has already been made above, so the base gets no request and does not
    // repeat it.
    return DataBase::connect(nullptr);
}

// An object that holds no entry counts as closed, so calling this without a connection is allowed.
// After a failed logout both the index and the connected state stay, matching the entry that is
// still held.
void DataBaseOra::disconnect() {
    if (!closeConnection()) {
        showClientMessage();
        return;
    }
    connectionIndex_ = OracleClient::noEntry;
    DataBase::disconnect();
}

// The limits are inclusive and the same ones fill applies in openConnection: a password of 32
// bytes fits, one of 33 does not.
bool DataBaseOra::fitsConnect(const std::string& user, const std::string& password,
                              const std::string& database) {
    return user.size() <= credentialCapacity && password.size() <= credentialCapacity &&
           database.size() <= databaseCapacity;
}

void DataBaseOra::showCredentialsTooLong() const {
    showMessageUtf8(("The user name and the password may have at most 32 characters and the "
                     "database at most 64: '" +
                     std::string(getName()) + "' cannot log in.")
                        .c_str(),
                    buttonsOk, iconError);
}

void DataBaseOra::showClientMessage() {
    const OracleClient& c = client();
    // The status is that of the client's latest call, so this has to run before another statement
    // is executed.
    showStatus(c.status().sqlcode < 0 ? c.shortMessage() : std::string());
}

std::int32_t DataBaseOra::openConnection() {
    OracleClient& c = client();
    // An object has at most one entry; asking again returns the held one without a new login.
    if (const std::int32_t held = c.entryOf(this); held != OracleClient::noEntry)
        return held;
    std::int32_t entry = OracleClient::noEntry;
    // Entry 0 is kept for a login without a database name, so one object at a time can have it. A
    // named database takes the lowest free entry from 1 up; with 1 and 2 held, it gets 3. A full
    // table gives noEntry.
    if (databaseName().empty()) {
        if (c.holder(0))
            return OracleClient::noEntry;
        entry = 0;
    } else {
        for (std::int32_t e = 1;
             e < OracleRuntime::connectionEntries && entry == OracleClient::noEntry; ++e)
            if (!c.holder(e))
                entry = e;
        if (entry == OracleClient::noEntry)
            return OracleClient::noEntry;
    }
    OracleRuntime::VarChar<credentialCapacity> user{};
    OracleRuntime::VarChar<credentialCapacity> password{};
    OracleRuntime::VarChar<databaseCapacity> database{};
    const bool fits =
        fill(user, userName()) && fill(password, getPassword()) && fill(database, databaseName());
    // The texts have been copied into the local variables by now, so the clear password can be
    // dropped before the outcome of the login is known.
    forgetClearPassword();
    if (!fits) {
        std::memset(&password, 0, sizeof password);
        showCredentialsTooLong();
        return OracleClient::noEntry;
    }
    c.writeConsoleLine("login", entry);
    if (entry == 0)
        c.execute(OracleRuntime::connect, entry,
                  {{&user, sizeof user}, {&password, sizeof password}});
    else
        c.execute(
            OracleRuntime::connect, entry,
            {{&user, sizeof user}, {&password, sizeof password}, {&database, sizeof database}});
    // The CONNECT reads this variable, so it is cleared after the call; the path for texts that
    // are too long clears it separately.
    std::memset(&password, 0, sizeof password);
    if (c.status().sqlcode < 0)
        return OracleClient::noEntry;
    // The entry is claimed after the client has accepted the login, so a failed attempt leaves it
    // free for others.
    c.setHolder(entry, this);
    return entry;
}

bool DataBaseOra::closeConnection() {
    OracleClient& c = client();
    const std::int32_t entry = c.entryOf(this);
    if (entry == OracleClient::noEntry)
        return true;
    c.writeConsoleLine("logout", entry);
    // Logging out commits: changes still open in the connection's transaction become permanent
    // here.
    c.execute(OracleRuntime::commitRelease, entry);
    if (c.status().sqlcode < 0)
        return false;
    c.setHolder(entry, nullptr);
    return true;
}

void DataBaseOra::releaseConnection() {
    if (closeConnection())
        return;
    OracleClient& c = client();
    // closeConnection fails only while an entry is held, so entryOf finds a valid one here.
    c.setHolder(c.entryOf(this), nullptr);
}

// With error stop on, the result becomes an error value that carries the statement and the
// message. With it off, the result is the client's negative code and the same line is written out,
// so the calling method can go on and test the code.
void DataBaseOra::reportSqlError(Value& result, const char* member, const std::string& sql) {
    OracleClient& c = client();
    std::string message = c.longMessage();
    if (c.parsing())
        message += " Parse error at character offset " +
                   std::to_string(c.status().sqlerrd[OracleRuntime::parseOffsetCounter]) +
                   " in SQL statement.";
    // Message, parse offset and code are all taken before the rollback below, which sets the
    // status anew.
    const std::int32_t code = c.status().sqlcode;
    if (errorStop()) {
        result.setError(SqlValues::statementLine(member, sql, message).c_str());
    } else {
        result.setInteger(code);
        SqlValues::writeStatementLine(member, sql, message);
    }
    const std::int32_t entry = c.entryOf(this);
    // The rollback undoes the uncommitted work of the whole connection, including that of earlier
    // statements that succeeded.
    if (entry != OracleClient::noEntry)
        c.execute(OracleRuntime::rollback, entry);
}

// Value buffers exist for the N columns in use, whereas indicators were allocated for all entries,
// hence the two loop limits. Both go before the descriptor, whose arrays hold their pointers.
void DataBaseOra::freeSelectDescriptor(OracleRuntime::Sqlda* select) const {
    for (std::int32_t j = 0; j < select->N; ++j)
        std::free(select->V[j]);
    for (std::int32_t j = 0; j < OracleClient::descriptorEntries; ++j)
        std::free(select->I[j]);
    client().freeDescriptor(select);
}

bool DataBaseOra::fetchInto(Table& table, OracleRuntime::Sqlda& select, std::int32_t entry) {
    OracleClient& c = client();
    const std::int32_t columns = select.N;
    // A format with a row index shifts the result left by one: the first query column goes to
    // table column 0 instead of 1.
    const std::int32_t firstColumn = table.format() && table.format()->hasRowIndex() ? 0 : 1;
    SqlValues::prepareResultTable(table, columns, firstColumn);
    for (std::int32_t j = 0; j < columns; ++j) {
        // The described type also carries a flag for columns that may be NULL; with it left in,
        // the code would match no case in mapColumn.
        const std::uint16_t type = c.withoutNullBit(static_cast<std::uint16_t>(select.T[j]));
        const Mapping mapping = mapColumn(c, type, select.L[j]);
        select.T[j] = mapping.fetched;
        // mapColumn has just changed the length, so the buffer is resized to it before the first
        // fetch, with one more byte for the closing zero.
        select.V[j] = static_cast<char*>(std::realloc(select.V[j], select.L[j] + 1));
        select.V[j][select.L[j]] = 0;
        const std::int32_t column = firstColumn + j;
        table.setColumnDataType(column, mapping.columnType);
        if (!mapping.sample.empty())
            table.setColumnFormatString(column, mapping.sample.c_str());
        // The described length is held between 0 and 31 before the name is copied. Trailing blanks
        // then go; for a name of blanks alone the search gives npos, and npos + 1 is 0, so the
        // whole text is erased.
        std::string name(select.S[j], std::min<std::size_t>(std::max<std::int16_t>(select.C[j], 0),
                                                            longestColumnName));
        name.erase(name.find_last_not_of(' ') + 1);
        List::CellText header;
        header.column = column;
        header.row = 0;
        header.text = name.c_str();
        table.setCellText(header, false, false);
    }
    Value value;
    bool fetched = true;
    // Row 0 holds the column names, so data starts at row 1.
    for (std::int32_t row = 1;; ++row) {
        c.execute(OracleRuntime::fetch, entry, {{&select, 0}});
        const std::int32_t code = c.status().sqlcode;
        if (code == OracleRuntime::noMoreRows)
            break;
        if (code < 0) {
            fetched = false;
            break;
        }
        for (std::int32_t j = 0; j < columns; ++j) {
            // An indicator of -1 marks NULL. Such a cell is not written, because the buffer may
            // still hold the value of the row before.
            if (*select.I[j] == -1 || !cellValue(select.V[j], select.T[j], value))
                continue;
            table.setCell(firstColumn + j, row, value, false);
        }
        value.releaseValue();
    }
    // One notice covers the whole result. It is sent after a failed fetch as well, since rows read
    // before the failure are already in the table.
    table.notifyChanged(-1, -1, List::cellWriteKinds);
    return fetched;
}

void DataBaseOra::executeSql(Value& result, const char* member, const std::string& sql,
                             const Parameters& parameters, Table* table) {
    OracleClient& c = client();
    // The values go in before the conversion, so the length check below counts the bytes that are
    // really sent, literals included.
    const std::string text = BaseDLL::ConvertUtf8ToAnsi(withValues(sql, parameters).c_str());
    if (text.size() >= statementLimit) {
        std::printf("%s\n", c.generation().tooLongText);
        std::fflush(stdout);
        return;
    }
    const bool query = isQuery(text);
    const std::int32_t entry = c.entryOf(this);
    if (entry == OracleClient::noEntry) {
        // Without a connection nothing reaches the client.
        if (!query)
            result.setInteger(0);
        else if (!table)
            result.setError(
                ("A table is necessary for the data in " + std::string(member) + ".").c_str());
        else
            result.setError("The data base is not ready.");
        return;
    }
    std::vector<unsigned char> statement(sizeof(std::uint16_t) + statementLimit);
    // The client takes the statement as a two-byte length followed by the text. The limit above
    // leaves at most 32766 bytes, which fits this type and the buffer.
    const auto length = static_cast<std::uint16_t>(text.size());
    std::memcpy(statement.data(), &length, sizeof length);
    std::memcpy(statement.data() + sizeof length, text.data(), text.size());
    const OracleClient::Host statementHost = {
        statement.data(),
        static_cast<std::uint32_t>(sizeof length + c.generation().statementCapacity)};

    // While this is set, reportSqlError adds the parse offset to the message. It is cleared after
    // a successful prepare, so later failures are reported without an offset.
    c.setParsing(true);
    c.execute(OracleRuntime::prepare, entry, {statementHost});
    if (c.status().sqlcode < 0)
        return reportSqlError(result, member, sql);
    c.setParsing(false);

    OracleRuntime::Sqlda* bind = c.allocateDescriptor();
    if (!bind) {
        result.setError("The Oracle client has no memory for a descriptor.");
        return;
    }
    // No bind variables are passed, because withValues has already put the values into the text.
    bind->F = 0;
    // For a statement other than a query this is the step that carries it out; what follows for it
    // is just the close.
    c.execute(OracleRuntime::open, entry, {{bind, 0}});
    c.freeDescriptor(bind);
    if (c.status().sqlcode < 0)
        return reportSqlError(result, member, sql);
    // The test waits until the statement has been prepared and opened, so a faulty query reports
    // the client's own error rather than the lack of a table. The rollback then ends what the open
    // began.
    if (query && !table) {
        c.execute(OracleRuntime::rollback, entry);
        if (c.status().sqlcode < 0)
            return reportSqlError(result, member, sql);
        result.setError(
            ("A table is necessary for the data in " + std::string(member) + ".").c_str());
        return;
    }
    if (query) {
        OracleRuntime::Sqlda* select = c.allocateDescriptor();
        if (!select) {
            c.execute(OracleRuntime::close, entry);
            result.setError("The Oracle client has no memory for a descriptor.");
            return;
        }
        // N offers the describe all the entries there are; a negative F afterwards means that the
        // query has more columns than that.
        select->N = OracleClient::descriptorEntries;
        for (std::int32_t j = 0; j < OracleClient::descriptorEntries; ++j) {
            select->I[j] = static_cast<std::int16_t*>(std::calloc(1, indicatorBytes));
            select->S[j][longestColumnName] = 0;
        }
        c.execute(OracleRuntime::describe, entry, {{select, 0}});
        if (c.status().sqlcode < 0 || select->F < 0) {
            // No value buffers have been set up yet, so N is put to 0 and freeSelectDescriptor
            // frees the indicators and the descriptor alone.
            select->N = 0;
            freeSelectDescriptor(select);
            if (c.status().sqlcode < 0)
                return reportSqlError(result, member, sql);
            result.setError(
                ("A query may have at most 100 columns: " + std::string(member) + ".").c_str());
            return;
        }
        // From here on N is the real column count, which the fetch and the freeing of the value
        // buffers both go by.
        select->N = select->F;
        const bool fetched = fetchInto(*table, *select, entry);
        // The descriptor is freed before the outcome is looked at, so a failed fetch does not leak
        // it.
        freeSelectDescriptor(select);
        if (!fetched)
            return reportSqlError(result, member, sql);
    }
    c.execute(OracleRuntime::close, entry);
    if (c.status().sqlcode < 0)
        return reportSqlError(result, member, sql);
    // Zero means success. Nothing is committed here, so changes stay open until a commit, and a
    // later failing statement on this connection rolls them back.
    result.setInteger(0);
}

std::unique_ptr<MemberList> DataBaseOra::memberTable() {
    // The chain continues at DataBase, past DataBasePwd. The three methods that follow do the
    // same, and all four must agree, or a member could be listed but not reached.
    return members.collectVisibleMembers(DataBase::memberTable());
}

int DataBaseOra::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return DataBase::memberKind(name); });
}

bool DataBaseOra::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return DataBase::canAddUserAttribute(name); });
}

bool DataBaseOra::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOracleMember(id, request); },
        [&] { return DataBase::accessMember(request); });
}

bool DataBaseOra::accessOracleMember(std::int32_t id, MemberAccess& request) {
    // An id other than login gives false without touching the request.
    return id == DataBaseOraMember::login && loginFromMethod(request);
}

bool DataBaseOra::writeTo(ObjFileWriter& writer) {
    // The subclass supplies the keyword, so the same body can save the objects of different client
    // generations under different names.
    writer.beginBlock(blockKeyword());
    if (!DataBasePwd::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int DataBaseOra::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        // The password settings get the first try at a keyword; one they do not take goes to
        // NwIcon. The loop ends when the reader has no further keyword in the block.
        if (!readPasswordKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    }
    return 0;
}
