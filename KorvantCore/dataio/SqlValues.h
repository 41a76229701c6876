// What the database objects share about the values of member calls.
#pragma once

#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdint>

namespace SqlValues {

// The name under which the method reached the member, for messages.
inline const char* memberName(const MemberAccess& request) {
    return request.name ? request.name->getText() : "";
}

// Reals, times and the unit kinds: the values that travel as doubles.
inline bool isRealValued(std::uint8_t kind) {
    return kind >= TransientObject::kindReal && kind <= TransientObject::kindMagnitude;
}

} // namespace SqlValues
