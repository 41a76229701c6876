// The check that every member access passes before a class performs the member: assignments
// against the member's writability and result type, calls against its argument counts and
// parameter types. A failed check leaves an error value in the request's result.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

struct MemberAccess;
struct MemberRow;
class TransientObject;

class KORVANT_CORE_API MemberDescriptor {
public:
    static constexpr std::uint32_t notInThisVersionMessage = 9927;
    // The note behind the signature of such a member.
    static constexpr std::uint32_t notInThisVersionNote = 9928;

    // True when the access may proceed; false with error 8040, 8041, 8042, 8044, 8049 or 8050
    // stored in the request's result, or 9927 for a member this version does not have.
    static bool checkArguments(const MemberRow& row, const MemberAccess& request);
    // Whether a call with this one argument passes checkArguments without a request: the row
    // takes exactly one argument, it is in this version, and the argument fits the parameter's
    // type at once. False also where checkArguments may yet accept (a repeated run).
    static bool acceptsOneArgument(const MemberRow& row, const TransientObject& argument);
    // Whether acceptsOneArgument answers alike for every argument of one kind: the parameter's
    // test reads the kind alone (those of lists, tables and objects ask the value itself).
    static bool judgesOneArgumentByKind(const MemberRow& row);
    // Error 9927 naming the member, for a member of which this version lacks a part.
    static void setNotInThisVersion(TransientObject& result, const char* member);
};
