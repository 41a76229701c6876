// The members the method editor offers for a variable of an array type: an open array is
// offered the members that resize it, a two-dimensional one "XDim" and no one-dimensional
// member, a point of 2 or 3 numbers its components, and arrays of numbers and texts their
// extremes and sums.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <memory>

class MemberList;

class KORVANT_CORE_API ArrayMemberTable {
public:
    // `fixedSize` is 0 for an open array; `secondSize` 0 for a one-dimensional one.
    static std::unique_ptr<MemberList> offeredFor(std::int32_t fixedSize, std::int32_t secondSize,
                                                  std::uint8_t elementKind);
};
