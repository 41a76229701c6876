// The ids of Method's members, each named once: MethodMembers.cpp lists the rows by them,
// MethodMemberAccess.cpp performs them for a method's core.
#pragma once

#include <cstdint>

namespace MethodMember {
enum Id : std::int32_t {
    methcall = 1,
    execute = 2,
    newCallChain = 3,
    location = 4,
    deleteMethCall = 5,
    checkArguments = 6,
    program = 7,
    inheritsProgram = 8,
    usingNewSyntax = 9,
    encrypt = 10,
    decrypt = 11,
    load = 14,
};
} // namespace MethodMember
