// Where an attribute list's column name leads on a row's object: the object to access, its
// member and an optional member of that member's value, and the access itself.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <optional>
#include <string>
#include <string_view>

class NwObj;
class TolvaneObject;
class TransientObject;

class KORVANT_CORE_API AttributePath {
public:
    struct Target {
        TolvaneObject* object = nullptr;
        // May end in "(n)", a member read with the integer argument n.
        std::string member;
        // Empty when the member itself is accessed.
        std::string second;
    };

    // A name without "." is the row object's member; otherwise the part before the last "."
    // names an object relative to the row's object, or its last name is the member of the
    // object the names before it name and the part after the last "." the member's member, or,
    // naming no object, it is the row object's member with the part after the last "." as its
    // member. A path that names no object may run through "Failures" ("Störungen") of an
    // object to one of its failures: "Failures.F.Active", "P.Failures.F.Start.Value". Nothing
    // when the name is empty or its objects cannot be found.
    static std::optional<Target> resolve(NwObj& row, std::string_view name);

    // Reads the member into `value` or writes `value` into it; true when the object accepted
    // the access and a read gave no error value. An indexed member cannot be written, and its
    // member is reached only through an object, access object, table or list value.
    static bool access(bool write, const Target& target, TransientObject& value);
};
