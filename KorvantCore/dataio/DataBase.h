// The common base of the model objects through which methods reach a relational database over
// a client interface: the data source, how errors reach the methods, how result tables are
// typed, the connection state and the last error; the members that run SQL and move tables,
// and the SQL text they send. Connecting, running a statement and fetching its result are the
// subclasses' work.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct MemberAccess;
class Table;
class TransientObject;

class KORVANT_CORE_API DataBase : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;

    static constexpr std::uint32_t connectedFlag = 1u << 0;
    static constexpr std::uint32_t errorStopOffFlag = 1u << 1;
    static constexpr std::uint32_t transactionFlag = 1u << 2;
    static constexpr std::uint32_t formatTableFlag = 1u << 3;
    static constexpr std::uint32_t convertingDriverFlag = 1u << 4;
    // The open dialog shows the status text and which fields the connection's state allows.
    static constexpr int dialogStateEvent = 100;

    // Values a statement takes at its parameter markers ("?"), as text; none stands for NULL.
    using Parameters = std::vector<std::optional<std::string>>;

    DataBase(DataBase* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;

    bool isConnected() const { return flags_ & connectedFlag; }
    bool errorStop() const { return !(flags_ & errorStopOffFlag); }
    bool inTransaction() const { return flags_ & transactionFlag; }
    bool formatTable() const { return flags_ & formatTableFlag; }
    bool convertingDriver() const { return flags_ & convertingDriverFlag; }
    void setFlag(std::uint32_t flag, bool on) { flags_ = on ? flags_ | flag : flags_ & ~flag; }
    const std::string& databaseName() const { return databaseName_; }
    void setDatabaseName(const std::string& name) { databaseName_ = name; }
    const std::string& errorMessage() const { return errorMessage_; }
    void setErrorMessage(const std::string& message) { errorMessage_ = message; }
    std::int32_t errorCode() const { return errorCode_; }
    void setErrorCode(std::int32_t code) { errorCode_ = code; }
    // What the status field of an open dialog shows; not saved.
    const std::string& statusText() const { return statusText_; }
    // The text goes into the status field of an open dialog, which also follows the
    // connection's state.
    void showStatus(const std::string& text);

    // Runs one SQL text with its parameters on the open connection. A result set fills the
    // table; without one it is the error "A table is necessary for the data in %.". A failure
    // that must end the calling method leaves an error value in the result.
    virtual void executeSql(TransientObject& result, const char* member, const std::string& sql,
                            const Parameters& parameters, Table* table) = 0;
    // A table or column name as the statements built by readTable, insertTable, updateTable
    // and deleteRows carry it; as it stands unless the database needs it quoted.
    virtual std::string sqlName(const std::string& name) const { return name; }
    // Logs in with the stored settings; with a request the computer-access check comes first.
    // A subclass logs in, then calls this body, which marks the object connected.
    virtual bool connect(MemberAccess* request);
    // A subclass logs out, then calls this body.
    virtual void disconnect();

    // The statement of `sql`'s arguments: its text, with every "%s" that stands alone inside a
    // quoted SQL string turned into a parameter marker and its value into `parameters`, and
    // every other conversion formatted into the text. False with the error in the result.
    bool formatSqlArguments(MemberAccess& request, std::string& sql, Parameters& parameters,
                            Table*& table);

    bool writeTo(ObjFileWriter& writer) override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

protected:
    // One keyword of the base's; false (nothing consumed) for any other.
    bool readDataBaseKeyword(ObjFileReader& reader, const char* keyword);

private:
    bool accessDataBaseMember(std::int32_t id, MemberAccess& request);
    void insertTable(TransientObject& result, const char* member, Table& table,
                     const std::string& name);
    void updateTable(TransientObject& result, const char* member, Table& table,
                     const std::string& name, std::int32_t keyColumn);
    // A conversion's text for one parameter; false with the error in the result.
    bool formatSqlArgument(MemberAccess& request, const std::string& conversion,
                           std::int32_t number, const TransientObject& value, std::string& out);

    std::uint32_t flags_ = formatTableFlag | convertingDriverFlag;
    std::string databaseName_;
    std::string errorMessage_;
    std::int32_t errorCode_ = 0;
    std::string statusText_;
};
