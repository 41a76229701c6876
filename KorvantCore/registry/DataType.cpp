#include "KorvantCore/registry/DataType.h"

#include <iterator>

namespace {

constexpr const char* keywords[] = {
    "void",   "boolean", "integer", "real",     "string",    "object", "list",     "???",
    "stack",  "queue",   "table",   "sequence", "listrange", "date",   "datetime", "time/datetime",
    "method", "network", "path",    "path",     "length",    "weight", "speed",    "acceleration",
    "money",  "time",    "object",  "array",    "any",       "...",
};

struct ParsedName {
    const char* keyword;
    std::uint8_t code;
};

constexpr ParsedName parsedNames[] = {
    {"bool", 1},       {"integer", 2}, {"real", 3},        {"string", 4},  {"object", 5},
    {"list", 6},       {"stack", 8},   {"queue", 9},       {"table", 10},  {"sequence", 11},
    {"listrange", 12}, {"date", 13},   {"datetime", 14},   {"method", 16}, {"network", 17},
    {"path", 19},      {"length", 20}, {"weight", 21},     {"speed", 22},  {"acceleration", 23},
    {"money", 24},     {"time", 25},   {"tolvaneobj", 26}, {"array", 27},  {"any", 28},
};

// Only ASCII letters fold; a byte at or above 0x80 never equals a keyword's.
bool equalsAsciiNoCase(const char* text, const char* keyword) {
    for (; *keyword; ++text, ++keyword) {
        unsigned char c = static_cast<unsigned char>(*text);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c + ('a' - 'A'));
        if (c != static_cast<unsigned char>(*keyword))
            return false;
    }
    return *text == '\0';
}

} // namespace

const char* dataTypeName(std::uint8_t code) {
    return code < std::size(keywords) ? keywords[code] : "???";
}

std::uint8_t parseDataTypeName(const char* text) {
    if (!text)
        return 0;
    for (const ParsedName& name : parsedNames)
        if (equalsAsciiNoCase(text, name.keyword))
            return name.code;
    return 0;
}
