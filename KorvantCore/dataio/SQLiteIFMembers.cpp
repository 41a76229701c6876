// The members that the method language reaches on an SQLite interface object, and its keyword
// block.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/dataio/DatabaseHiddenNames.h"
#include "KorvantCore/dataio/SQLiteIF.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <sqlite3.h>

namespace {

namespace SQLiteIFMember {
// These ids tie the rows below to the cases of accessDatabaseMember, so a new member needs a row
// and a case as well as an id. Two rows may share an id when a member has a name per language:
// "Filename" and "Dateiname" both lead to filename.
enum Id : std::int32_t {
    filename = 1,
    open = 2,
    exec = 3,
    prepare = 4,
    step = 5,
    bindString = 6,
    bindInteger = 7,
    bindReal = 8,
    getColumnCount = 9,
    getColumnString = 10,
    getColumnInteger = 11,
    getColumnReal = 12,
    resetStatement = 13,
    finalize = 14,
    storeStatement = 15,
    useStatement = 16,
    executeStatement = 17,
    close = 18,
    setBusyTimeout = 19,
    sql = 20,
    sqlWithValues = 21,
    version = 22,
    isOpen = 23,
    loadFromFile = 24,
    saveToFile = 25,
    remove = 26,
    enableSharedCache = 27,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(filename, "Filename", english, dtString).writable(),
    member(filename, "Dateiname", german, dtString).writable(),
    member(open, "open", both, dtVoid).method().args({dtBoolean}, -1).help("[readOnly:boolean:=false]"),
    member(isOpen, "IsOpen", both, dtBoolean),
    member(exec, "exec", both, dtVoid).method().args({dtString}, 1).help("SQL-String:string"),
    member(prepare, "prepare", both, dtVoid).method().args({dtString}, 1).help("SQL-String:string"),
    member(bindString, "bindString", both, dtVoid).method().args({dtInteger, dtString}, 2).help("ArgumentIndex:integer, StringToBind:string"),
    member(bindInteger, "bindInteger", both, dtVoid).method().args({dtInteger, dtInteger}, 2).help("ArgumentIndex:integer, IntegerToBind:integer"),
    member(bindReal, "bindReal", both, dtVoid).method().args({dtInteger, dtAny}, 2).help("ArgumentIndex:integer, RealToBind:real"),
    member(step, "step", both, dtBoolean).method(),
    member(getColumnCount, "getColumnCount", both, dtInteger).method(),
    member(getColumnString, "getColumnString", both, dtString).method().args({dtInteger}, 1).help("ColumnIndex:integer"),
    member(getColumnInteger, "getColumnInteger", both, dtInteger).method().args({dtInteger}, 1).help("ColumnIndex:integer"),
    member(getColumnReal, "getColumnReal", both, dtReal).method().args({dtInteger}, 1).help("ColumnIndex:integer"),
    member(resetStatement, "resetStatement", both, dtVoid).method(),
    member(finalize, "finalize", both, dtVoid).method(),
    member(storeStatement, "storeStatement", both, dtInteger).method(),
    member(useStatement, "useStatement", both, dtVoid).method().args({dtInteger}, 1).help("StatementHandle:integer"),
    member(executeStatement, "executeStatement", both, dtVoid).method().args({dtRepeat, dtAny}, openArgumentCount, 1).help("StatementHandle:integer [, SQL-Parameter:any, ...]"),
    member(close, "close", both, dtVoid).method(),
    member(sqlWithValues, "sqlWithValues", unlisted, dtVoid).method().args({dtString, dtAny}, 2).help("SQL-String:string, Values:table"),
    member(version, "SQLiteVersion", unlisted, dtString).expert(),
    member(setBusyTimeout, "setBusyTimeout", both, dtVoid).method().args({dtInteger}, 1),
    member(sql, "sql", both, dtInteger).method().args({dtRepeat, dtAny}, openArgumentCount, 1).help("[Result:table,] SQL-String:string [, SQL-Parameter:any, ...]"),
    member(saveToFile, "saveToFile", both, dtVoid).method().args({dtString}, 1).help("Filename:string"),
    member(loadFromFile, "loadFromFile", both, dtVoid).method().args({dtString}, 1).help("Filename:string"),
    member(remove, "remove", english, dtBoolean).method(),
    member(remove, "löschen", german, dtBoolean).method(),
    member(enableSharedCache, "enableSharedCache", unlisted, dtVoid).method().args({dtBoolean}, 1),
    endOfRows(SQLiteIF::members),
};
// clang-format on
} // namespace SQLiteIFMember

namespace SQLiteIFKeyword {
// Ids start at 1 because readOwnKeyword takes a 0 from the lookup as "not a keyword of this
// class".
enum Id : std::int32_t {
    filename = 1,
    statements,
};

// The texts must stay equal to those that writeTo writes, or saved blocks would no longer be
// recognised when they are read.
constinit const KeywordRow rows[] = {
    {filename, "filename"},
    {statements, "Statements"},
    {0, nullptr},
};
} // namespace SQLiteIFKeyword

using Value = TransientObject;

} // namespace

// Being constinit, both tables are set up at compile time and are ready before any dynamic
// initialiser runs.
constinit MemberTable SQLiteIF::members("SQLiteIF", SQLiteIFMember::rows, sqliteHiddenNames);
constinit KeywordTable SQLiteIF::keywords("SQLiteIF", SQLiteIFKeyword::rows);

std::unique_ptr<MemberList> SQLiteIF::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

// The base class's answer is passed as a callable, so it is worked out only if the table calls for
// it. canAddUserAttribute works the same way.
int SQLiteIF::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

bool SQLiteIF::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

// The table gets two ways to finish the request: one runs a member of this class by its id, the
// other hands the whole request to the base class.
bool SQLiteIF::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessDatabaseMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

// Returns true for every id it knows, even when the call failed, because errors travel in the
// request and its result; false means only that the id has no case. Apart from open, the cases
// read their arguments without looking at argumentCount, so they rely on the caller to have passed
// as many as the member rows demand.
bool SQLiteIF::accessDatabaseMember(std::int32_t id, MemberAccess& request) {
    Value& result = *request.result;
    auto argument = [&](std::int32_t i) -> const Value& { return *request.arguments[i]; };
    switch (id) {
    case SQLiteIFMember::filename:
        if (request.mode == MemberAccess::assignment) {
            // A null string is taken as an empty file name.
            const char* name = request.assigned->getString();
            setFileName(name ? name : "");
        } else {
            result.setString(fileName_.c_str());
            // Tells the caller whether the name is the object's own. The same flag decides in
            // writeTo whether the name is saved.
            request.ownership = ownName_ ? 1 : 0;
        }
        return true;
    case SQLiteIFMember::open:
        // The argument is optional. The count is tested first, so argument(0) is not touched in a
        // call without arguments, which opens with readOnly false.
        open(request, request.argumentCount > 0 && argument(0).getBoolean());
        return true;
    case SQLiteIFMember::isOpen:
        result.setBoolean(isOpen());
        return true;
    case SQLiteIFMember::exec:
        if (needsOpen(request)) {
            char* message = nullptr;
            // Runs all statements in the string one after another. No row callback is given, so
            // rows that a SELECT yields are dropped. SQLite's own message is preferred, and the
            // connection's last error stands in when there is none.
            if (sqlite3_exec(db_, argument(0).getString(), nullptr, nullptr, &message) != SQLITE_OK)
                result.setError(message ? message : sqlite3_errmsg(db_));
            // The message comes from SQLite's allocator and must go back to it; sqlite3_free
            // ignores the null that a run without error leaves.
            sqlite3_free(message);
        }
        return true;
    case SQLiteIFMember::prepare:
        if (needsOpen(request)) {
            // The current statement has to go first, because sqlite3_prepare_v2 overwrites
            // current_ and the old handle would be lost.
            dropCurrent();
            // The length -1 means the text is read up to its terminator. Only the first statement
            // in it is compiled, since no tail pointer is passed, and on an error SQLite sets
            // current_ to null.
            if (sqlite3_prepare_v2(db_, argument(0).getString(), -1, &current_, nullptr) !=
                SQLITE_OK)
                fail(request);
        }
        return true;
    case SQLiteIFMember::bindString:
    case SQLiteIFMember::bindInteger:
    case SQLiteIFMember::bindReal: {
        if (!needsStatement(request))
            return true;
        // SQLite counts parameters from 1, while the getColumn members count columns from 0. A
        // number out of range comes back as an error code and ends in fail below.
        const int parameter = argument(0).getInteger();
        const Value& value = argument(1);
        // For bindReal an integer value is widened, so 3 is bound as 3.0; other kinds below
        // kindTimeSequence give their number, and kinds from there on bind 0.0.
        int code;
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so the argument need not live until
        // the statement is stepped.
        if (id == SQLiteIFMember::bindString)
            code = sqlite3_bind_text(current_, parameter, value.getString(), -1, SQLITE_TRANSIENT);
        else if (id == SQLiteIFMember::bindInteger)
            code = sqlite3_bind_int(current_, parameter, value.getInteger());
        else
            code = sqlite3_bind_double(
                current_, parameter,
                value.getKind() == Value::kindInteger
                    ? value.getInteger()
                    : (value.getKind() < Value::kindTimeSequence ? value.getNumber() : 0.0));
        if (code != SQLITE_OK)
            fail(request);
        return true;
    }
    case SQLiteIFMember::step:
        if (needsStatement(request)) {
            // True means a row is ready for the getColumn members, false that the statement has
            // finished. Any other code, such as SQLITE_BUSY, is an error.
            const int code = sqlite3_step(current_);
            if (code == SQLITE_ROW || code == SQLITE_DONE)
                result.setBoolean(code == SQLITE_ROW);
            else
                fail(request);
        }
        return true;
    case SQLiteIFMember::getColumnCount:
        if (needsStatement(request))
            result.setInteger(sqlite3_column_count(current_));
        return true;
    case SQLiteIFMember::getColumnString:
        if (needsStatement(request)) {
            // SQLite returns null for an SQL NULL, which becomes an empty string here, so the
            // caller can't tell the two apart. The text belongs to the statement and lasts only
            // until it is stepped, reset or finalized.
            const auto* text = reinterpret_cast<const char*>(
                sqlite3_column_text(current_, argument(0).getInteger()));
            result.setString(text ? text : "");
        }
        return true;
    case SQLiteIFMember::getColumnInteger:
        if (needsStatement(request))
            result.setInteger(sqlite3_column_int(current_, argument(0).getInteger()));
        return true;
    case SQLiteIFMember::getColumnReal:
        if (needsStatement(request))
            result.setNumber(Value::kindReal,
                             sqlite3_column_double(current_, argument(0).getInteger()));
        return true;
    case SQLiteIFMember::resetStatement:
        // sqlite3_reset returns the error of the last step, if it had one, so a failed step is
        // reported again here. Bound values survive the reset.
        if (needsStatement(request) && sqlite3_reset(current_) != SQLITE_OK)
            fail(request);
        return true;
    case SQLiteIFMember::finalize:
        if (needsStatement(request))
            finalizeCurrent();
        return true;
    case SQLiteIFMember::storeStatement:
        storeCurrent(request);
        return true;
    case SQLiteIFMember::useStatement:
        useStatement(request, argument(0).getInteger());
        return true;
    case SQLiteIFMember::executeStatement: {
        // The member row allows any type for every argument, so the handle's type has to be
        // checked here.
        if (argument(0).getKind() != Value::kindInteger) {
            result.setArgTypeError(request.name ? request.name->getText() : "", 1, "integer");
            return true;
        }
        // The order matters: useStatement selects the stored statement first, and bindArguments
        // then gets current_ as that call left it. Argument 0 is the handle, so the SQL parameters
        // start at index 1.
        if (!useStatement(request, argument(0).getInteger()) ||
            !bindArguments(request, current_, 1))
            return true;
        // One step completes a statement that yields no rows. If a row does come, it is not handed
        // out, and the reset keeps the statement from staying active with its read lock.
        const int code = sqlite3_step(current_);
        if (code == SQLITE_ROW)
            sqlite3_reset(current_);
        else if (code != SQLITE_DONE)
            fail(request);
        return true;
    }
    case SQLiteIFMember::close:
        close();
        return true;
    case SQLiteIFMember::setBusyTimeout:
        if (needsOpen(request) && sqlite3_busy_timeout(db_, argument(0).getInteger()) != SQLITE_OK)
            fail(request);
        return true;
    case SQLiteIFMember::sql:
        runSql(request);
        return true;
    case SQLiteIFMember::sqlWithValues:
        runWithValues(request);
        return true;
    case SQLiteIFMember::version:
        result.setString(sqlite3_libversion());
        return true;
    case SQLiteIFMember::saveToFile:
    case SQLiteIFMember::loadFromFile:
        // Saving and loading share one routine; the flag gives the direction.
        copyDatabase(request, id == SQLiteIFMember::saveToFile);
        return true;
    case SQLiteIFMember::remove:
        removeFile(request);
        return true;
    case SQLiteIFMember::enableSharedCache:
        // This setting holds for the whole process, not for this object's connection, and affects
        // only connections opened afterwards. That is why no open database is needed.
        sqlite3_enable_shared_cache(argument(0).getBoolean() ? 1 : 0);
        return true;
    default:
        return false;
    }
}

// Writes the base class's data first, then the own keywords. A name that isn't the object's own,
// an empty name and an empty statement list leave no keyword behind. Two statements give
// "Statements", the count 2 and then two strings.
bool SQLiteIF::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("SQLiteIF");
    if (!NwIcon::writeTo(writer))
        return false;
    if (ownName_ && !fileName_.empty()) {
        writer.writeKeyword("filename");
        writer.writeWideString(BaseDLL::toUnicodeString(fileName_.c_str()).c_str());
    }
    if (!namedTexts_.empty()) {
        writer.writeKeyword("Statements");
        // The count must come before the texts, as readOwnKeyword reads it to know how many
        // strings follow.
        writer.writeSpacedInt(static_cast<int>(namedTexts_.size()));
        for (const std::string& text : namedTexts_)
            writer.writeWideString(BaseDLL::toUnicodeString(text.c_str()).c_str());
    }
    writer.endBlock();
    return true;
}

// Own keywords are tried first. readOwnKeyword leaves a foreign keyword unconsumed, so the base
// class still finds it in the reader.
int SQLiteIF::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (!readOwnKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    }
    return 0;
}

bool SQLiteIF::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    const std::int32_t id = keywords.find(keyword);
    if (id == 0)
        return false;
    // Consumed only now that the keyword is known to be one of this class.
    reader.consumeKeyword();
    switch (id) {
    case SQLiteIFKeyword::filename: {
        const char16_t* wide = reader.readWideString();
        fileName_ = wide ? BaseDLL::toUtf8String(wide) : std::string();
        // A name from the file counts as the object's own, so the next writeTo saves it again.
        ownName_ = true;
        break;
    }
    case SQLiteIFKeyword::statements: {
        // With a count of zero or less the loop doesn't run, and an empty list replaces the
        // statements.
        const int count = reader.readInt();
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i) {
            const char16_t* wide = reader.readWideString();
            // A file that ends early keeps the statements read so far.
            if (!wide)
                break;
            texts.push_back(BaseDLL::toUtf8String(wide));
        }
        setNamedStatements(std::move(texts));
        break;
    }
    }
    return true;
}
