/*
 * Lets SQL read and change a model table through SQLite's virtual-table callbacks, and turns date
 * values into text. connectTable finds the table by its path and declares a matching schema. For a
 * query, bestIndex writes the constraints into a plan text, filterRows joins them with their
 * values, advance moves to the next row that meets them, and cellValue delivers its cells. The
 * callbacks look the table up again through a link instead of keeping a pointer, so a table that
 * has vanished reads as empty and refuses changes. SQL columns count from 0, table columns from 1.
 */
#include "KorvantCore/dataio/SQLiteTableModule.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysDate.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using Value = TransientObject;

// How a column's values reach SQL, by its list data type.
enum class ColumnClass { integer, real, text, refused };

// Booleans travel as integers, dates and physical quantities as reals. One column of a type not
// listed here makes connectTable refuse the whole table.
ColumnClass classOf(std::uint8_t dataType) {
    switch (dataType) {
    case ldtBoolean:
    case ldtInteger:
        return ColumnClass::integer;
    case ldtReal:
    case ldtTime:
    case ldtDate:
    case ldtMoney:
    case ldtLength:
    case ldtWeight:
    case ldtDateTime:
    case ldtSpeed:
    case ldtAcceleration:
        return ColumnClass::real;
    case ldtString:
        return ColumnClass::text;
    default:
        return ColumnClass::refused;
    }
}

// The default also covers refused, but connectTable turns such columns away before it asks for
// their type.
const char* declaredType(ColumnClass columnClass) {
    switch (columnClass) {
    case ColumnClass::integer:
        return "INTEGER";
    case ColumnClass::real:
        return "REAL";
    default:
        return "TEXT";
    }
}

// Lives in raw memory from sqlite3_malloc, so it must not gain members that need a constructor or
// destructor. The link is taken in connectTable and given back in disconnect.
struct VirtualTable {
    sqlite3_vtab base; // first, as SQLite expects
    ObjLink* link;
};

// One constraint that the table tests itself: the SQL column, the operator and the value that
// the filter takes in its column's type.
struct Constraint {
    int column = 0;
    unsigned char op = 0;
    // takeValue fills the one of these three that suits the column's class; the others keep their
    // defaults.
    std::int32_t integer = 0;
    double real = 0.0;
    std::string text;
};

// As with VirtualTable, the base must stay first, because the callbacks cast SQLite's pointer
// straight to this type. The string and vector members need real construction, hence new and
// delete here instead of SQLite's allocator.
struct Cursor {
    sqlite3_vtab_cursor base;
    std::int32_t row = 1;
    std::vector<Constraint> constraints;
};

// The table behind the link; null once its object or the object's table is gone.
Table* linkedTable(const VirtualTable& table) {
    OLObject* object = table.link->getOLObject();
    if (!object)
        return nullptr;
    Value value;
    value.setObject(static_cast<NwObj*>(object));
    return value.getTable();
}

// SQLite itself sets pVtab once openCursor has returned, so this works in every later cursor
// callback.
Table* tableOf(sqlite3_vtab_cursor* cursor) {
    return linkedTable(*reinterpret_cast<VirtualTable*>(cursor->pVtab));
}

// SQLite releases the message with sqlite3_free, so it has to come from sqlite3_mprintf.
int refuse(char** error, char* message) {
    *error = message;
    return SQLITE_ERROR;
}

std::string quotedName(const char* name) {
    std::string quoted = "'";
    for (const char* c = name; *c; ++c) {
        quoted += *c;
        // A quote inside the name is doubled, as SQL demands: it's becomes 'it''s'.
        if (*c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

// Serves as both xCreate and xConnect, so the path is resolved and the schema built anew whenever
// SQLite connects to the table.
int connectTable(sqlite3* db, void* client, int argc, const char* const* argv, sqlite3_vtab** out,
                 char** error) {
    // SQLite passes the module, database and table names first, so exactly one own argument makes
    // argc 4. With two arguments argc is 5 and the message reports 2 passed.
    if (argc != 4)
        return refuse(error, sqlite3_mprintf("Unsupported number of arguments for KV_TableFile: "
                                             "1 expected, %d passed.",
                                             argc - 3));
    PathVar path;
    path.assignText(argv[3]);
    auto* from = static_cast<NwObj*>(client);
    // The path is relative to the place where the client lies, or to the client itself if it has
    // no location.
    NwObj* object = path.resolveObject(from->location() ? from->location() : from);
    Value value;
    value.setObject(object);
    Table* table = object ? value.getTable() : nullptr;
    if (!table)
        return refuse(error, sqlite3_mprintf("Argument of KV_TableFile doesn't specify a table: "
                                             "'%s'",
                                             argv[3]));
    ListFormat* format = table->format();
    // Row 0, the column index, supplies the SQL column names, so a table without one can't be
    // presented.
    if (!format || !format->hasColumnIndex())
        return refuse(error, sqlite3_mprintf("Table doesn't have a column index."));
    if (format->getCellType(1, 0).dataType != ldtString)
        return refuse(error, sqlite3_mprintf("Column index must have data type string."));
    // An integer column headed Id and a nameless real column give CREATE TABLE x('Id'
    // INTEGER,'column2' REAL). SQLite ignores the name x and uses the one from the CREATE VIRTUAL
    // TABLE statement.
    std::string schema = "CREATE TABLE x(";
    Value header;
    const std::int32_t columns = table->columnCount();
    for (std::int32_t c = 1; c <= columns; ++c) {
        const ColumnClass columnClass = classOf(format->getColumnDataType(c));
        if (columnClass == ColumnClass::refused)
            return refuse(error, sqlite3_mprintf("Column %d has unsupported data type.", c));
        table->getCell(c, 0, header);
        const char* name = header.getKind() == Value::kindString ? header.getString() : nullptr;
        // A column without a name still needs one in the schema: its number stands in.
        const std::string own = name && *name ? name : "column" + std::to_string(c);
        if (c > 1)
            schema += ",";
        schema += quotedName(own.c_str()) + " " + declaredType(columnClass);
    }
    schema += ")";
    if (const int code = sqlite3_declare_vtab(db, schema.c_str()); code != SQLITE_OK)
        return code;
    auto* virtualTable = static_cast<VirtualTable*>(sqlite3_malloc(sizeof(VirtualTable)));
    if (!virtualTable)
        return SQLITE_NOMEM;
    // SQLite's fields must start at zero; refuseChange, for one, frees zErrMsg before it sets a
    // new text.
    std::memset(virtualTable, 0, sizeof(VirtualTable));
    // Taken last, after every step that can fail, so no error path has to give the link back.
    virtualTable->link = object->getObjLink();
    *out = &virtualTable->base;
    return SQLITE_OK;
}

// Serves as both xDisconnect and xDestroy: dropping the SQL table releases the link and the memory
// but leaves the model table as it is.
int disconnect(sqlite3_vtab* base) {
    auto* table = reinterpret_cast<VirtualTable*>(base);
    table->link->forgetIt();
    sqlite3_free(table);
    return SQLITE_OK;
}

// Must list just the operators that holds can decide. Others, such as LIKE or <>, stay with
// SQLite, which tests them on the rows it receives.
bool isTested(unsigned char op) {
    return op == SQLITE_INDEX_CONSTRAINT_EQ || op == SQLITE_INDEX_CONSTRAINT_GT ||
           op == SQLITE_INDEX_CONSTRAINT_LE || op == SQLITE_INDEX_CONSTRAINT_LT ||
           op == SQLITE_INDEX_CONSTRAINT_GE;
}

// The plan carries its constraints ("column op;" each) in its text, so that the filter tests
// exactly those whose values SQLite passes, however often it planned before.
int bestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
    std::string plan;
    int number = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& constraint = info->aConstraint[i];
        // A constraint is unusable when its value isn't available in the join order being planned.
        if (!constraint.usable || !isTested(constraint.op))
            continue;
        // argvIndex counts from 1 without gaps, so the nth plan entry gets argv[n - 1] in
        // filterRows. For a = 5 AND c > 2 on the columns a, b, c the plan is "0 2;2 4;", where 2
        // and 4 are SQLite's codes for EQ and GT.
        info->aConstraintUsage[i].argvIndex = ++number;
        // Asks SQLite not to repeat the test, which leaves the decision to meets.
        info->aConstraintUsage[i].omit = 1;
        plan += std::to_string(constraint.iColumn) + " " + std::to_string(constraint.op) + ";";
    }
    info->idxNum = 0;
    if (info->nConstraint > 0)
        info->estimatedCost = info->nConstraint;
    // Without a tested constraint idxStr stays null, and filterRows then lets every row through.
    if (!plan.empty()) {
        info->idxStr = sqlite3_mprintf("%s", plan.c_str());
        if (!info->idxStr)
            return SQLITE_NOMEM;
        info->needToFreeIdxStr = 1;
    }
    return SQLITE_OK;
}

int openCursor(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    // The nothrow form turns a failed allocation of the cursor into SQLITE_NOMEM instead of an
    // exception passing through SQLite's C code.
    auto* cursor = new (std::nothrow) Cursor();
    if (!cursor)
        return SQLITE_NOMEM;
    *out = &cursor->base;
    return SQLITE_OK;
}

int closeCursor(sqlite3_vtab_cursor* base) {
    delete reinterpret_cast<Cursor*>(base);
    return SQLITE_OK;
}

// Returns 0 when neither value is less, which would make NaN equal to everything; meets therefore
// rules NaN out before it calls this for reals.
template <class T> int compareValues(T cell, T value) {
    return cell < value ? -1 : (value < cell ? 1 : 0);
}

// The default stands for GE, the one operator left of those that isTested admits.
bool holds(int order, unsigned char op) {
    switch (op) {
    case SQLITE_INDEX_CONSTRAINT_EQ:
        return order == 0;
    case SQLITE_INDEX_CONSTRAINT_GT:
        return order > 0;
    case SQLITE_INDEX_CONSTRAINT_LE:
        return order <= 0;
    case SQLITE_INDEX_CONSTRAINT_LT:
        return order < 0;
    default:
        return order >= 0;
    }
}

// The kind of the cell, not the type of its column, chooses which value of the constraint is
// compared.
bool meets(const Value& cell, const Constraint& constraint) {
    const std::uint8_t kind = cell.getKind();
    if (kind == Value::kindString) {
        const char* text = cell.getString() ? cell.getString() : "";
        // Compares bytes, so case counts and "B" comes before "a", as in SQLite's default BINARY
        // collation.
        const int order = std::strcmp(text, constraint.text.c_str());
        return holds(order < 0 ? -1 : (order > 0 ? 1 : 0), constraint.op);
    }
    if (kind == Value::kindInteger || kind == Value::kindBoolean) {
        const std::int32_t number =
            kind == Value::kindInteger ? cell.getInteger() : (cell.getBoolean() ? 1 : 0);
        return holds(compareValues(number, constraint.integer), constraint.op);
    }
    if (kind >= Value::kindReal && kind <= Value::kindMagnitude) {
        const double number = cell.getNumber();
        if (std::isnan(number) || std::isnan(constraint.real))
            return false;
        return holds(compareValues(number, constraint.real), constraint.op);
    }
    // Empty cells, dates and everything else meet every constraint.
    return true;
}

// Always moves on by at least one row, then stops at the first that meets all constraints or just
// past the last used one, which atEnd takes as the end. If only row 3 of 3 qualifies, the first
// call goes from 0 to 3 and the second to 4.
void advance(Cursor& cursor, Table* table) {
    const std::int32_t last = table ? table->lastUsedRow() : 0;
    Value cell;
    for (++cursor.row; cursor.row <= last; ++cursor.row) {
        bool all = true;
        for (const Constraint& constraint : cursor.constraints) {
            table->getCell(constraint.column + 1, cursor.row, cell);
            if (!meets(cell, constraint)) {
                all = false;
                break;
            }
        }
        if (all)
            return;
    }
}

// Converting a double outside the int range is undefined in C++, so such values are clamped first:
// 1e12 gives INT_MAX, while 3.9 is cut to 3.
std::int32_t saturated(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= INT_MAX)
        return INT_MAX;
    if (value <= INT_MIN)
        return INT_MIN;
    return static_cast<std::int32_t>(value);
}

// The value in the type of its column: integers, reals or an own copy of the text.
void takeValue(Constraint& constraint, ColumnClass columnClass, sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    if (columnClass == ColumnClass::integer) {
        if (type == SQLITE_INTEGER || type == SQLITE_TEXT)
            constraint.integer = sqlite3_value_int(value);
        else if (type == SQLITE_FLOAT)
            constraint.integer = saturated(sqlite3_value_double(value));
    } else if (columnClass == ColumnClass::real) {
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT || type == SQLITE_TEXT)
            constraint.real = sqlite3_value_double(value);
    } else {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        constraint.text = text ? text : "";
    }
}

int filterRows(sqlite3_vtab_cursor* base, int, const char* plan, int argc, sqlite3_value** argv) {
    auto& cursor = *reinterpret_cast<Cursor*>(base);
    cursor.constraints.clear();
    Table* table = tableOf(base);
    // Stops at argc as well as at the end of the plan, so argv is never read past its end.
    for (const char* at = plan; at && *at && static_cast<int>(cursor.constraints.size()) < argc;) {
        Constraint constraint;
        int op = 0;
        int used = 0;
        // sscanf doesn't count %n in its result, hence 2 and not 3. used stays 0 if the closing
        // semicolon is missing, so a broken entry ends the loop instead of being half taken.
        if (std::sscanf(at, "%d %d;%n", &constraint.column, &op, &used) != 2 || used == 0)
            break;
        at += used;
        constraint.op = static_cast<unsigned char>(op);
        const ColumnClass columnClass =
            table && table->format()
                ? classOf(table->format()->getColumnDataType(constraint.column + 1))
                : ColumnClass::text;
        // The number of constraints stored so far is the index of the next value, so this must
        // come before the push_back.
        takeValue(constraint, columnClass, argv[cursor.constraints.size()]);
        cursor.constraints.push_back(std::move(constraint));
    }
    // Row 0 is the column index; starting there makes the first step of advance land on row 1.
    cursor.row = 0;
    advance(cursor, table);
    return SQLITE_OK;
}

int nextRow(sqlite3_vtab_cursor* base) {
    advance(*reinterpret_cast<Cursor*>(base), tableOf(base));
    return SQLITE_OK;
}

int atEnd(sqlite3_vtab_cursor* base) {
    Table* table = tableOf(base);
    return !table || reinterpret_cast<Cursor*>(base)->row > table->lastUsedRow();
}

int cellValue(sqlite3_vtab_cursor* base, sqlite3_context* context, int index) {
    Table* table = tableOf(base);
    if (!table) {
        sqlite3_result_null(context);
        return SQLITE_OK;
    }
    Value cell;
    table->getCell(index + 1, reinterpret_cast<Cursor*>(base)->row, cell);
    const std::uint8_t kind = cell.getKind();
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because cell ends with this
    // call.
    if (kind == Value::kindString && cell.getString())
        sqlite3_result_text(context, cell.getString(), -1, SQLITE_TRANSIENT);
    else if (kind == Value::kindInteger)
        sqlite3_result_int(context, cell.getInteger());
    else if (kind >= Value::kindReal && kind <= Value::kindMagnitude)
        sqlite3_result_double(context, cell.getNumber());
    else
        sqlite3_result_null(context);
    return SQLITE_OK;
}

// The rowid is the table's row number, and changeRow relies on that to find the row to update.
int rowNumber(sqlite3_vtab_cursor* base, sqlite3_int64* out) {
    *out = reinterpret_cast<Cursor*>(base)->row;
    return SQLITE_OK;
}

// SQLite takes the text from zErrMsg and frees it, so it must be its own allocation, and an
// earlier one is released first.
int refuseChange(sqlite3_vtab* base, const char* text) {
    sqlite3_free(base->zErrMsg);
    base->zErrMsg = sqlite3_mprintf("%s", text);
    return SQLITE_ERROR;
}

// SQLite tells the operations apart by the arguments: a single one means DELETE, a NULL in argv[0]
// INSERT, anything else UPDATE of the row named there. argv[1] holds the new rowid and the column
// values start at argv[2].
int changeRow(sqlite3_vtab* base, int argc, sqlite3_value** argv, sqlite3_int64* out) {
    Table* table = linkedTable(*reinterpret_cast<VirtualTable*>(base));
    if (!table)
        return refuseChange(base, "The table no longer exists.");
    if (argc == 1)
        return refuseChange(base, "Deletion of rows is not supported.");
    std::int32_t row;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        // An INSERT may not choose its rowid, because new rows are always put right after the last
        // used one.
        if (sqlite3_value_type(argv[1]) != SQLITE_NULL)
            return refuseChange(base, "Change of row id is not supported.");
        row = table->lastUsedRow() + 1;
    } else {
        if (sqlite3_value_int64(argv[0]) != sqlite3_value_int64(argv[1]))
            return refuseChange(base, "Change of row id is not supported.");
        row = static_cast<std::int32_t>(sqlite3_value_int64(argv[0]));
    }
    for (int i = 2; i < argc; ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        List::CellText record;
        // argv[2] belongs to table column 1, hence i - 1. Values are written as text, and an SQL
        // NULL becomes an empty one.
        record.column = i - 1;
        record.row = row;
        record.text = text ? text : "";
        table->setCellText(record, false, true);
    }
    *out = row;
    return SQLITE_OK;
}

// Nothing here keeps the SQL name, so a rename only has to be accepted.
int renameTable(sqlite3_vtab*, const char*) {
    return SQLITE_OK;
}

// With version 1 SQLite ignores the entries after xRename. The transaction callbacks are null, so
// the table takes no part in commits or rollbacks.
const sqlite3_module tableModule = {
    1,            // iVersion
    connectTable, // xCreate
    connectTable, // xConnect
    bestIndex,    // xBestIndex
    disconnect,   // xDisconnect
    disconnect,   // xDestroy
    openCursor,   // xOpen
    closeCursor,  // xClose
    filterRows,   // xFilter
    nextRow,      // xNext
    atEnd,        // xEof
    cellValue,    // xColumn
    rowNumber,    // xRowid
    changeRow,    // xUpdate
    nullptr,      // xBegin
    nullptr,      // xSync
    nullptr,      // xCommit
    nullptr,      // xRollback
    nullptr,      // xFindFunction
    renameTable,  // xRename
    nullptr,      // xSavepoint
    nullptr,      // xRelease
    nullptr,      // xRollbackTo
    nullptr,      // xShadowName
};

// NULL and blobs count as 0; text is converted to a number by SQLite.
void dateTimeString(sqlite3_context* context, int, sqlite3_value** argv) {
    const int type = sqlite3_value_type(argv[0]);
    const double value = type == SQLITE_INTEGER || type == SQLITE_FLOAT || type == SQLITE_TEXT
                             ? sqlite3_value_double(argv[0])
                             : 0.0;
    if (value < 0) {
        sqlite3_result_error(context, "kvGetDateTimestring: Argument must be positive.", -1);
        return;
    }
    const PhysDate::dtStruct& time = PhysDate::mkTmStruct(value);
    char text[96];
    const int length = std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%-6.3f", time.year,
                                     time.month, time.day, time.hour, time.minute, time.seconds);
    // The limit -1 only reads the connection's current maximum length and doesn't change it.
    if (length < 0 ||
        length > sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LENGTH, -1)) {
        sqlite3_result_error_toobig(context);
        return;
    }
    sqlite3_result_text(context, text, length, SQLITE_TRANSIENT);
}

} // namespace

// SQLite keeps the bare client pointer and passes it to connectTable on each connect, so the
// client must live as long as tables can be connected here.
void SQLiteTableModule::registerOn(sqlite3* connection, NwObj* client) {
    sqlite3_create_module(connection, "KV_TableFile", &tableModule, client);
}

void SQLiteTableModule::registerDateFunction(sqlite3* connection) {
    // Registered for exactly one argument, so SQLite rejects other counts and dateTimeString can
    // read argv[0] without a check.
    sqlite3_create_function(connection, "kvGetDateTimestring", 1, SQLITE_UTF8, nullptr,
                            dateTimeString, nullptr, nullptr);
}
