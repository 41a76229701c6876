// The members that the method language reaches on a Dorhaven interface object.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/links/NwDorhaven.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"

#include <limits>

namespace {

namespace NwDorhavenMember {
// Ties the rows to the cases of accessDorhavenMember. Several rows may share an id, so
// "TargetFolder", "Zielordner" and the outdated "ItemID" all reach the same case. An id without a
// case there would count as not handled.
enum Id : std::int32_t {
    serverUrl = 1,
    webClientUrl = 2,
    userName = 3,
    setPassword = 4,
    applicationInterface = 5,
    sync = 6,
    applicationInterfaceType = 7,
    datasetPrefix = 8,
    targetFolder = 9,
    directory = 10,
    styleSheet = 11,
    retrieveJtFiles = 12,
    dataTable = 13,
    report = 14,
    login = 15,
    logout = 16,
    queryApplicationInterfaces = 17,
    querySyncs = 18,
    retrieveData = 19,
    exportReport = 20,
};
using namespace MemberRows;
// Another file of the folder has a german() of its own.
constexpr MemberLanguage german = memberGerman;

// clang-format off
constinit const MemberRow rows[] = {
    member(serverUrl, "ServerURL", both, dtString).writable(),
    member(webClientUrl, "BRDWServerURL", both, dtString).writable(),
    member(userName, "UserName", english, dtString).writable(),
    member(userName, "Benutzer", german, dtString).writable(),
    member(setPassword, "setPassword", english, dtVoid).expert().args({dtString}, 1).help("Password:string"),
    member(setPassword, "setzeKennwort", german, dtVoid).expert().args({dtString}, 1).help("Kennwort:string"),
    member(applicationInterfaceType, "ApplicationInterfaceType", english, dtString).writable(),
    member(applicationInterfaceType, "AnwendungsschnittstellenTyp", german, dtString).writable(),
    member(applicationInterface, "ApplicationInterface", english, dtString).writable(),
    member(applicationInterface, "Anwendungsschnittstelle", german, dtString).writable(),
    member(sync, "Sync", both, dtString).writable(),
    member(datasetPrefix, "DatasetPrefix", both, dtString).writable(),
    member(targetFolder, "TargetFolder", english, dtString).writable(),
    member(targetFolder, "Zielordner", german, dtString).writable(),
    member(targetFolder, "ItemID", outdated, dtString).writable(),
    member(targetFolder, "ElementID", outdated, dtString).writable(),
    member(directory, "Directory", english, dtString).writable(),
    member(directory, "Verzeichnis", german, dtString).writable(),
    member(styleSheet, "StyleSheet", both, dtString).writable(),
    member(retrieveJtFiles, "RetrieveJTFiles", english, dtBoolean).writable(),
    member(retrieveJtFiles, "JTDateienAbrufen", german, dtBoolean).writable(),
    member(dataTable, "DataTable", english, dtPath).writable(),
    member(dataTable, "Datentabelle", german, dtPath).writable(),
    member(report, "Report", english, dtPath).writable(),
    member(report, "Bericht", german, dtPath).writable(),
    member(login, "login", both, dtBoolean).method().args({dtString, dtString}, -2).help("[Username:string, Password:string]"),
    member(logout, "logout", both, dtVoid).method(),
    member(queryApplicationInterfaces, "queryApplicationInterfaces", english, dtVoid).method().args({dtTable}, 1).help("ResultTable:table"),
    member(queryApplicationInterfaces, "holeAnwendungsschnittstellen", german, dtVoid).method().args({dtTable}, 1).help("Ergebnistabelle:table"),
    member(querySyncs, "querySyncs", english, dtVoid).method().args({dtInteger, dtTable}, 2).help("AiNo:integer, ResultTable:table"),
    member(querySyncs, "holeSyncs", german, dtVoid).method().args({dtInteger, dtTable}, 2).help("AiNr:integer, Ergebnistabelle:table"),
    member(retrieveData, "retrieveData", english, dtString).method().args({dtInteger, dtString}, -2).help("[SyncNo:integer, XMLFilename:string]"),
    member(retrieveData, "holeDaten", german, dtString).method().args({dtInteger, dtString}, -2).help("[SyncNr:integer, XMLDateiname:string]"),
    member(exportReport, "exportReport", english, dtVoid).method().args({dtObject, dtString}, -2).help("[Report:object, FolderName:string]"),
    member(exportReport, "exportiereBericht", german, dtVoid).method().args({dtObject, dtString}, -2).help("[Bericht:object, Ordnername:string]"),
    endOfRows(NwDorhaven::members),
};
// clang-format on
} // namespace NwDorhavenMember

// The index must be below the argument count: for optional arguments the callers test
// argumentCount first. A null string becomes empty.
std::string stringArgument(const MemberAccess& request, std::int32_t index) {
    const char* text = request.arguments[index]->getString();
    return text ? text : "";
}

// An integer, or a real within the 32-bit range; 0 for anything else.
std::int32_t numberArgument(const TransientObject& value) {
    if (value.getKind() == TransientObject::kindInteger)
        return value.getInteger();
    if (value.getKind() != TransientObject::kindReal)
        return 0;
    const double real = value.getNumber();
    // The range is tested before the cast, because casting a real outside it is undefined. 2.9
    // becomes 2, while 3e9 and NaN, which fails both comparisons, become 0.
    return real >= std::numeric_limits<std::int32_t>::min() &&
                   real <= std::numeric_limits<std::int32_t>::max()
               ? static_cast<std::int32_t>(real)
               : 0;
}

} // namespace

constinit MemberTable NwDorhaven::members("NwDorhaven", NwDorhavenMember::rows);

// Starts from NwIcon's list, so the inherited members stay visible beside those of the rows.
std::unique_ptr<MemberList> NwDorhaven::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int NwDorhaven::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

bool NwDorhaven::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

// Two callbacks divide the work: one serves an id of the rows, the other passes the request on to
// NwIcon.
bool NwDorhaven::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessDorhavenMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

// True means that the error is already in the result and the caller has to stop. It looks at this
// object's own flag, so a login made by another object does not count.
bool NwDorhaven::needsLogin(MemberAccess& request) {
    if (loggedIn_)
        return false;
    const char* name = getName();
    request.result->setErrorIdArg(notLoggedInMessage, MsgArg::fromString(name ? name : ""));
    return true;
}

// Returns true when the id was handled, even if the result is an error, and false only for an id
// without a case. Fields are read and written through the same case, chosen by the request's mode.
bool NwDorhaven::accessDorhavenMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    // Serves the narrow text fields in both directions; an assigned value without a string empties
    // the field.
    auto textField = [&](Text which) {
        if (write) {
            const char* text = request.assigned->getString();
            setText(which, text ? text : "");
        } else {
            result.setString(texts_[which].c_str());
        }
        return true;
    };
    // The same for the UTF-16 fields: the assigned text is converted on writing, while reading
    // hands out the wide string directly.
    auto wideField = [&](std::u16string& field) {
        if (write) {
            const char* text = request.assigned->getString();
            field = text ? BaseDLL::toUnicodeString(text) : std::u16string();
        } else {
            result.setStringW(field.c_str());
        }
        return true;
    };
    // Reading gives the result a copy of the path, so the object keeps its own.
    auto pathField = [&](PathVar& field) {
        if (write)
            field = PathVar::fromValue(*request.assigned);
        else
            result.setPathVar(PathVar::createCopy(field), true);
        return true;
    };
    switch (id) {
    case NwDorhavenMember::serverUrl:
        return textField(NwDorhaven::serverUrl);
    case NwDorhavenMember::webClientUrl:
        return textField(NwDorhaven::webClientUrl);
    case NwDorhavenMember::userName:
        return textField(NwDorhaven::userName);
    case NwDorhavenMember::applicationInterfaceType:
        return textField(interfaceType);
    // A name set by a member no longer fits the path chosen in the system.
    case NwDorhavenMember::applicationInterface:
        // Cleared only on assignment; reading the name leaves the path as it is. The sync below
        // follows the same rule.
        if (write)
            setText(interfacePath, std::string());
        return textField(interfaceName);
    case NwDorhavenMember::sync:
        if (write)
            setText(syncPath, std::string());
        return textField(syncName);
    case NwDorhavenMember::datasetPrefix:
        return textField(NwDorhaven::datasetPrefix);
    case NwDorhavenMember::targetFolder:
        return textField(NwDorhaven::targetFolder);
    case NwDorhavenMember::directory:
        return wideField(directory_);
    case NwDorhavenMember::styleSheet:
        return wideField(styleSheet_);
    case NwDorhavenMember::dataTable:
        return pathField(dataTable_);
    case NwDorhavenMember::report:
        return pathField(report_);
    case NwDorhavenMember::retrieveJtFiles:
        if (write)
            retrieveJt_ = request.assigned->getBoolean();
        else
            result.setBoolean(retrieveJt_);
        return true;
    case NwDorhavenMember::setPassword:
        // The password can be set but not read back by a member. An empty argument clears it.
        NwDorhaven::setPassword(stringArgument(request, 0));
        result.setVoid();
        return true;
    case NwDorhavenMember::login: {
        // When access is refused, the request counts as handled and no login is tried.
        if (Interpreter::refuseComputerAccess(request))
            return true;
        // Absent and empty differ: without a second argument the password stays unset and login
        // turns to the stored ones or the prompt, whereas an empty string is tried as the
        // password.
        std::optional<std::string> user;
        std::optional<std::string> password;
        if (request.argumentCount >= 1)
            user = stringArgument(request, 0);
        if (request.argumentCount >= 2)
            password = stringArgument(request, 1);
        const bool done = NwDorhaven::login(user, password, &request);
        // An error reported during the login already sits in the result, and a boolean would
        // overwrite it. A second login thus ends in the error, a cancelled prompt in false.
        if (result.getKind() != TransientObject::kindError)
            result.setBoolean(done);
        return true;
    }
    case NwDorhavenMember::logout:
        // Set before the logout, so an error reported by it is not overwritten. The queries and
        // the export below keep the same order.
        result.setVoid();
        NwDorhaven::logout(&request);
        return true;
    case NwDorhavenMember::queryApplicationInterfaces: {
        if (needsLogin(request))
            return true;
        result.setVoid();
        // Without a table there is nothing to fill, and the query is not sent. The returned bool
        // can be ignored, since failures are reported through the request.
        if (List* table = request.arguments[0]->getTableForAccess(request, 0))
            NwDorhaven::queryApplicationInterfaces(*table, &request);
        return true;
    }
    case NwDorhavenMember::querySyncs: {
        if (needsLogin(request))
            return true;
        result.setVoid();
        // The table is the second argument here; the first is the interface number, counted from
        // 1.
        if (List* table = request.arguments[1]->getTableForAccess(request, 1))
            NwDorhaven::querySyncs(numberArgument(*request.arguments[0]), *table, &request);
        return true;
    }
    case NwDorhavenMember::retrieveData: {
        if (needsLogin(request))
            return true;
        // Without an argument the number is 0, which makes retrieveData look the sync up by the
        // object's interface and sync names. A value that is no number has the same effect.
        const std::int32_t number =
            request.argumentCount >= 1 ? numberArgument(*request.arguments[0]) : 0;
        const std::string name = request.argumentCount >= 2 ? stringArgument(request, 1) : "";
        // Scripts cannot pass a UID, so the empty first argument leaves the choice to the number
        // or the names. An empty file name lets the object's own name serve.
        const std::optional<std::string> xml =
            NwDorhaven::retrieveData(std::string(), number, name, &request);
        // On success the script gets the path of the XML file; a reported error must stay in
        // place, so it is tested first.
        if (result.getKind() != TransientObject::kindError)
            result.setString(xml ? xml->c_str() : "");
        return true;
    }
    case NwDorhavenMember::exportReport: {
        if (needsLogin(request))
            return true;
        // Null makes exportReport use the report set in the object. Likewise, an empty folder name
        // below makes it use the object's target folder.
        NwObj* given =
            request.argumentCount >= 1 ? request.arguments[0]->getObjectInContext() : nullptr;
        const std::string folder = request.argumentCount >= 2 ? stringArgument(request, 1) : "";
        result.setVoid();
        NwDorhaven::exportReport(given, folder, &request);
        return true;
    }
    // Tells the member table that this class did not serve the id.
    default:
        return false;
    }
}
