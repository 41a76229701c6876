/*
 * Gives scripts SQL over one SQLite connection per object and keeps its statements, file name and
 * lifetime consistent. open creates the connection; the methods that run SQL test for it first,
 * and close finalizes the statements before it goes. SQL passed as text is prepared, stepped and
 * finalized within one call, while named and stored statements stay prepared and take turns as
 * current_. currentMarker_ tells which table, if any, holds current_, and so what must finalize
 * it. File names travel down the chain of derived objects until one has its own. Errors are
 * reported through request.result.
 */
#include "KorvantCore/dataio/SQLiteIF.h"

#include "KorvantCore/dataio/SQLiteTableModule.h"
#include "KorvantCore/dataio/SqlValues.h"
#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/ModelFolderAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>
#include <utility>

XQHRuntimeClass SQLiteIF::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "SQLiteIF",
                                               sizeof(SQLiteIF)};

const ClassFactory::Registration SQLiteIF::factory = {
    "SQLiteIF", "SQLiteIF", [](int mode) -> NwObj* { return new SQLiteIF(nullptr, mode); }};

namespace {

using Value = TransientObject;

constexpr const char* noDatabaseText = "No database opened!";
constexpr const char* noStatementText = "No prepared statement!";
// The dialog's table of the named statements is called after the button that opens it.
constexpr const char* statementsTableName = "Statements";
constexpr std::uint32_t notInRangeMessage = 8115;
// The longest text of a value bound by its printed form or its list's name.
constexpr std::size_t boundTextSize = 120;

using SqlValues::isRealValued;
using SqlValues::memberName;

// Runs in every constructor, but sqlite3_config takes effect only before the library is
// initialized: later calls return SQLITE_MISUSE and change nothing. Single-thread mode drops
// SQLite's mutexes, so SQLite must not be used from two threads at once.
void configureLibrary() {
    // Models run on one thread; only the private in-memory name asks for a URI.
    sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
    sqlite3_initialize();
}

// A statement the call prepared for itself, finalized when the call ends.
struct OwnStatement {
    sqlite3_stmt* statement = nullptr;
    // Finalizing null does nothing, so this also covers a failed prepare and a text without a
    // statement. An instance must not be copied, since both copies would finalize the same
    // statement.
    ~OwnStatement() { sqlite3_finalize(statement); }
};

// A result column's cell value by its storage class: integers and reals as such, anything else
// as its text (NULL as the empty text).
void columnValue(sqlite3_stmt* statement, int column, Value& out) {
    // The storage class has to be asked before the text is fetched: sqlite3_column_text may
    // convert the value in place, after which the reported type is undefined.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        out.setInteger(sqlite3_column_int(statement, column));
        break;
    case SQLITE_FLOAT:
        out.setNumber(Value::kindReal, sqlite3_column_double(statement, column));
        break;
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        out.setString(text ? text : "");
    }
    }
}

// Classifies one value, not a declared column type: SQLite columns may hold a different class in
// each row. Text and blobs both end in the default branch.
std::uint8_t columnTypeOf(int storageClass) {
    switch (storageClass) {
    case SQLITE_INTEGER:
        return ldtInteger;
    case SQLITE_FLOAT:
        return ldtReal;
    case SQLITE_NULL:
        return ldtNone;
    default:
        return ldtString;
    }
}

// The statement's rows into the table: its own copies of format and contents, column names on,
// one column per result column typed by the first row; the statement stands at its first row.
// Answers the last step's code.
int fillTable(Table& table, sqlite3_stmt* statement) {
    const int columns = sqlite3_column_count(statement);
    SqlValues::prepareResultTable(table, columns, 1);
    Value cell;
    for (int c = 0; c < columns; ++c) {
        // SQLite counts result columns from 0 and the table from 1, hence c + 1; row 0 receives
        // the column names. A type of zero leaves the column's data type unset.
        if (const std::uint8_t type = columnTypeOf(sqlite3_column_type(statement, c)))
            table.setColumnDataType(c + 1, type);
        cell.setString(sqlite3_column_name(statement, c));
        table.setCell(c + 1, 0, cell, false);
    }
    int code = SQLITE_ROW;
    // The first row is already fetched, so each pass copies before it steps. With three result
    // rows, rows 1 to 3 are written and the step after the third ends the loop, normally with
    // SQLITE_DONE; an error code ends it too and reaches the caller.
    for (std::int32_t row = 1; code == SQLITE_ROW; ++row) {
        for (int c = 0; c < columns; ++c) {
            columnValue(statement, c, cell);
            table.setCell(c + 1, row, cell, false);
        }
        code = sqlite3_step(statement);
    }
    table.notifyChanged(-1, -1, List::cellWriteKinds);
    return code;
}

// Whether the running method may reach the computer, asked without reporting a refusal.
bool computerAccessAllowed() {
    // A refusal is written into this scratch value, so the result of the method that is really
    // running stays untouched.
    TransientObject scratch;
    MemberAccess probe;
    probe.result = &scratch;
    return !Interpreter::refuseComputerAccess(probe);
}

// SQL text may attach database files, also through VACUUM INTO, and so create or write files
// anywhere: only a model that may reach the computer attaches one. A plain VACUUM attaches the
// empty name, a temporary database, and always passes.
int refuseFileAttachments(void*, int action, const char* file, const char*, const char*,
                          const char*) {
    // SQLite calls this while it compiles a statement, and SQLITE_DENY makes that compilation fail
    // with an error. A null file is not taken for the empty name, so it needs computer access as
    // well.
    if (action != SQLITE_ATTACH || (file && *file == '\0') || computerAccessAllowed())
        return SQLITE_OK;
    return SQLITE_DENY;
}

// Whether a write to the file, or any open of a name the library may read as a URI ("file:…",
// which can name any file past the model-folder check), is refused; the refusal is in the result.
bool refuseFile(MemberAccess& request, const std::string& name, bool writes) {
    // The prefix is compared without regard to case, so "FILE:x" counts as a URI too. The cast
    // matters because tolower is undefined for negative char values.
    const bool uri =
        name.size() >= 5 && std::equal(name.begin(), name.begin() + 5, "file:", [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
    // A URI name is decided here alone, even for reading. For other names only a write goes on to
    // the model-folder check, and a read passes unchecked.
    if (uri)
        return Interpreter::refuseComputerAccess(request);
    return writes && ModelFolderAccess::refuseForMember(request, std::filesystem::path(name));
}

std::string rangeText(std::size_t count) {
    // A count of 3 gives "[1,3]". Even a 20-digit count needs just 25 bytes with the brackets and
    // the terminator, so the buffer cannot cut it short.
    char text[32];
    std::snprintf(text, sizeof text, "[1,%zu]", count);
    return text;
}

} // namespace

SQLiteIF::SQLiteIF(SQLiteIF* templateObject, int mode) : NwIcon(templateObject, mode) {
    configureLibrary();
    if (!templateObject) {
        // Without a template, copy mode leaves the name empty and not own and selects no icon; the
        // other modes start as an in-memory database with the default icon.
        if (mode == modeCopy) {
            ownName_ = false;
        } else {
            fileName_ = memoryName;
            selectIconByNameId(iconNameId);
        }
        return;
    }
    // Texts are copied but prepared forms are not, because a prepared statement belongs to the
    // connection that compiled it. The new object starts closed, with one null entry per text so
    // that both vectors keep equal length.
    namedTexts_ = templateObject->namedTexts_;
    namedPrepared_.assign(namedTexts_.size(), nullptr);
    fileName_ = templateObject->fileName_;
    if (mode == modeNewClass)
        ownName_ = true;
    else if (mode == modeDuplicate)
        ownName_ = templateObject->ownName_;
    else
        ownName_ = false;
}

SQLiteIF::~SQLiteIF() {
    // The connection was handed this object's pointer in open, so it is closed while the object
    // still exists.
    close();
    dropStatementsTable();
}

const XQHRuntimeClass* SQLiteIF::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* SQLiteIF::cloneObject(int mode) {
    return new SQLiteIF(this, mode);
}

std::size_t SQLiteIF::memUsage() const {
    // Only an own name is counted, with one byte for a terminator: an own ":memory:" adds 9, an
    // inherited one adds 0.
    return NwIcon::memUsage() + (ownName_ && !fileName_.empty() ? fileName_.size() + 1 : 0);
}

SQLiteIF* SQLiteIF::originDatabase() const {
    NwObj* from = origin();
    // An origin of another class counts as none, which also makes the downcast valid.
    return from && from->isKindOf(Class()) ? static_cast<SQLiteIF*>(from) : nullptr;
}

void SQLiteIF::setFileName(const std::string& name) {
    fileName_ = name;
    ownName_ = true;
    passOnToDerivatives();
}

void SQLiteIF::inheritFileName() {
    // Without an origin there is nothing to inherit: the name stays the object's own.
    if (!originDatabase())
        return;
    ownName_ = false;
    // Climbs to the nearest origin that owns its name, or to the topmost database if none does. If
    // A owns "a.db" and B between it and this object owns nothing, the name comes from A.
    for (SQLiteIF* from = originDatabase(); from; from = from->originDatabase())
        if (from->ownName_ || !from->originDatabase()) {
            fileName_ = from->fileName_;
            break;
        }
    passOnToDerivatives();
}

void SQLiteIF::passOnToDerivatives() {
    forEachDerivativeOf<SQLiteIF>([this](SQLiteIF& database) {
        // An own name ends the descent: objects below that derivative take their name from it, so
        // the whole branch is left alone.
        if (database.ownName_)
            return;
        database.fileName_ = fileName_;
        database.passOnToDerivatives();
    });
}

void SQLiteIF::propagateToDerivatives() {
    NwIcon::propagateToDerivatives();
    passOnToDerivatives();
}

void SQLiteIF::afterLoad(int phase) {
    NwIcon::afterLoad(phase);
    if (phase != 0)
        return;
    // Restores the inherited name after loading. If no origin up the chain owns a name, the loaded
    // one is kept.
    if (!originDatabase())
        ownName_ = true;
    else if (!ownName_)
        for (SQLiteIF* from = originDatabase(); from; from = from->originDatabase())
            if (from->ownName_) {
                fileName_ = from->fileName_;
                break;
            }
}

void SQLiteIF::setNamedStatements(std::vector<std::string> texts) {
    // Statements are matched by position, not by text. Going from {"a","b"} to {"b"} finalizes
    // both prepared forms: entry 0 has a new text and entry 1 is gone. An entry with the same text
    // at the same place keeps its prepared form.
    for (std::size_t i = 0; i < namedTexts_.size(); ++i) {
        if (i < texts.size() && texts[i] == namedTexts_[i])
            continue;
        // current_ may be the very statement finalized below, so it is cleared first; otherwise it
        // would dangle. Markers count from 1, so entry i belongs to marker i + 1.
        if (currentMarker_ == static_cast<std::int32_t>(i + 1)) {
            current_ = nullptr;
            currentMarker_ = 0;
        }
        sqlite3_finalize(std::exchange(namedPrepared_[i], nullptr));
    }
    namedTexts_ = std::move(texts);
    // Shrinking loses nothing, as the loop has already finalized the entries past the new end.
    // Added entries start null and are prepared at first use.
    namedPrepared_.resize(namedTexts_.size(), nullptr);
}

Table& SQLiteIF::statementsTable() {
    if (statementsTable_)
        return *statementsTable_;
    // The texts are copied in once, when the table is made. While it exists, later changes through
    // setNamedStatements do not show in it.
    statementsTable_ = new Table(nullptr, List::copyMode);
    statementsTable_->setName(statementsTableName);
    statementsTable_->setDimensions(1, -1);
    statementsTable_->setColumnDataType(1, ldtString);
    statementsTable_->setColumnWidth(1, 150);
    TransientObject cell;
    for (std::size_t i = 0; i < namedTexts_.size(); ++i) {
        cell.setString(namedTexts_[i].c_str());
        statementsTable_->setCell(1, static_cast<std::int32_t>(i + 1), cell, false);
    }
    return *statementsTable_;
}

void SQLiteIF::applyStatementsTable() {
    if (!statementsTable_)
        return;
    std::vector<std::string> texts;
    TransientObject cell;
    for (std::int32_t row = 1; row <= statementsTable_->lastUsedRow(); ++row) {
        statementsTable_->getCell(1, row, cell);
        // A cell that holds no string still yields an entry, so row n stays statement n and the
        // numbers scripts use do not shift.
        const char* text = cell.getKind() == TransientObject::kindString ? cell.getString() : "";
        texts.emplace_back(text ? text : "");
    }
    setNamedStatements(std::move(texts));
}

void SQLiteIF::dropStatementsTable() {
    // The member is cleared before the release, so it never points at a released table. Edits have
    // to be applied before this, since applyStatementsTable does nothing without a table.
    if (Table* table = std::exchange(statementsTable_, nullptr))
        table->releaseFrom(nullptr);
}

void SQLiteIF::open(MemberAccess& request, bool readOnly) {
    if (db_)
        return;
    // Writing a file outside the model's folder reaches the computer; reading does not.
    if (namesFile() && refuseFile(request, fileName_, !readOnly))
        return;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // This default serves both an empty name and memoryName. It is a URI, so it works only
    // together with SQLITE_OPEN_URI, which is added in the branch without a file. The read-only
    // request has no effect on an in-memory database.
    const char* name = "file:?mode=memory";
    if (namesFile()) {
        name = fileName_.c_str();
        if (readOnly)
            flags = SQLITE_OPEN_READONLY;
    } else {
        flags |= SQLITE_OPEN_URI;
    }
    if (sqlite3_open_v2(name, &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually returns a connection even when opening fails: it carries the message and
        // must still be closed. The message is read before the close, and db_ is reset so that
        // isOpen answers false. A null connection means memory ran out.
        request.result->setError(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(SQLITE_NOMEM));
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_set_authorizer(db_, refuseFileAttachments, nullptr);
    SQLiteTableModule::registerDateFunction(db_);
    sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    SQLiteTableModule::registerOn(db_, this);
}

void SQLiteIF::close() {
    if (!db_)
        return;
    // A statement with marker 0 is in neither table, so it has to be finalized here. With any
    // other marker the loops below reach it, and finalizing it here as well would free it twice.
    if (currentMarker_ == 0)
        sqlite3_finalize(current_);
    for (sqlite3_stmt* statement : stored_)
        sqlite3_finalize(statement);
    stored_.clear();
    // The entries are set to null but kept, so named statements retain their numbers and are
    // prepared again after the next open. Handles of stored statements do not survive, as stored_
    // is emptied.
    for (sqlite3_stmt*& prepared : namedPrepared_) {
        sqlite3_finalize(prepared);
        prepared = nullptr;
    }
    // sqlite3_close_v2 keeps a connection alive internally while statements remain unfinalized, so
    // the statements go first for the file to be released now.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    current_ = nullptr;
    currentMarker_ = 0;
}

bool SQLiteIF::fail(MemberAccess& request) const {
    // Call this right after the failing SQLite call, with a database open: the next call on the
    // connection may replace the message.
    request.result->setError(sqlite3_errmsg(db_));
    return false;
}

bool SQLiteIF::needsOpen(MemberAccess& request) const {
    if (db_)
        return true;
    request.result->setError(noDatabaseText);
    return false;
}

bool SQLiteIF::needsStatement(MemberAccess& request) const {
    if (db_ && current_)
        return true;
    request.result->setError(noStatementText);
    return false;
}

void SQLiteIF::dropCurrent() {
    // A named or stored statement stays prepared in its table and merely stops being current.
    if (currentMarker_ == 0)
        sqlite3_finalize(current_);
    current_ = nullptr;
    currentMarker_ = 0;
}

void SQLiteIF::finalizeCurrent() {
    // The table entry is cleared along with the statement, or close would finalize it a second
    // time. A stored slot emptied this way is reused by storeCurrent; a named one is prepared
    // again when next used.
    if (currentMarker_ > 0)
        namedPrepared_[static_cast<std::size_t>(currentMarker_ - 1)] = nullptr;
    else if (currentMarker_ < 0)
        stored_[static_cast<std::size_t>(-currentMarker_ - 1)] = nullptr;
    sqlite3_finalize(current_);
    current_ = nullptr;
    currentMarker_ = 0;
}

void SQLiteIF::storeCurrent(MemberAccess& request) {
    if (!needsStatement(request))
        return;
    // A statement already held by a table is refused, so that no statement has two entries and two
    // finalizations.
    if (currentMarker_ != 0) {
        request.result->setError(noStatementText);
        return;
    }
    // The first free slot is taken before the vector grows. With slots {used, null, used} the
    // statement goes into entry 1 and its handle is -2. A handle may therefore be given out again
    // after its statement was finalized.
    std::size_t entry = 0;
    while (entry < stored_.size() && stored_[entry])
        ++entry;
    if (entry == stored_.size())
        stored_.push_back(current_);
    else
        stored_[entry] = current_;
    currentMarker_ = -static_cast<std::int32_t>(entry) - 1;
    request.result->setInteger(currentMarker_);
}

bool SQLiteIF::useStatement(MemberAccess& request, std::int32_t handle) {
    if (!needsOpen(request))
        return false;
    sqlite3_stmt* statement = nullptr;
    if (handle < 0) {
        // A stored statement's handle makes it current again.
        const auto entry = static_cast<std::size_t>(-static_cast<std::int64_t>(handle) - 1);
        if (entry >= stored_.size() || !stored_[entry]) {
            request.result->setErrorIdArgs2(notInRangeMessage, MsgArg::fromInt(handle),
                                            MsgArg::fromString(rangeText(stored_.size()).c_str()));
            return false;
        }
        // Choosing the statement that is already current skips the drop and just resets it below.
        // For a different one, an unheld current statement is finalized here, as nothing else
        // would refer to it afterwards.
        if (current_ != stored_[entry])
            dropCurrent();
        statement = stored_[entry];
    } else if (handle == 0) {
        request.result->setErrorIdArgs2(notInRangeMessage, MsgArg::fromInt(handle),
                                        MsgArg::fromString(rangeText(stored_.size()).c_str()));
        return false;
    } else if (static_cast<std::size_t>(handle) > namedTexts_.size()) {
        if (namedTexts_.empty())
            request.result->setErrorId(CommonMessages::outOfRange);
        else
            request.result->setErrorIdArgs2(
                notInRangeMessage, MsgArg::fromInt(handle),
                MsgArg::fromString(rangeText(namedTexts_.size()).c_str()));
        return false;
    } else {
        sqlite3_stmt*& prepared = namedPrepared_[static_cast<std::size_t>(handle - 1)];
        // The old statement is dropped before the new one is compiled, so after a failed prepare
        // there is no current statement at all. The entry stays null then, and the next use tries
        // again.
        if (current_ != prepared || !prepared)
            dropCurrent();
        if (!prepared && sqlite3_prepare_v2(db_, namedTexts_[handle - 1].c_str(), -1, &prepared,
                                            nullptr) != SQLITE_OK)
            return fail(request);
        statement = prepared;
    }
    current_ = statement;
    currentMarker_ = handle;
    // A reset rewinds the statement but keeps its bindings: parameters that are not bound again
    // hold their earlier values.
    sqlite3_reset(current_);
    return true;
}

bool SQLiteIF::bindArguments(MemberAccess& request, sqlite3_stmt* statement, std::int32_t first) {
    for (std::int32_t i = first; i < request.argumentCount; ++i) {
        const Value& value = *request.arguments[i];
        // SQLite numbers parameters from 1. With first = 1, arguments[1] goes to parameter 1,
        // while an error about it names argument 2, the position the script's writer sees.
        const int parameter = i - first + 1;
        int code = SQLITE_OK;
        if (value.getKind() == Value::kindString)
            code = sqlite3_bind_text(statement, parameter, value.getString(), -1, SQLITE_TRANSIENT);
        else if (value.getKind() == Value::kindInteger)
            code = sqlite3_bind_int(statement, parameter, value.getInteger());
        else if (isRealValued(value.getKind()))
            code = sqlite3_bind_double(statement, parameter, value.getNumber());
        else {
            request.result->setArgTypeError(memberName(request), i + 1, "string|integer|real");
            return false;
        }
        // Supplying more arguments than the statement has parameters ends here, as SQLite answers
        // SQLITE_RANGE.
        if (code != SQLITE_OK)
            return fail(request);
    }
    return true;
}

void SQLiteIF::runSql(MemberAccess& request) {
    if (!needsOpen(request))
        return;
    Value& result = *request.result;
    // Two call forms are accepted: text then values, or table, text, then values. The values start
    // after the text, at index 1 or 2. At least one argument must be present.
    const bool textFirst = request.arguments[0]->getKind() == Value::kindString;
    Table* table = nullptr;
    if (!textFirst) {
        if (request.argumentCount < 2 || request.arguments[1]->getKind() != Value::kindString)
            return result.setArgTypeError(memberName(request), request.argumentCount < 2 ? 1 : 2,
                                          "string");
        table = request.arguments[0]->getTableForAccess(request, 0);
        if (!table)
            return result.setArgTypeError(memberName(request), 1, "table");
    }
    const std::int32_t textArgument = textFirst ? 0 : 1;
    OwnStatement own;
    // Only the first statement in the text is compiled; the null last argument discards where the
    // rest begins.
    if (sqlite3_prepare_v2(db_, request.arguments[textArgument]->getString(), -1, &own.statement,
                           nullptr) != SQLITE_OK) {
        fail(request);
        return;
    }
    if (!own.statement)
        return; // a text without a statement runs nothing
    if (!bindArguments(request, own.statement, textArgument + 1))
        return;
    // One step completes a statement that returns no rows. For a query it fetches the first row,
    // which fillTable expects; without a table argument no further rows are fetched. A query
    // without rows leaves the given table as it was.
    int code = sqlite3_step(own.statement);
    if (table && code == SQLITE_ROW)
        code = fillTable(*table, own.statement);
    if (code != SQLITE_DONE && code != SQLITE_ROW && code != SQLITE_OK)
        fail(request);
}

void SQLiteIF::runWithValues(MemberAccess& request) {
    if (!needsOpen(request))
        return;
    Table* table = request.arguments[1]->getTableForAccess(request, 1);
    if (!table)
        return request.result->setArgTypeError(memberName(request), 2, "table");
    OwnStatement own;
    if (sqlite3_prepare_v2(db_, request.arguments[0]->getString(), -1, &own.statement, nullptr) !=
        SQLITE_OK) {
        fail(request);
        return;
    }
    if (!own.statement)
        return;
    const std::int32_t rows = table->store() ? table->store()->maxUsedRowsOfColumns() : 0;
    const std::int32_t columns = table->lastUsedColumn();
    Value cell;
    char text[boundTextSize];
    // Builds messages such as "name - Col 2, Row 5: reason". Column 0 marks a failure of running
    // the whole row rather than of binding one cell.
    auto rowError = [&](std::int32_t column, std::int32_t row) {
        char message[64];
        if (column > 0)
            std::snprintf(message, sizeof message, " - Col %d, Row %d: ", column, row);
        else
            std::snprintf(message, sizeof message, " - Row %d: ", row);
        request.result->setError(
            (std::string(memberName(request)) + message + sqlite3_errmsg(db_)).c_str());
    };
    // The statement runs once per table row, with column n bound to parameter n: two rows of three
    // columns run an INSERT with three placeholders twice. More columns than parameters fail at
    // the first extra column. No transaction is opened here, so an error does not make this method
    // undo earlier rows.
    for (std::int32_t row = 1; row <= rows; ++row) {
        for (std::int32_t column = 1; column <= columns; ++column) {
            table->getCell(column, row, cell);
            const std::uint8_t kind = cell.getKind();
            int code;
            if (kind == Value::kindInteger) {
                code = sqlite3_bind_int(own.statement, column, cell.getInteger());
            } else if (kind >= Value::kindReal && kind <= Value::kindDateTime) {
                // The range test above relies on the real-valued kinds being numbered
                // consecutively from kindReal to kindDateTime.
                code = sqlite3_bind_double(own.statement, column, cell.getNumber());
            } else if (kind == Value::kindString) {
                code = sqlite3_bind_text(own.statement, column, cell.getString(), -1,
                                         SQLITE_TRANSIENT);
            } else if (kind == Value::kindVoid) {
                // An empty cell is bound explicitly as empty text, not as NULL; skipping it would
                // leave the previous row's value in the parameter.
                code = sqlite3_bind_text(own.statement, column, "", 0, SQLITE_STATIC);
            } else {
                // Cells holding a list are bound by the list's name, cut to 119 bytes plus the
                // terminator, and a missing list or name gives empty text. The remaining kinds use
                // their printed form.
                const List* list = kind == Value::kindListVar || kind == Value::kindDetachedListVar
                                       ? cell.getList()
                                       : nullptr;
                if (list || kind == Value::kindListVar || kind == Value::kindDetachedListVar)
                    std::snprintf(text, sizeof text, "%s",
                                  list && list->name() ? list->name() : "");
                else
                    cell.printOn(text, sizeof text);
                code = sqlite3_bind_text(own.statement, column, text, -1, SQLITE_TRANSIENT);
            }
            if (code != SQLITE_OK)
                return rowError(column, row);
        }
        // Rows a statement returns are not read. The reset has to come before the next row,
        // because SQLite refuses to bind to a statement that has been stepped and not reset.
        const int code = sqlite3_step(own.statement);
        if ((code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) ||
            sqlite3_reset(own.statement) != SQLITE_OK)
            return rowError(0, row);
    }
}

void SQLiteIF::copyDatabase(MemberAccess& request, bool save) {
    if (!needsOpen(request))
        return;
    const char* file = request.arguments[0]->getString();
    if (!file)
        file = "";
    if (refuseFile(request, file, save))
        return;
    sqlite3* other = nullptr;
    const int flags = save ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    bool failed = sqlite3_open_v2(file, &other, flags, nullptr) != SQLITE_OK;
    if (!failed) {
        // The destination comes first in sqlite3_backup_init. Saving writes this database into the
        // file; loading replaces the contents of the open database with the file's.
        sqlite3_backup* backup = save ? sqlite3_backup_init(other, "main", db_, "main")
                                      : sqlite3_backup_init(db_, "main", other, "main");
        failed = !backup;
        if (backup) {
            // Passing -1 copies all pages in one step, so anything but SQLITE_DONE is a failure.
            failed = sqlite3_backup_step(backup, -1) != SQLITE_DONE;
            // Finish stands left of the || so that it runs even after a failed step, which is
            // needed to release the backup. The step's failure is kept because finish does not
            // report a busy or locked database.
            failed = sqlite3_backup_finish(backup) != SQLITE_OK || failed;
        }
    }
    if (failed) {
        // The file's connection tells why; a backup refused by the model's own database leaves
        // its reason there.
        sqlite3* reason = !other || sqlite3_errcode(other) != SQLITE_OK || save ? other : db_;
        request.result->setError(reason ? sqlite3_errmsg(reason) : sqlite3_errstr(SQLITE_NOMEM));
    }
    sqlite3_close_v2(other);
}

void SQLiteIF::removeFile(MemberAccess& request) {
    if (!namesFile()) {
        request.result->setBoolean(false);
        return;
    }
    // Checked before deleteFile, which closes the database first: a refusal thus leaves the
    // database open and its statements intact.
    if (ModelFolderAccess::refuseForMember(request, std::filesystem::path(fileName_)))
        return;
    request.result->setBoolean(deleteFile());
}

bool SQLiteIF::deleteFile() {
    if (!namesFile())
        return false;
    // The connection must let go of the file first, as some platforms will not remove an open
    // file. The database stays closed even if the removal then fails.
    close();
    std::error_code error;
    // Files only: a folder of that name stays.
    const bool folder =
        std::filesystem::is_directory(std::filesystem::symlink_status(fileName_, error));
    // symlink_status does not follow links, so a link to a folder is not taken for a folder, and
    // remove deletes the link rather than its target. With the error argument a missing file or a
    // failed removal gives false instead of an exception.
    return !folder && std::filesystem::remove(fileName_, error);
}

bool SQLiteIF::deleteFileAfterQuestion() {
    // For an in-memory database the question is not shown. Any answer but yes returns before the
    // database is closed.
    if (!namesFile() || showMessageUtf8("Do you really want to delete the file?", buttonsYesNo,
                                        iconQuestion) != answerYes)
        return false;
    return deleteFile();
}
