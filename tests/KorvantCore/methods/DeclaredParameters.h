// Parameters declared on a core as the compiler records a method's head, for tests of callers
// that only look at the declaration.
#pragma once

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/TypeSpec.h"

#include <cstdint>
#include <vector>

// One by-value parameter per value kind, in slots from 0.
inline void declareParameters(MethodCore& core, const std::vector<std::uint8_t>& kinds) {
    TypeSpec* records = core.parameters().append(static_cast<std::uint32_t>(kinds.size()));
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        records[i].kind = kinds[i];
        records[i].slot = static_cast<std::int32_t>(i);
    }
}
