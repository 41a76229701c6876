/*
 * Answers from the arguments and environment variables alone, creating no Qt object. The list of
 * platform names is cut at its semicolons and tried from left to right until one name has the
 * display it needs.
 */
#include "platform/ui/DisplayCheck.h"

#include "platform/environment/Environment.h"

#include <optional>
#include <string>

namespace {

// The value after the argument of that name; none without one.
std::optional<std::string> argumentValue(int argc, const char* const* argv, std::string_view name) {
    // Starts after the program's name and stops one short of the end, so a name in last place has
    // no value; the first match wins.
    for (int i = 1; argv && i + 1 < argc; ++i)
        if (argv[i] && name == argv[i] && argv[i + 1])
            return std::string(argv[i + 1]);
    return std::nullopt;
}

} // namespace

bool DisplayCheck::available(int argc, const char* const* argv) {
    const bool displayArgument = argumentValue(argc, argv, "-display").has_value();
    std::string platforms = argumentValue(argc, argv, "-platform")
                                .value_or(Environment::value("QT_QPA_PLATFORM").value_or("xcb"));
    std::string_view rest = platforms;
    while (!rest.empty()) {
        // With "wayland;xcb" and only DISPLAY set, the first name fails and the second gives true.
        const std::size_t end = rest.find(';');
        if (platformAvailable(rest.substr(0, end), displayArgument))
            return true;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return false;
}

bool DisplayCheck::platformAvailable(std::string_view platform, bool displayArgument) {
    // Options follow the platform's name after a colon.
    platform = platform.substr(0, platform.find(':'));
    if (platform == "xcb")
        return displayArgument || Environment::value("DISPLAY").has_value();
    if (platform.starts_with("wayland"))
        return Environment::value("WAYLAND_DISPLAY").has_value();
    // An empty name, as between two semicolons, does not count as a platform.
    return !platform.empty();
}
