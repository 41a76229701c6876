// The named values of one enumeration or bit-mask type of a node class, in registration order.
#pragma once

#include "Meshvert/parsers/vrml1/QvAtom.h"

#include <cstdint>
#include <vector>

namespace meshvert {

struct QvEnumType {
    QvAtom typeName;
    // Value i belongs to name i.
    std::vector<std::int32_t> values;
    std::vector<QvAtom> names;
};

} // namespace meshvert
