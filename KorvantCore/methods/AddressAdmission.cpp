/*
 * Decides whether an address may be opened, and expands the command server's shorthand. admit
 * sorts by isLocal: a local address must pass namesProgram and then the interpreter's check on
 * computer access, while any other must be a web address. admit does not expand the shorthand
 * itself, so resolveCommandServerAddress has to run before it.
 */
#include "KorvantCore/methods/AddressAdmission.h"

#include "KorvantCore/comm/HttpCommandServer.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/NameCompare.h"
#include "platform/network/WebAddress.h"

#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr std::string_view fileScheme = "file://";
// What the desktop starts rather than shows.
constexpr const char* launcherExtension = ".desktop";

bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

std::filesystem::path localPath(std::string_view address) {
    std::string path =
        address.starts_with(fileScheme) ? WebAddress::localPathOf(address) : std::string(address);
    // The cast to char8_t makes the path constructor read the bytes as UTF-8.
    return std::filesystem::path(reinterpret_cast<const char8_t*>(path.c_str()));
}

// Linux knows no list of executable extensions: a file is a program by its execute bits, and a
// launcher by its extension.
bool namesProgram(std::string_view address) {
    const std::filesystem::path path = localPath(address);
    if (compareNamesNoCase(path.extension().string().c_str(), launcherExtension) == 0)
        return true;
    std::error_code failed;
    const std::filesystem::file_status status = std::filesystem::status(path, failed);
    using std::filesystem::perms;
    constexpr perms anyExecute = perms::owner_exec | perms::group_exec | perms::others_exec;
    // Directories carry execute bits too, meaning search, so only regular files count: mode 0755
    // makes a program, 0644 does not. status follows symbolic links, so a link is judged by its
    // target.
    return !failed && std::filesystem::is_regular_file(status) &&
           (status.permissions() & anyExecute) != perms::none;
}

bool refuse(std::string_view address, TransientObject& result) {
    // The copy supplies the terminating null that a string_view need not have.
    result.setErrorIdString(AddressAdmission::refusedMessage, std::string(address).c_str());
    return false;
}

} // namespace

bool AddressAdmission::resolveCommandServerAddress(std::string& address, TransientObject& result) {
    if (!address.starts_with("L/"))
        return true;
    const std::uint16_t port = HttpCommandServer::port();
    if (port == 0) {
        result.setErrorId(serverNotRunningMessage);
        return false;
    }
    // Only the "L" is dropped, so the slash stays to begin the path: "L/a" on port 8080 ends in
    // ":8080/a".
    address = "http://127.0.0.1:" + std::to_string(port) + address.substr(1);
    return true;
}

bool AddressAdmission::isLocal(std::string_view address) {
    const bool drivePath =
        address.size() >= 3 && isLetter(address[0]) && address[1] == ':' && address[2] == '\\';
    const bool sharePath =
        address.size() >= 3 && address.starts_with("\\\\") && isLetter(address[2]);
    return drivePath || sharePath || address.starts_with('/') || address.starts_with(fileScheme);
}

bool AddressAdmission::admit(std::string_view address, TransientObject& result) {
    if (isLocal(address)) {
        if (namesProgram(address))
            return refuse(address, result);
        // The interpreter's call answers true when it refuses, hence the negation.
        return !Interpreter::refuseComputerAccessForBuiltin(result);
    }
    return WebAddress::isWebAddress(address) ? true : refuse(address, result);
}
