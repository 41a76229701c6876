// Member values copied by name between objects of a kind: from another object, or along an
// object's origins so that what skipped origins set stays visible.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <functional>
#include <vector>

class MemberList;
class TolvaneObject;
struct MemberAccess;

class KORVANT_CORE_API MemberValueCopy {
public:
    // Every listed value of the target that differs from the source's takes the source's.
    // Only members written by assignment and read without arguments count.
    static void fromSource(TolvaneObject& target, TolvaneObject& source, MemberList& members);
    // A listed value that the target inherits is taken, as its own, from the nearest of the
    // origins (nearest first) that set it; values set on the target stay.
    static void alongOrigins(TolvaneObject& target, const std::vector<TolvaneObject*>& origins,
                             MemberList& members);
    // The same between parts of objects that answer their members themselves: each reached
    // through its member access.
    using Access = std::function<bool(MemberAccess&)>;
    static void fromSource(const Access& target, const Access& source, MemberList& members);
    static void alongOrigins(const Access& target, const std::vector<Access>& origins,
                             MemberList& members);
};
