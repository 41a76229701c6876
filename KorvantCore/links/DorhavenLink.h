// The link to the product-data-management system Dorhaven. Its client library is a separate
// product loaded by name on first use ("libDorhaven.so" beside the core library, entry
// "getDorhavenAPI"); without it every login stops where the client is loaded, with the messages
// a missing client gives. The link logs in and out for the model's interface objects and the
// model actions, and keeps the logins of this run.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class DorhavenAPI;
struct MemberAccess;

class KORVANT_CORE_API DorhavenLink {
public:
    enum class Action { openModel, addModel, checkIn, checkOut, cancelCheckOut };

    static constexpr const char* clientLibrary = "Dorhaven.dll";
    static constexpr const char* clientEntry = "getDorhavenAPI";
    static constexpr const char* checkInQuestion = "Do you want to save and check-in the model?";
    static constexpr const char* checkOutQuestion = "Do you want to check-out the model?";
    static constexpr const char* clientNotStarted =
        "The Dorhaven SOA client could not be started. Make sure that the .NET Framework 2.0 is "
        "installed on your computer.";
    static constexpr const char* loginFailed = "Error during login";
    static constexpr const char* loggedIn = "Logged into Dorhaven.";

    // A login kept for this run: the user and the password as a lock text.
    struct KeptLogin {
        std::string user;
        std::string lockedPassword;
    };

    static constexpr const char* loginNotice = "Dorhaven Login ...";

    // Where the open model stands in the system: 0 not from it, 1 checked in, 2 checked out.
    static int state();
    // The client, loaded on first use: false, after reporting why, when it cannot be loaded.
    static bool loadClient();
    static DorhavenAPI* client() { return loadClient() ? loadedClient() : nullptr; }
    static bool isClientLoaded() { return loadedClient() != nullptr; }
    // A client that the host provides in place of the library's (null: the library again).
    static void useClient(DorhavenAPI* client);
    // The folder the library is looked for in; empty: the core library's.
    static void setLibraryFolder(const std::filesystem::path& folder);
    // The model closed: the library goes and is loaded again at its next use.
    static void releaseClient();
    // The client's progress: its low byte moves the progress window's bar when it differs
    // from the position last set.
    static void pdmProgressCallback(std::int32_t value);

    // Logs in through the client with the server's address (outside a call with the notice
    // "Dorhaven Login ..." showing); on success writes "Logged into Dorhaven." and starts the
    // file-management client. Errors go to the running call, else
    // into a box; the answer is false then.
    static bool login(const std::string& server, const std::string& user,
                      const std::string& password, MemberAccess* call);
    // The client's logout, when it is loaded; its error is reported.
    static void logout(MemberAccess* call);
    // An error for the running call, else in a box.
    static void report(const std::string& text, MemberAccess* call);
    // Lets the user choose in the web client, starting at the path ("folder path/item"); the
    // name and the path of the chosen item, or none after reporting a failure (nothing for a
    // cancel, which the client reports as its error).
    struct WebClientChoice {
        std::string name;
        std::string path;
    };
    static std::optional<WebClientChoice> chooseInWebClient(const std::string& url, int mode,
                                                            const std::vector<std::string>* types,
                                                            const std::string& path,
                                                            MemberAccess* call);

    // The login of an interface object of this run, and the one of the model actions.
    static std::optional<KeptLogin>& objectLogin();
    static std::optional<KeptLogin>& actionLogin();

private:
    static DorhavenAPI*& loadedClient();
};
