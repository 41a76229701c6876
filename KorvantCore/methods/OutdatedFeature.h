// What the search for outdated language features found: per outdated name the methods that use
// it and the lines of each use.
#pragma once

#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cstdint>
#include <vector>

class FuncSymbol;
class ObjLink;
struct MemberRow;

// The uses of one feature in one method.
struct MethodPointer {
    ObjLink* holder = nullptr; // the `Method`, or the object whose attribute holds the method
    ZYQ_TableString attribute; // the attribute's name; empty for a `Method`
    std::vector<std::uint16_t> lines; // one per use, ascending, capped at 65535
};

struct OutdatedFeature {
    ZYQ_TableString name;
    const char* text = nullptr;     // the name as listed
    const MemberRow* row = nullptr; // an outdated member
    // With a member: where tables replaced it differently, the rows of the names it may
    // stand for.
    std::vector<const MemberRow*> replacements;
    const FuncSymbol* function = nullptr;   // an outdated built-in function
    std::vector<MethodPointer> occurrences; // neither set: the anonymous "e" or "z"
};
