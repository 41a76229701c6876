/*
 * Keeps one pointer to the client, taken from a dynamically opened library or handed over by the
 * host, and runs login, logout and the web client choice through it. Calls reach the client
 * through client(), which loads the library when the pointer is null and gives null after a failed
 * load. An empty Result from the client means success; a filled one goes through report to the
 * running call or into a box. Closing the model releases the library, so a client pointer must not
 * be held across a close.
 */
#include "KorvantCore/links/DorhavenLink.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/DorhavenAPI.h"
#include "KorvantCore/links/DorhavenFileClient.h"
#include "KorvantCore/links/DorhavenModelState.h"
#include "KorvantCore/links/DorhavenStatus.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/LanguageResources.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/Progress.h"
#include "KorvantCore/util/ProgressTextScope.h"
#include "KorvantCore/util/StringTable.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/paths/ModuleFiles.h"

#include <string>

namespace {

// The handle is null while no library is open, also when the host provided the client. The folder
// outlives a release and serves the next load.
struct ClientLibrary {
    void* handle = nullptr;
    std::filesystem::path folder;
};

ClientLibrary& library() {
    static ClientLibrary loaded;
    return loaded;
}

std::filesystem::path searchFolder() {
    if (!library().folder.empty())
        return library().folder;
    // The address of a function in this library tells which module file holds it; its folder is
    // searched when none was set.
    const std::filesystem::path core =
        ModuleFiles::containing(reinterpret_cast<const void*>(&DorhavenLink::loadClient));
    return core.empty() ? std::filesystem::path() : core.parent_path();
}

// "Dorhaven.dll" as the shared object of this platform.
std::string sharedObjectName() {
    std::string name = DorhavenLink::clientLibrary;
    // Cuts the four characters ".dll": "Dorhaven.dll" becomes "Dorhaven" and then
    // "libDorhaven.so".
    name.resize(name.size() - 4);
    return "lib" + name + ".so";
}

const char* loginLocale() {
    switch (LanguageResources::languageCodeOf(LanguageResources::uiLanguage())) {
    case StringTable::english:
        return "en_US";
    case StringTable::german:
        return "de_DE";
    default:
        return nullptr;
    }
}

// The model closed: the library goes and is loaded again at its next use.
void freeClientLibrary() {
    // Takes itself off the list, because loadClient adds it again with each load.
    ModelClose::removeCloseHandler(&freeClientLibrary);
    DorhavenLink::releaseClient();
}

} // namespace

int DorhavenLink::state() {
    return DorhavenModelState::current().kind;
}

DorhavenAPI*& DorhavenLink::loadedClient() {
    static DorhavenAPI* client = nullptr;
    return client;
}

void DorhavenLink::useClient(DorhavenAPI* client) {
    // Releasing first closes a library loaded earlier. A host's client has no handle here, so it
    // is only forgotten and stays the host's to destroy.
    releaseClient();
    loadedClient() = client;
    if (client)
        client->setProgressCallback(&pdmProgressCallback);
}

void DorhavenLink::setLibraryFolder(const std::filesystem::path& folder) {
    library().folder = folder;
}

void DorhavenLink::releaseClient() {
    // The pointer goes before the library is closed, since the client's code lies in that library.
    // A second call finds both null and does nothing.
    loadedClient() = nullptr;
    if (library().handle) {
        DynamicLibrary::close(library().handle);
        library().handle = nullptr;
    }
}

bool DorhavenLink::loadClient() {
    // A client set by the host counts too, so the library is not opened beside it.
    if (loadedClient())
        return true;
    consoleWriteLine("Starting Dorhaven SOA client.", consoleInfo);
    std::string failure;
    void* handle = DynamicLibrary::open((searchFolder() / sharedObjectName()).string(), failure);
    if (!handle) {
        consoleWriteLine((std::string("Loading ") + clientLibrary + " failed: " + failure).c_str(),
                         consoleInfo);
        showMessageUtf8(clientNotStarted, buttonsOk, iconError);
        return false;
    }
    auto entry = reinterpret_cast<GetDorhavenAPI>(DynamicLibrary::symbol(handle, clientEntry));
    DorhavenAPI* client = entry ? entry() : nullptr;
    // The handle is not in library() yet, so releaseClient could not close it; it has to be closed
    // here.
    if (!client) {
        DynamicLibrary::close(handle);
        showMessageUtf8(clientNotStarted, buttonsOk, iconError);
        return false;
    }
    library().handle = handle;
    loadedClient() = client;
    client->setProgressCallback(&pdmProgressCallback);
    ModelClose::addCloseHandler(&freeClientLibrary);
    return true;
}

void DorhavenLink::pdmProgressCallback(std::int32_t value) {
    // Only the low byte counts: 306 is 0x132 and gives 0x32, which is 50.
    const auto position = static_cast<std::uint8_t>(value & 0xFF);
    if (position != getProgressPosition())
        setProgressPercent(position);
}

void DorhavenLink::report(const std::string& text, MemberAccess* call) {
    if (call)
        call->result->setError(text.c_str());
    else
        showMessageUtf8(text.c_str(), buttonsOk, iconError);
}

bool DorhavenLink::login(const std::string& server, const std::string& user,
                         const std::string& password, MemberAccess* call) {
    DorhavenAPI* api = client();
    if (!api)
        return false;
    DorhavenAPI::Result error;
    std::optional<ProgressTextScope> notice;
    if (!call)
        notice.emplace(BaseDLL::toUnicodeString(loginNotice));
    try {
        error = api->login(server, user, password, loginLocale());
    } catch (const std::exception& raised) {
        // An exception without a text gets the general message, so that the box or the call does
        // not receive an empty one.
        error = raised.what()[0] ? raised.what() : loginFailed;
    } catch (...) {
        error = loginFailed;
    }
    // The notice closes before an error is reported, so it does not stay up behind the box.
    if (notice)
        notice->close();
    if (error) {
        report(*error, call);
        return false;
    }
    consoleWriteLine(loggedIn, consoleInfo);
    if (const std::optional<std::string> failed = DorhavenFileClient::start()) {
        report(*failed, call);
        return false;
    }
    return true;
}

void DorhavenLink::logout(MemberAccess* call) {
    // Asks for the loaded client and not client(), which would load the library just to log out.
    if (!loadedClient())
        return;
    if (const DorhavenAPI::Result error = loadedClient()->logout())
        report(*error, call);
}

std::optional<DorhavenLink::WebClientChoice>
DorhavenLink::chooseInWebClient(const std::string& url, int mode,
                                const std::vector<std::string>* types, const std::string& path,
                                MemberAccess* call) {
    DorhavenAPI* api = client();
    if (!api)
        return std::nullopt;
    const DorhavenStatus::Scope status(DorhavenStatus::connecting);
    DorhavenAPI::Result error = api->connectWebClient(url);
    // "a/b/c" gives the folder "a/b" and the item "c"; without a slash the folder is empty and the
    // whole path is the item.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::string item = slash == std::string::npos ? path : path.substr(slash + 1);
    // Skipped when connecting failed, which keeps that first error. The item goes in as the
    // starting point and is read back below as the choice.
    if (!error)
        error = api->chooseInWebClient(url, static_cast<DorhavenAPI::WebClientMode>(mode),
                                       types && !types->empty() ? types : nullptr, folder, item);
    if (error) {
        report(*error, call);
        return std::nullopt;
    }
    return WebClientChoice{api->itemName(item), folder + "/" + item};
}

std::optional<DorhavenLink::KeptLogin>& DorhavenLink::objectLogin() {
    static std::optional<KeptLogin> kept;
    return kept;
}

// Separate from objectLogin, so dropping the login of the actions leaves the other one alone.
std::optional<DorhavenLink::KeptLogin>& DorhavenLink::actionLogin() {
    static std::optional<KeptLogin> kept;
    return kept;
}
