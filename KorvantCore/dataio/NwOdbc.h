// The model object that reaches any database an ODBC driver manager knows: it logs in by data
// source name or connect text, runs the statements of its base on ODBC handles, fetches result
// sets into tables with their column types, and controls transactions.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/dataio/DataBasePwd.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KORVANT_CORE_API NwOdbc : public DataBasePwd {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static const ClassFactory::Registration factory;

    // The predefined icon of a new object.
    static constexpr std::int32_t iconNameId = 498;
    // The object's menu: "Activate the object." logs in, "Deactivate the object." logs out.
    static constexpr std::int32_t menuActivate = 34389;
    static constexpr std::int32_t menuDeactivate = 34390;

    // The last ODBC diagnostic of any object: cleared by every connect, disconnect and
    // statement, filled by the failure the object checks.
    struct Diagnostic {
        std::string state;
        std::int32_t nativeCode = 0;
        std::string message;
    };
    static const Diagnostic& lastDiagnostic();

    // The information tables about the connection.
    enum class Information { dataTypes, driver, dataSource };
    // The information table kept while connected, built at its first use; null without a
    // connection or when the driver cannot list it.
    Table* informationTable(Information kind);
    // The data source names the driver manager knows, in its order.
    std::vector<std::string> dataSourceNames() const;

    NwOdbc(NwOdbc* templateObject, int mode);
    // Disconnects and frees the environment.
    ~NwOdbc() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;

    void executeSql(TransientObject& result, const char* member, const std::string& sql,
                    const Parameters& parameters, Table* table) override;
    // A database text without "=" is a data source name and connects with the stored user and
    // password; any other is a connect text.
    bool connect(MemberAccess* request) override;
    void disconnect() override;
    bool handleMenuCommand(std::int32_t command) override;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

private:
    bool accessOdbcMember(std::int32_t id, MemberAccess& request);
    void driverConnect(MemberAccess& request);
    // A new information table; null without a connection or when it cannot be fetched.
    std::unique_ptr<Table> buildInformationTable(Information kind);
    // The driver's data types, their type numbers named; null when they cannot be fetched.
    std::unique_ptr<Table> dataTypesTable();
    void dropInformationTables();
    void setAutoCommit();
    void endTransaction(bool commit);
    // False when the connection call failed; the diagnostic is then filled.
    bool checkConnection(std::int16_t code);
    void freeConnection();

    // ODBC handles, kept opaque here.
    void* environment_ = nullptr;
    void* connection_ = nullptr;
    // Kept from their first use until the object disconnects.
    Table* information_[3] = {};
};
