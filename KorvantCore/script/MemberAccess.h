// A request to read, assign or call one member of an object, as the method language, attribute
// lists, dialogs and observers hand it to the object's class. The class finds the member's row
// by the interned name, checks the request against it and performs the member.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class DistributedTime;
class PathVar;
class TolvaneObject;
class TransientObject;
class ZYQ_TableStringEntry;

struct MemberAccess {
    static constexpr std::int32_t assignment = 1;
    // Asks for the attribute itself rather than its value, as code does for a member that
    // further names follow: a member that answers them itself gives an attribute reference
    // (TransientObject::setObjectAttribute) when they do not come with the request as `rest`.
    static constexpr std::int32_t reference = 2;
    // A read that a write of the same member or cell follows (compound assignment): a list
    // keeps the entry an ordinary index read would take out, a table gives an empty cell as
    // its column type's default.
    static constexpr std::int32_t readForUpdate = 3;

    std::int32_t mode = 0;             // 1: assign `assigned`; 2: reference; else read or call
    TransientObject* result = nullptr; // receives the value, or an error
    const TransientObject* assigned = nullptr;
    TransientObject* const* arguments = nullptr; // absent when the call has no argument list
    std::int32_t argumentCount = 0;
    const ZYQ_TableStringEntry* name = nullptr;
    // Set by reads: 1 the value is set on this object, 0 inherited, -1 not applicable.
    std::int32_t ownership = -1;
    // An assignment of one element of an array the member answered: the element's position in
    // `assigned`, which holds the whole array changed; -1 for an assignment of the whole.
    std::int32_t element = -1;
    // The rest of a dotted member path behind this member; null when the member is the last.
    const char* rest = nullptr;
    // Given by a read that wants it: a time member receives here the distribution that draws it.
    const DistributedTime** distribution = nullptr;
    // A member that answers a method to call may take its last two arguments as the call's "@"
    // and "?" (objects, or null for void): it lowers argumentCount by two and sets these.
    bool callObjectsGiven = false;
    TolvaneObject* callTrigger = nullptr;
    TolvaneObject* callSelf = nullptr;

    // Assigns `assigned` to a member holding a method path, which the member owns when
    // `ownsPath`: a text is parsed into it, a method object linked, a method value stored as
    // a path value stores it; an empty text or void leaves no path. A path that is not the
    // member's own is first replaced by one that is. Any other value keeps the path and sets
    // 8048 in the result.
    KORVANT_CORE_API static void assignPath(MemberAccess& request, PathVar*& pathHolder,
                                            bool& ownsPath);

    // Assigns `value` to the member called `name` of `object`, as a method's assignment does.
    // Returns the text of the object's refusal, held by `result`; null when the object took
    // the value or refused it without a word.
    KORVANT_CORE_API static const char* assignNamed(TolvaneObject& object, const char* name,
                                                    const TransientObject& value,
                                                    TransientObject& result);
};
