// The common base of the Oracle objects, one class per generation of the Oracle client: logging
// in to a connection entry of the generation's client, logging out, running statements as
// dynamic SQL with descriptors and filling result tables, reporting the client's errors, and
// the keyword block. The generation's client is the subclass's.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/dataio/DataBasePwd.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <memory>
#include <string>

class OracleClient;
namespace OracleRuntime {
struct Sqlda;
}

class KORVANT_CORE_API DataBaseOra : public DataBasePwd {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;

    // The predefined icon of a new object.
    static constexpr std::int32_t iconNameId = 500;
    // The longest user name and password, and the longest database text, a CONNECT carries.
    static constexpr std::size_t credentialCapacity = 32;
    static constexpr std::size_t databaseCapacity = 64;
    // A statement text of this many bytes or more is refused.
    static constexpr std::size_t statementLimit = 32767;

    DataBaseOra(DataBaseOra* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;

    // Whether a CONNECT can carry the three texts.
    static bool fitsConnect(const std::string& user, const std::string& password,
                            const std::string& database);
    // The message that the object cannot log in with texts that long.
    void showCredentialsTooLong() const;
    // The entry of the client's connection table the object holds, or -1.
    std::int32_t connectionIndex() const { return connectionIndex_; }

    void executeSql(TransientObject& result, const char* member, const std::string& sql,
                    const Parameters& parameters, Table* table) override;
    bool connect(MemberAccess* request) override;
    void disconnect() override;
    // A plain identifier, possibly with its schema, goes as it stands; any other name is
    // quoted.
    std::string sqlName(const std::string& name) const override;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

protected:
    // The generation's client, shared by every object of the class.
    virtual OracleClient& client() const = 0;
    // The keyword the block is saved under.
    virtual const char* blockKeyword() const = 0;
    // Commits and releases the held entry; false, with the entry kept, when that fails.
    bool closeConnection();
    // For the destructor: closeConnection, and the entry is given up even when the release
    // fails, so that no entry names an object that is gone.
    void releaseConnection();

private:
    bool accessOracleMember(std::int32_t id, MemberAccess& request);
    std::int32_t openConnection();
    // The status field shows the client's short message after a failure, else nothing.
    void showClientMessage();
    void reportSqlError(TransientObject& result, const char* member, const std::string& sql);
    // Describes the query into the table and fetches its rows; false at an error.
    bool fetchInto(Table& table, OracleRuntime::Sqlda& select, std::int32_t entry);
    void freeSelectDescriptor(OracleRuntime::Sqlda* select) const;

    std::int32_t connectionIndex_ = -1;
};
