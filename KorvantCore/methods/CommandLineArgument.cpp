#include "KorvantCore/methods/CommandLineArgument.h"

#include <algorithm>

namespace {

bool isSeparator(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

bool isOptionMark(char c) {
    return c == '-' || c == '/';
}

} // namespace

std::optional<std::string> CommandLineArgument::find(std::string_view commandLine,
                                                     std::string_view name) {
    if (name.empty())
        return std::nullopt;
    for (std::size_t at = commandLine.find(name, 1); at != std::string_view::npos;
         at = commandLine.find(name, at + 1)) {
        if (!isOptionMark(commandLine[at - 1]))
            continue;
        std::size_t end = at + name.size();
        if (end < commandLine.size() && !isSeparator(commandLine[end]) && commandLine[end] != ':')
            continue;
        std::string_view rest = end < commandLine.size() ? commandLine.substr(end + 1) : "";
        if (!rest.empty() && isOptionMark(rest.front()))
            return std::nullopt;
        std::size_t length = 0;
        if (!rest.empty() && rest.front() == '"') {
            rest.remove_prefix(1);
            length = rest.find('"');
        } else {
            while (length < rest.size() && !isSeparator(rest[length]))
                ++length;
        }
        length = std::min({length, rest.size(), longestValue});
        return std::string(rest.substr(0, length));
    }
    return std::nullopt;
}
