/*
 * Translates between type names and codes by searching one table in both directions, so a name and
 * its code cannot drift apart.
 */
#include "KorvantCore/comm/OPCItemTypes.h"

#include <array>
#include <cstring>

namespace {

struct TypeRow {
    const char* name;
    std::uint32_t code;
};

// Each name and each code occurs once, so codeOf and nameOf undo each other. The names must also
// match the entries of choiceText.
constexpr std::array<TypeRow, 8> typeRows = {{
    {"Int1", OPCItemTypes::int1},
    {"Int2", OPCItemTypes::int2},
    {"Int4", OPCItemTypes::int4},
    {"Real4", OPCItemTypes::real4},
    {"Real8", OPCItemTypes::real8},
    {"Boolean", OPCItemTypes::boolean},
    {"Time", OPCItemTypes::time},
    {"String", OPCItemTypes::string},
}};

} // namespace

const char* OPCItemTypes::nameOf(std::uint32_t code) {
    if (code == noType)
        return nullptr;
    for (const TypeRow& row : typeRows)
        if (row.code == code)
            return row.name;
    return nullptr;
}

std::uint32_t OPCItemTypes::codeOf(const char* name) {
    if (!name)
        return noType;
    for (const TypeRow& row : typeRows)
        if (std::strcmp(row.name, name) == 0)
            return row.code;
    return noType;
}
