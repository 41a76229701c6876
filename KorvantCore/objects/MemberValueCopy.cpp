#include "KorvantCore/objects/MemberValueCopy.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

#include <optional>

namespace {

// Members that hold a value to copy: written by assignment, read without arguments; methods
// are never called for it.
bool holdsCopyableValue(const MemberRow& row) {
    return row.writable && row.kind != memberMethod &&
           (row.argumentCount == 0 || (row.argumentCount < 0 && row.minimumCount == 0));
}

// The member's value, and whether it is set on the object (1), inherited (0) or neither (-1);
// none when the object does not answer the member or answers with an error.
std::optional<std::int32_t> readValue(const MemberValueCopy::Access& object,
                                      const ZYQ_TableStringEntry* name, TransientObject& value) {
    MemberAccess request;
    request.result = &value;
    request.name = name;
    if (!object(request) || value.getKind() == TransientObject::kindError)
        return std::nullopt;
    return request.ownership;
}

void writeValue(const MemberValueCopy::Access& object, const ZYQ_TableStringEntry* name,
                const TransientObject& value) {
    TransientObject result;
    MemberAccess request;
    request.mode = MemberAccess::assignment;
    request.result = &result;
    request.assigned = &value;
    request.name = name;
    object(request);
}

MemberValueCopy::Access accessOf(TolvaneObject& object) {
    return [&object](MemberAccess& request) { return object.accessMember(request); };
}

// Objects compare by their paths: a member may name an object of another frame that stands in
// the same place.
bool sameValue(const TransientObject& mine, const TransientObject& theirs) {
    if (mine.getKind() != theirs.getKind())
        return false;
    if (mine.getKind() == TransientObject::kindObject) {
        NwObj* a = mine.getObjectIfObject();
        NwObj* b = theirs.getObjectIfObject();
        if (!a || !b)
            return a == b;
        return a->getPath() == b->getPath();
    }
    return mine.sameContent(theirs);
}

} // namespace

void MemberValueCopy::fromSource(TolvaneObject& target, TolvaneObject& source,
                                 MemberList& members) {
    fromSource(accessOf(target), accessOf(source), members);
}

void MemberValueCopy::alongOrigins(TolvaneObject& target,
                                   const std::vector<TolvaneObject*>& origins,
                                   MemberList& members) {
    std::vector<Access> accesses;
    accesses.reserve(origins.size());
    for (TolvaneObject* above : origins)
        accesses.push_back(accessOf(*above));
    alongOrigins(accessOf(target), accesses, members);
}

void MemberValueCopy::fromSource(const Access& target, const Access& source, MemberList& members) {
    for (std::size_t i = members.count(); i-- > 0;) {
        const MemberRow& row = *members.at(i);
        if (!holdsCopyableValue(row))
            continue;
        ZYQ_TableString name(row.name);
        TransientObject mine;
        if (!readValue(target, name.getEntry(), mine))
            continue;
        TransientObject theirs;
        if (readValue(source, name.getEntry(), theirs) && !sameValue(mine, theirs))
            writeValue(target, name.getEntry(), theirs);
    }
}

void MemberValueCopy::alongOrigins(const Access& target, const std::vector<Access>& origins,
                                   MemberList& members) {
    for (std::size_t i = members.count(); i-- > 0;) {
        const MemberRow& row = *members.at(i);
        if (!holdsCopyableValue(row))
            continue;
        ZYQ_TableString name(row.name);
        TransientObject mine;
        std::optional<std::int32_t> ownership = readValue(target, name.getEntry(), mine);
        if (!ownership || *ownership != 0)
            continue;
        for (const Access& above : origins) {
            TransientObject value;
            if (readValue(above, name.getEntry(), value) == 1) {
                writeValue(target, name.getEntry(), value);
                break;
            }
        }
    }
}
