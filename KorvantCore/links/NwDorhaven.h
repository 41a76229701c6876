// The interface object to the product-data-management system Dorhaven: it logs in, lists the
// system's application interfaces and their syncs, retrieves a sync's data as an XML file
// (optionally with the JT files and through a style sheet) and reads it into a table of the
// model, and uploads a report of the model into a folder of the system. The password is kept as
// a lock text; plain passwords live only in wiped buffers.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/api/DorhavenAPI.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class List;
class SecretText;
struct MemberAccess;

class KORVANT_CORE_API NwDorhaven : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static const ClassFactory::Registration factory;

    static constexpr std::int32_t iconNameId = 505;
    static constexpr std::uint32_t notLoggedInMessage = 9083;
    static constexpr std::uint32_t stringTooLongMessage = 8902;
    static constexpr std::uint32_t notATableMessage = 8754;
    static constexpr std::uint32_t cannotReadMessage = 8291;
    static constexpr std::uint32_t cannotWriteMessage = 8292;
    static constexpr std::uint32_t objectMissingMessage = 9687;
    static constexpr const char* notAReport = "The object is not a Report.";
    static constexpr const char* alreadyLoggedIn = "You are already logged in.";
    static constexpr const char* retrievingStatus = "Retrieving data from Dorhaven ...";
    static constexpr const char* transferringStatus = "Transferring data to Dorhaven ...";
    static constexpr const char* notFound = "The application interface and/or sync was not found.";
    // Paths are shorter than this.
    static constexpr std::size_t pathLimit = 260;

    // The texts of the object, one field each.
    enum Text : std::uint8_t {
        serverUrl,
        webClientUrl,
        userName,
        interfaceType,
        interfaceName,
        interfacePath,
        syncName,
        syncPath,
        datasetPrefix,
        targetFolder,
        targetFolderPath,
        textCount,
    };

    NwDorhaven(NwDorhaven* templateObject, int mode);
    // Logs out when logged in.
    ~NwDorhaven() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;
    void prepareDelete(TolvaneObject* root) override;

    const std::string& text(Text which) const { return texts_[which]; }
    void setText(Text which, std::string value);
    const std::u16string& directory() const { return directory_; }
    const std::u16string& styleSheet() const { return styleSheet_; }
    void setDirectory(std::u16string value) { directory_ = std::move(value); }
    void setStyleSheet(std::u16string value) { styleSheet_ = std::move(value); }
    const PathVar& dataTable() const { return dataTable_; }
    const PathVar& report() const { return report_; }
    void setDataTable(const PathVar& value) { dataTable_ = value; }
    void setReport(const PathVar& value) { report_ = value; }
    bool retrievesJtFiles() const { return retrieveJt_; }
    void setRetrievesJtFiles(bool retrieve) { retrieveJt_ = retrieve; }
    // The password's lock text, empty for none.
    const std::string& lockedPassword() const { return password_; }
    // Enciphers and keeps the password; empty clears it.
    void setPassword(const std::string& password);
    // The plain password, empty when none is kept or it does not decipher.
    SecretText plainPassword() const;
    bool isLoggedIn() const { return loggedIn_; }

    // The call passes the user (empty: the object's) and the password (none: the kept ones);
    // errors go to the call, else into a box.
    bool login(const std::optional<std::string>& user, const std::optional<std::string>& password,
               MemberAccess* call);
    void logout(MemberAccess* call);
    // The client's list of the interfaces of the object's type, or of the syncs of the
    // interface counted from 1, into the table: name, description, creation date and time.
    bool queryApplicationInterfaces(List& table, MemberAccess* call);
    bool querySyncs(std::int32_t interfaceNumber, List& table, MemberAccess* call);
    // A path of the object with "%expression%" evaluated in its context, a relative one taken
    // in the model's folder; none after reporting the failure.
    std::optional<std::string> resolvePath(const std::u16string& path, MemberAccess* call);
    // Retrieves the sync's data (the sync's UID, else its number from 1, else the one named
    // by the interface and sync names) into the data table; the XML path, or none after
    // reporting the failure.
    std::optional<std::string> retrieveData(const std::string& syncUid, std::int32_t syncNumber,
                                            const std::string& fileName, MemberAccess* call);

    // Uploads the report (the given object, else the object's report) into the folder (the
    // given name, else the object's target folder) with the dataset prefix; false after
    // reporting the failure.
    bool exportReport(NwObj* given, const std::string& folderName, MemberAccess* call);

    // "NwDorhaven {", the icon's keys, every field, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

private:
    bool accessDorhavenMember(std::int32_t id, MemberAccess& request);
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);
    bool needsLogin(MemberAccess& request);
    // The UID of the last entry of the list whose name is the name; empty when none has it.
    static std::string uidOfLastNamed(const DorhavenAPI::ObjectList& list, const std::string& name);
    bool fillTable(const DorhavenAPI::ObjectList& list, List& table);
    bool readXmlIntoTable(const std::string& xmlPath, MemberAccess* call);
    // From the target folder's path, else by the name, else as chosen in the web client.
    std::string folderUid(const std::string& folderName, MemberAccess* call);
    bool uploadSingleFile(NwObj& report, const std::filesystem::path& temporary,
                          const std::string& folder, MemberAccess* call);
    bool uploadFileSet(NwObj& report, const std::filesystem::path& temporary,
                       const std::string& folder, MemberAccess* call);

    std::string texts_[textCount];
    std::string password_;
    std::u16string directory_;
    std::u16string styleSheet_;
    PathVar dataTable_;
    PathVar report_;
    bool retrieveJt_ = false;
    bool loggedIn_ = false;
};
