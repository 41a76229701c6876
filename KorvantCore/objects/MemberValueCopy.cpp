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
std::optional<std::int32_t> readValue(TolvaneObject& object, const ZYQ_TableStringEntry* name,
                                      TransientObject& value) {
    MemberAccess request;
    request.result = &value;
    request.name = name;
    if (!object.accessMember(request) || value.getKind() == TransientObject::kindError)
        return std::nullopt;
    return request.ownership;
}

void writeValue(TolvaneObject& object, const ZYQ_TableStringEntry* name,
                const TransientObject& value) {
    TransientObject result;
    MemberAccess request;
    request.mode = MemberAccess::assignment;
    request.result = &result;
    request.assigned = &value;
    request.name = name;
    object.accessMember(request);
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

void MemberValueCopy::alongOrigins(TolvaneObject& target,
                                   const std::vector<TolvaneObject*>& origins,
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
        for (TolvaneObject* above : origins) {
            TransientObject value;
            if (readValue(*above, name.getEntry(), value) == 1) {
                writeValue(target, name.getEntry(), value);
                break;
            }
        }
    }
}
