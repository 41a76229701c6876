/*
 * Reads and sets variables of the process and replaces references to them in a text. Expansion
 * looks names up the same way as a direct read, so a variable set to the empty text counts as not
 * set in both. The text is scanned once from left to right, and a substituted value is not scanned
 * again.
 */
#include "platform/environment/Environment.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

std::optional<std::string> Environment::value(const char* name) {
    const char* text = std::getenv(name);
    if (!text || !*text)
        return std::nullopt;
    return std::string(text);
}

bool Environment::set(const char* name, const char* value) {
    if (!name || !*name || std::strchr(name, '='))
        return false;
    // A null value stores the empty text, which value() then reports as none.
    return setenv(name, value ? value : "", 1) == 0;
}

namespace {

bool startsName(char c) {
    return c == '_' || std::isalpha(static_cast<unsigned char>(c));
}

bool continuesName(char c) {
    return c == '_' || std::isalnum(static_cast<unsigned char>(c));
}

} // namespace

std::string Environment::expand(std::string_view text) {
    std::string expanded;
    expanded.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t dollar = text.find('$', at);
        expanded.append(text.substr(at, dollar - at));
        if (dollar == std::string_view::npos)
            break;
        const bool braced = dollar + 1 < text.size() && text[dollar + 1] == '{';
        std::size_t begin = dollar + (braced ? 2 : 1);
        std::size_t end = begin;
        if (end < text.size() && startsName(text[end]))
            while (end < text.size() && continuesName(text[end]))
                ++end;
        const bool closed = !braced || (end < text.size() && text[end] == '}');
        const std::string name(text.substr(begin, end - begin));
        const std::optional<std::string> found =
            end > begin && closed ? value(name.c_str()) : std::nullopt;
        // In "${HOME}/x" begin is 2, end 6 and next 7, so copying resumes at "/x". Without the
        // closing brace next stays at end, and the part read so far is copied as written.
        const std::size_t next = braced && closed ? end + 1 : end;
        if (found)
            expanded += *found;
        else
            expanded.append(text.substr(dollar, std::max(next, dollar + 1) - dollar));
        at = std::max(next, dollar + 1);
    }
    return expanded;
}
