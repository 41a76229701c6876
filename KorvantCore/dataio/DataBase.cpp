#include "KorvantCore/dataio/DataBase.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/dataio/DatabaseHiddenNames.h"
#include "KorvantCore/dataio/SqlValues.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

XQHRuntimeClass DataBase::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "DataBase",
                                               sizeof(DataBase)};

namespace {

using Value = TransientObject;

namespace DataBaseMember {
enum Id : std::int32_t {
    sql = 1,
    readTable = 2,
    deleteRows = 3,
    insertTable = 4,
    updateTable = 5,
    logout = 6,
    errorStop = 7,
    errorCode = 8,
    errorMessage = 9,
    database = 10,
    formatTable = 11,
    convertingDriver = 12,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(sql, "sql", both, dtInteger).method().args({dtRepeat, dtAny}, openArgumentCount, 1).help("[Result:table,] SQL-String:string [, SQL-Parameter:any, ...]"),
    member(readTable, "readTable", english, dtInteger).method().args({dtAny, dtString}, 2).help("Result:table, SQLTable:string"),
    member(readTable, "leseTabelle", german, dtInteger).method().args({dtAny, dtString}, 2).help("Ergebnis:table, SQLTabelle:string"),
    member(deleteRows, "deleteRows", english, dtInteger).method().args({dtString}, 1).help("SQLTable:string"),
    member(deleteRows, "löscheZeilen", german, dtInteger).method().args({dtString}, 1).help("SQLTabelle:string"),
    member(insertTable, "insertTable", english, dtInteger).method().args({dtAny, dtString}, 2).help("SourceData:table, SQLTable:string"),
    member(insertTable, "schreibeTabelle", german, dtInteger).method().args({dtAny, dtString}, 2).help("DatenQuelle:table, SQLTabelle:string"),
    member(updateTable, "updateTable", english, dtInteger).method().args({dtAny, dtString, dtInteger}, 3).help("SourceData:table, SQLTable:string, RowNumber:integer"),
    member(updateTable, "erneuereTabelle", german, dtInteger).method().args({dtAny, dtString, dtInteger}, 3).help("DatenQuelle:table, SQLTabelle:string, SpaltenNummer:integer"),
    member(logout, "logout", both, dtVoid).method(),
    member(errorStop, "ErrorStop", english, dtBoolean).writable(),
    member(errorStop, "FehlerHalt", german, dtBoolean).writable(),
    member(errorCode, "ErrorCode", english, dtInteger).writable(),
    member(errorCode, "FehlerCode", german, dtInteger).writable(),
    member(errorMessage, "ErrorMessage", english, dtString).writable(),
    member(errorMessage, "Fehlermeldung", german, dtString).writable(),
    member(database, "Database", english, dtString).writable(),
    member(database, "Datenbank", german, dtString).writable(),
    member(database, "Datenbasis", outdated, dtString).writable().help("Datenbank"),
    member(formatTable, "FormatTable", english, dtBoolean).writable(),
    member(formatTable, "TabellenFormatierung", german, dtBoolean).writable(),
    member(convertingDriver, "ConvertingDataDriver", english, dtBoolean).writable(),
    member(convertingDriver, "DatenkonvertierungTreiber", german, dtBoolean).writable(),
    endOfRows(DataBase::members),
};
// clang-format on
} // namespace DataBaseMember

namespace DataBaseKeyword {
enum Id : std::int32_t {
    database = 1,
    errorStop,
    transaction,
    formatTable,
    convertingDriver,
};

constinit const KeywordRow rows[] = {
    {database, "database"},
    {errorStop, "errorStop"},
    {transaction, "transaction"},
    {formatTable, "formatTable"},
    {convertingDriver, "convertingDriver"},
    {0, nullptr},
};
} // namespace DataBaseKeyword

// A string parameter longer than this goes into the statement as it stands.
constexpr std::size_t formattedTextLimit = 1024;
// The printed form of a cell value.
constexpr std::size_t cellTextSize = 512;
// The widest field and the longest precision a conversion may ask for.
constexpr int conversionWidthLimit = 1000;

// Reads the digits at `c` as a number no greater than the limit.
bool readBoundedNumber(const char*& c, const char* end) {
    int value = 0;
    while (c < end && std::isdigit(static_cast<unsigned char>(*c))) {
        value = value * 10 + (*c++ - '0');
        if (value > conversionWidthLimit)
            return false;
    }
    return true;
}

// Whether the text between "%" and the conversion letter holds only flags, a width and a
// precision: "*" or "n$" would make the printing read arguments never passed.
bool isPlainConversion(const char* c, const char* letter) {
    while (c < letter && std::strchr("-+ #0", *c))
        ++c;
    if (!readBoundedNumber(c, letter))
        return false;
    if (c < letter && *c == '.' && !readBoundedNumber(++c, letter))
        return false;
    return c == letter;
}

// The text with each "%" replaced by the next argument.
std::string substitute(const char* pattern, std::initializer_list<std::string> arguments) {
    std::string out;
    auto next = arguments.begin();
    for (const char* c = pattern; *c; ++c) {
        if (*c == '%' && next != arguments.end())
            out += *next++;
        else
            out += *c;
    }
    return out;
}

using SqlValues::isRealValued;
using SqlValues::memberName;

// The cell's text: its string, or its value printed; a datetime printed with an all-zero
// fraction of four digits loses it.
std::string cellText(const Value& cell) {
    if (cell.getKind() == Value::kindString)
        return cell.getString() ? cell.getString() : "";
    char buffer[cellTextSize];
    cell.printOn(buffer, sizeof buffer);
    std::string text = buffer;
    if (cell.getKind() == Value::kindDateTime && text.size() >= 5 &&
        text.compare(text.size() - 5, 5, ".0000") == 0)
        text.erase(text.size() - 5);
    return text;
}

bool quotedType(std::uint8_t type) {
    switch (type) {
    case ldtString:
    case ldtObject:
    case ldtTable:
    case ldtList:
    case ldtStack:
    case ldtQueue:
    case ldtDateTime:
        return true;
    default:
        return false;
    }
}

// The header cell's text; empty when it holds none.
std::string headerText(const Table& table, std::int32_t column) {
    Value cell;
    table.getCell(column, 0, cell);
    return cell.getKind() == Value::kindString && cell.getString() ? cell.getString() : "";
}

// Whether the output ends inside a single-quoted SQL string.
bool insideQuotes(const std::string& sql) {
    bool inside = false;
    for (char c : sql)
        if (c == '\'')
            inside = !inside;
    return inside;
}

} // namespace

constinit MemberTable DataBase::members("DataBase", DataBaseMember::rows, databaseHiddenNames);
constinit KeywordTable DataBase::keywords("DataBase", DataBaseKeyword::rows);

DataBase::DataBase(DataBase* templateObject, int mode) : NwIcon(templateObject, mode) {
    if (templateObject)
        databaseName_ = templateObject->databaseName_;
}

const XQHRuntimeClass* DataBase::getClass() const {
    return &myXQHRuntimeClass;
}

bool DataBase::connect(MemberAccess* request) {
    if (request && Interpreter::refuseComputerAccess(*request))
        return false;
    flags_ |= connectedFlag;
    showStatus("Ok");
    return true;
}

void DataBase::disconnect() {
    flags_ &= ~connectedFlag;
    showStatus("");
}

void DataBase::showStatus(const std::string& text) {
    statusText_ = text;
    if (ObjectDialogWindows* windows = ObjectDialogWindows::installed())
        windows->dialogEvent(*this, dialogStateEvent);
}

std::unique_ptr<MemberList> DataBase::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int DataBase::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

bool DataBase::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

bool DataBase::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessDataBaseMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

bool DataBase::formatSqlArgument(MemberAccess& request, const std::string& conversion,
                                 std::int32_t number, const Value& value, std::string& out) {
    const char letter = conversion.back();
    const std::uint8_t kind = value.getKind();
    auto formatError = [&] {
        request.result->setError(substitute("Format in %, for format argument %.",
                                            {memberName(request), std::to_string(number)})
                                     .c_str());
        return false;
    };
    // Prints into `out` however long the result, or fails.
    auto print = [&](auto argument) {
        char buffer[formattedTextLimit + 1];
        const int length = std::snprintf(buffer, sizeof buffer, conversion.c_str(), argument);
        if (length < 0)
            return formatError();
        if (static_cast<std::size_t>(length) < sizeof buffer) {
            out.assign(buffer, static_cast<std::size_t>(length));
            return true;
        }
        out.resize(static_cast<std::size_t>(length));
        std::snprintf(out.data(), out.size() + 1, conversion.c_str(), argument);
        return true;
    };
    if (letter == 's' && kind == Value::kindString) {
        const char* text = value.getString() ? value.getString() : "";
        if (std::strlen(text) > formattedTextLimit) {
            out = text;
            return true;
        }
        return print(text);
    }
    if ((kind == Value::kindInteger || isRealValued(kind)) && std::strchr("doux", letter)) {
        const double number = kind == Value::kindInteger ? value.getInteger() : value.getNumber();
        // Beyond the integer range the conversion has no value to print.
        if (!(number >= INT32_MIN && number <= INT32_MAX))
            return formatError();
        return print(static_cast<std::int32_t>(number));
    }
    if ((kind == Value::kindInteger || isRealValued(kind)) && std::strchr("efg", letter)) {
        const double number = kind == Value::kindInteger ? value.getInteger() : value.getNumber();
        return print(number);
    }
    request.result->setError(substitute("Illegal data type in %, format argument %.",
                                        {memberName(request), std::to_string(number)})
                                 .c_str());
    return false;
}

bool DataBase::formatSqlArguments(MemberAccess& request, std::string& sql, Parameters& parameters,
                                  Table*& table) {
    Value& result = *request.result;
    const char* member = memberName(request);
    if (request.argumentCount == 0) {
        result.setParamCountError(member, 0, 1);
        return false;
    }
    std::int32_t first = 1;
    table = nullptr;
    if (request.arguments[0]->getKind() != Value::kindString) {
        if (request.argumentCount < 2 || request.arguments[1]->getKind() != Value::kindString) {
            result.setArgTypeError(member, 2, "string");
            return false;
        }
        table = request.arguments[0]->getTableForAccess(request, 0);
        if (!table) {
            result.setArgTypeError(member, 1, "table");
            return false;
        }
        first = 2;
    }
    const char* text = request.arguments[first - 1]->getString();
    std::int32_t next = first;
    sql.clear();
    parameters.clear();
    for (const char* c = text ? text : ""; *c; ++c) {
        if (*c != '%') {
            sql += *c;
            continue;
        }
        if (c[1] == '%') {
            sql += '%';
            ++c;
            continue;
        }
        const char* end = c + 1;
        while (*end && !std::isalpha(static_cast<unsigned char>(*end)))
            ++end;
        const std::int32_t number = next - first + 1;
        if (!*end || !std::strchr("defgosux", *end) || !isPlainConversion(c + 1, end)) {
            result.setError(
                substitute("Format in %, for format argument %.", {member, std::to_string(number)})
                    .c_str());
            return false;
        }
        if (next >= request.argumentCount) {
            result.setError(substitute("To few format arguments in %.", {member}).c_str());
            return false;
        }
        std::string formatted;
        if (!formatSqlArgument(request, std::string(c, end + 1), number, *request.arguments[next],
                               formatted))
            return false;
        ++next;
        c = end;
        if (*end == 's' && insideQuotes(sql)) {
            // A text inside a quoted SQL string is a value: alone there it is bound as a
            // parameter, else its quotes are doubled, so that it cannot end the string early.
            if (sql.back() == '\'' && c[1] == '\'') {
                sql.back() = '?';
                ++c;
                parameters.emplace_back(std::move(formatted));
                continue;
            }
            for (char character : formatted) {
                sql += character;
                if (character == '\'')
                    sql += '\'';
            }
            continue;
        }
        sql += formatted;
    }
    if (next < request.argumentCount) {
        result.setError(substitute("Too many format arguments in %.", {member}).c_str());
        return false;
    }
    if (sql.empty()) {
        result.setError(substitute("Format in %, empty string.", {member}).c_str());
        return false;
    }
    return true;
}

void DataBase::insertTable(Value& result, const char* member, Table& table,
                           const std::string& name) {
    const std::int32_t columns = table.lastUsedColumn();
    std::string head = "INSERT INTO " + sqlName(name);
    if (table.format() && table.format()->hasColumnIndex()) {
        head += " (";
        for (std::int32_t c = 1; c <= columns; ++c)
            head += (c > 1 ? "," : "") + sqlName(headerText(table, c));
        head += ")";
    }
    head += " VALUES (";
    Value cell;
    Parameters parameters;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        std::string sql = head;
        parameters.clear();
        for (std::int32_t c = 1; c <= columns; ++c) {
            if (c > 1)
                sql += ",";
            table.getCell(c, row, cell);
            if (cell.getKind() == Value::kindVoid) {
                sql += "NULL";
            } else if (quotedType(table.format() ? table.format()->getColumnDataType(c)
                                                 : std::uint8_t{ldtString})) {
                // Texts travel as parameters, never as part of the statement.
                sql += "?";
                parameters.emplace_back(cellText(cell));
            } else {
                sql += cellText(cell);
            }
        }
        sql += ")";
        executeSql(result, member, sql, parameters, nullptr);
        if (result.getKind() == Value::kindError)
            return;
    }
}

void DataBase::updateTable(Value& result, const char* member, Table& table, const std::string& name,
                           std::int32_t keyColumn) {
    const std::string key = headerText(table, keyColumn);
    if (key.empty())
        return;
    const std::int32_t columns = table.lastUsedColumn();
    const bool named = table.format() && table.format()->hasColumnIndex();
    Value cell;
    Parameters parameters;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        table.getCell(keyColumn, row, cell);
        if (cell.getKind() == Value::kindVoid)
            continue;
        const std::string keyValue = cellText(cell);
        std::string sql = "UPDATE " + sqlName(name) + " SET ";
        parameters.clear();
        for (std::int32_t c = 1; c <= columns; ++c) {
            const std::string column = named ? headerText(table, c) : std::string();
            if (c == keyColumn || column.empty())
                continue;
            table.getCell(c, row, cell);
            if (cell.getKind() == Value::kindVoid)
                continue;
            sql += (parameters.empty() ? "" : ", ") + sqlName(column) + " = ?";
            parameters.emplace_back(cellText(cell));
        }
        sql += " WHERE " + sqlName(key) + " = ?";
        parameters.emplace_back(keyValue);
        executeSql(result, member, sql, parameters, nullptr);
        if (result.getKind() == Value::kindError)
            return;
    }
}

bool DataBase::accessDataBaseMember(std::int32_t id, MemberAccess& request) {
    Value& result = *request.result;
    const bool assign = request.mode == MemberAccess::assignment;
    const char* member = memberName(request);
    auto text = [](const Value& value) {
        return std::string(value.getString() ? value.getString() : "");
    };
    switch (id) {
    case DataBaseMember::sql: {
        std::string sql;
        Parameters parameters;
        Table* table = nullptr;
        if (!formatSqlArguments(request, sql, parameters, table))
            return true;
        if (isConnected() || connect(&request))
            executeSql(result, member, sql, parameters, table);
        else if (result.getKind() != Value::kindError)
            result.setError("The data base is not ready.");
        return true;
    }
    case DataBaseMember::readTable:
    case DataBaseMember::insertTable:
    case DataBaseMember::updateTable: {
        Table* table = request.arguments[0]->getTableForAccess(request, 0);
        if (!table) {
            result.setArgTypeError(member, 1, "table");
            return true;
        }
        const std::string name = text(*request.arguments[1]);
        if (id == DataBaseMember::readTable)
            executeSql(result, member, "select * from " + sqlName(name), {}, table);
        else if (id == DataBaseMember::insertTable)
            insertTable(result, member, *table, name);
        else
            updateTable(result, member, *table, name, request.arguments[2]->getInteger());
        return true;
    }
    case DataBaseMember::deleteRows:
        executeSql(result, member, "delete from " + sqlName(text(*request.arguments[0])), {},
                   nullptr);
        return true;
    case DataBaseMember::logout:
        if (isConnected())
            disconnect();
        return true;
    case DataBaseMember::errorStop:
        if (assign)
            setFlag(errorStopOffFlag, !request.assigned->getBoolean());
        else
            result.setBoolean(errorStop());
        return true;
    case DataBaseMember::errorCode:
        if (assign)
            errorCode_ = request.assigned->getInteger();
        else
            result.setInteger(errorCode_);
        return true;
    case DataBaseMember::errorMessage:
        if (assign)
            errorMessage_ = text(*request.assigned);
        else
            result.setString(errorMessage_.c_str());
        return true;
    case DataBaseMember::database:
        if (assign)
            databaseName_ = text(*request.assigned);
        else
            result.setString(databaseName_.c_str());
        return true;
    case DataBaseMember::formatTable:
    case DataBaseMember::convertingDriver: {
        const std::uint32_t flag =
            id == DataBaseMember::formatTable ? formatTableFlag : convertingDriverFlag;
        if (assign)
            setFlag(flag, request.assigned->getBoolean());
        else
            result.setBoolean(flags_ & flag);
        return true;
    }
    default:
        return false;
    }
}

bool DataBase::writeTo(ObjFileWriter& writer) {
    if (!NwIcon::writeTo(writer))
        return false;
    if (!databaseName_.empty()) {
        writer.writeKeyword("database");
        writer.writeWideString(BaseDLL::toUnicodeString(databaseName_.c_str()).c_str());
    }
    const struct {
        const char* keyword;
        bool written;
        bool value;
    } switches[] = {
        {"transaction", inTransaction(), true},
        {"errorStop", !errorStop(), true},
        {"formatTable", !formatTable(), false},
        {"convertingDriver", !convertingDriver(), false},
    };
    for (const auto& entry : switches) {
        if (!entry.written)
            continue;
        writer.writeKeyword(entry.keyword);
        writer.writeBool(entry.value);
    }
    return true;
}

bool DataBase::readDataBaseKeyword(ObjFileReader& reader, const char* keyword) {
    const std::int32_t id = keywords.find(keyword);
    if (id == 0)
        return false;
    reader.consumeKeyword();
    if (id == DataBaseKeyword::database) {
        const char16_t* wide = reader.readWideString();
        databaseName_ = wide ? BaseDLL::toUtf8String(wide) : std::string();
        return true;
    }
    const bool value = reader.readBool();
    switch (id) {
    case DataBaseKeyword::errorStop:
        setFlag(errorStopOffFlag, value);
        break;
    case DataBaseKeyword::transaction:
        setFlag(transactionFlag, value);
        break;
    case DataBaseKeyword::formatTable:
        setFlag(formatTableFlag, value);
        break;
    case DataBaseKeyword::convertingDriver:
        setFlag(convertingDriverFlag, value);
        break;
    }
    return true;
}
