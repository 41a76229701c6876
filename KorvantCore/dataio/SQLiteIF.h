// An embedded SQL database for methods: a private in-memory database or a database file,
// opened through SQLite. Methods run SQL text, step through prepared statements, fill tables
// from queries and feed whole tables into one statement; the model's tables are reachable from
// SQL through the table module. Named statements are kept with the model and run by number.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct MemberAccess;
struct sqlite3;
struct sqlite3_stmt;
class Table;
class TransientObject;

class KORVANT_CORE_API SQLiteIF : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static const ClassFactory::Registration factory;

    // The predefined icon of a new object.
    static constexpr std::int32_t iconNameId = 499;
    static constexpr const char* memoryName = ":memory:";

    SQLiteIF(SQLiteIF* templateObject, int mode);
    // Closes an open database.
    ~SQLiteIF() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    // Empty stands for no name, which opens a private in-memory database as ":memory:" does.
    const std::string& fileName() const { return fileName_; }
    bool ownsFileName() const { return ownName_; }
    // Makes the name own (an empty one clears it) and passes it on to derived objects without
    // a name of their own; an open database stays open.
    void setFileName(const std::string& name);
    // Gives up an own name for the origin's, and passes it on to derived objects without a
    // name of their own.
    void inheritFileName();
    bool isOpen() const { return db_ != nullptr; }
    sqlite3* connection() const { return db_; }
    // Whether the name stands for a file rather than an in-memory database.
    bool namesFile() const { return !fileName_.empty() && fileName_ != memoryName; }

    const std::vector<std::string>& namedStatements() const { return namedTexts_; }
    // Replaces the named statements; the prepared form of each one whose text changed or
    // that is gone is finalized.
    void setNamedStatements(std::vector<std::string> texts);
    // The table the dialog edits the named statements in, one text a row in column 1; made at
    // its first use and kept until the dialog closes.
    Table& statementsTable();
    Table* openStatementsTable() const { return statementsTable_; }
    // The texts of the table's column 1 become the named statements.
    void applyStatementsTable();
    void dropStatementsTable();

    // Opens the database unless one is open; a failure, or a refusal of a file that the model
    // may not write, goes into the request's result.
    void open(MemberAccess& request, bool readOnly);
    // Finalizes every statement and closes the connection; nothing without one.
    void close();
    // Closes the database and deletes its file (never a folder); whether the file went.
    // False for an in-memory database.
    bool deleteFile();
    // deleteFile once the user agreed to it.
    bool deleteFileAfterQuestion();

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // Phase 0: without origin the name is own.
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

private:
    SQLiteIF* originDatabase() const;
    void passOnToDerivatives();
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);
    bool accessDatabaseMember(std::int32_t id, MemberAccess& request);
    // The connection's last error text as the request's result; false.
    bool fail(MemberAccess& request) const;
    // False, with "No database opened!" in the result, without an open database.
    bool needsOpen(MemberAccess& request) const;
    // False, with "No prepared statement!", without an open database or current statement.
    bool needsStatement(MemberAccess& request) const;
    // The current statement goes unless a table holds it.
    void dropCurrent();
    void finalizeCurrent();
    void storeCurrent(MemberAccess& request);
    // Makes a named statement (1 to n) or a stored one (-1, -2, ...) current and resets it;
    // false with the error in the result.
    bool useStatement(MemberAccess& request, std::int32_t handle);
    // Binds the arguments from `first` on to parameters 1, 2, ...; false with the error.
    bool bindArguments(MemberAccess& request, sqlite3_stmt* statement, std::int32_t first);
    void runSql(MemberAccess& request);
    void runWithValues(MemberAccess& request);
    void copyDatabase(MemberAccess& request, bool save);
    void removeFile(MemberAccess& request);

    std::string fileName_;
    bool ownName_ = true;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* current_ = nullptr;
    // 0: the current statement belongs to no table; n > 0: named statement n; -(k + 1):
    // entry k of the stored statements. A held statement outlives being replaced as current.
    std::int32_t currentMarker_ = 0;
    std::vector<sqlite3_stmt*> stored_;
    // The texts are saved with the model, their prepared forms (null until used) are not.
    std::vector<std::string> namedTexts_;
    std::vector<sqlite3_stmt*> namedPrepared_;
    Table* statementsTable_ = nullptr;
};
