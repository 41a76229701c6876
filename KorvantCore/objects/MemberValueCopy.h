// Member values copied by name between objects of a kind: from another object, or along an
// object's origins so that what skipped origins set stays visible.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <vector>

class MemberList;
class TolvaneObject;

class KORVANT_CORE_API MemberValueCopy {
public:
    // Every listed value of the target that differs from the source's takes the source's.
    // Only members written by assignment and read without arguments count.
    static void fromSource(TolvaneObject& target, TolvaneObject& source, MemberList& members);
    // A listed value that the target inherits is taken, as its own, from the nearest of the
    // origins (nearest first) that set it; values set on the target stay.
    static void alongOrigins(TolvaneObject& target, const std::vector<TolvaneObject*>& origins,
                             MemberList& members);
};
