/*
 * Translates between a column type, its 1-based position in one constant table and its name, each
 * lookup scanning or indexing that table, with a fixed answer for what it does not hold.
 */
#include "KorvantCore/blocks/AttributeKindList.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/util/NameCompare.h"

#include <array>

namespace {

struct AttributeKind {
    std::int32_t kind;
    const char* name;
};

// The row order is the numbering used in files, so moving a row changes what saved positions mean.
// The 13 rows fill positions 1 to 13; a fourteenth would collide with notListed.
constexpr std::array<AttributeKind, 13> kinds = {{
    {ldtBoolean, "Boolean"},
    {ldtInteger, "Integer"},
    {ldtReal, "Real"},
    {ldtString, "String"},
    {ldtObject, "Object"},
    {ldtTime, "Time"},
    {ldtMoney, "Money"},
    {ldtLength, "Length"},
    {ldtWeight, "Weight"},
    {ldtSpeed, "Speed"},
    {ldtAcceleration, "Acceleration"},
    {ldtDate, "Date"},
    {ldtDateTime, "DateTime"},
}};

} // namespace

std::int32_t AttributeKindList::positionOf(std::int32_t kind) {
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].kind == kind)
            return static_cast<std::int32_t>(i) + 1;
    return notListed;
}

// Position 4 gives index 3, ldtString; 14 gives 0; 0 or 15 falls back to Boolean.
std::int32_t AttributeKindList::kindAtPosition(std::int32_t position) {
    if (position >= 1 && position <= static_cast<std::int32_t>(kinds.size()))
        return kinds[static_cast<std::size_t>(position) - 1].kind;
    return position == notListed ? 0 : ldtBoolean;
}

const char* AttributeKindList::nameOf(std::int32_t kind) {
    const std::int32_t position = positionOf(kind);
    return position == notListed ? "" : kinds[static_cast<std::size_t>(position) - 1].name;
}

std::optional<std::int32_t> AttributeKindList::kindNamed(const char* name) {
    // A null name matches no row and so ends in nullopt.
    for (const AttributeKind& entry : kinds)
        if (name && compareNamesNoCase(entry.name, name) == 0)
            return entry.kind;
    return std::nullopt;
}
