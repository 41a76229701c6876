// The shapes of the rows in the member tables of the distributions and their holder: plain
// data, so that each class's table stays one constant array in its own source file.
#pragma once

#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberRow.h"

#include <cstdint>
#include <initializer_list>

namespace DistributionMemberRows {

// An attribute of the general group.
constexpr MemberRow attribute(std::int32_t id, const char* name, std::int32_t language,
                              std::uint8_t type, bool writable) {
    return MemberRow{
        id,          name,           language,        type,     {}, writable ? 1 : 0, 0, 0,
        memberValue, memberStandard, categoryGeneral, {nullptr}};
}

// A member with arguments: `count` exactly when `minimum` is 0, else from `minimum` to -count
// (openArgumentCount: no upper bound).
constexpr MemberRow withArguments(std::int32_t id, const char* name, std::int32_t language,
                                  std::uint8_t kind, std::uint8_t type,
                                  std::initializer_list<std::uint8_t> parameters,
                                  std::int32_t count, std::int32_t minimum,
                                  const char* help = nullptr) {
    MemberRow row{id,   name,           language,        type,  {}, 0, count, minimum,
                  kind, memberStandard, categoryGeneral, {help}};
    int i = 0;
    for (std::uint8_t code : parameters)
        row.parameterTypes[i++] = code;
    return row;
}

// The setting method of a kind: its first argument is the kind's name as the holder passes it.
constexpr MemberRow setParamRow(std::int32_t id, const char* name, std::int32_t language,
                                std::initializer_list<std::uint8_t> parameters, std::int32_t count,
                                std::int32_t minimum) {
    return withArguments(id, name, language, memberValue, dtVoid, parameters, count, minimum);
}

} // namespace DistributionMemberRows
