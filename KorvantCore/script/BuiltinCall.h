// The errors a member or built-in sets on its call when the arguments do not fit: the
// interpreter's messages with the member name of the call.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

struct MemberAccess;

class KORVANT_CORE_API BuiltinCall {
public:
    // 8044 with the argument number and the data type's name.
    static void argTypeError(MemberAccess& call, std::int32_t argument, std::uint8_t dataType);
    // 8174 with the argument number and both data types' names.
    static void argEitherTypeError(MemberAccess& call, std::int32_t argument, std::uint8_t first,
                                   std::uint8_t second);
    // 8040 with the arguments passed and the count expected; 8041 for a negative count, an
    // upper bound.
    static void paramCountError(MemberAccess& call, std::int32_t expected);
};
