/*
 * Starts from the visible array members and strikes out those that do not suit the array's
 * dimensions and element kind, then hands the shortened list to the caller. Two-dimensional arrays
 * leave early, before the tests on the element kind.
 */
#include "KorvantCore/script/ArrayMemberTable.h"

#include "KorvantCore/registry/ArrayValueMembers.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"

#include <initializer_list>

namespace {

using T = TransientObject;
namespace Id = ArrayValueMember;

void removeAll(MemberList& list, std::initializer_list<Id::Id> ids) {
    for (Id::Id id : ids)
        list.removeById(MethodLanguageStatics::arrayMembers, id);
}

} // namespace

std::unique_ptr<MemberList> ArrayMemberTable::offeredFor(std::int32_t fixedSize,
                                                         std::int32_t secondSize,
                                                         std::uint8_t elementKind) {
    const MemberTable& table = MethodLanguageStatics::arrayMembers;
    std::unique_ptr<MemberList> list = table.collectVisibleMembers();
    if (fixedSize > 0)
        removeAll(*list, {Id::append, Id::insert, Id::remove, Id::appendArray, Id::deleteValue});
    bool coordinates =
        elementKind == T::kindInteger || elementKind == T::kindReal || elementKind == T::kindLength;
    if (secondSize > 0) {
        removeAll(*list, {Id::dim, Id::copyToTableColumn, Id::copyFromTableColumn, Id::find, Id::x,
                          Id::y, Id::z, Id::min, Id::max, Id::sum});
        // Looked up by name in the full table and put at the end of the list; the one-dimensional
        // path does not add it.
        ZYQ_TableString xDim("XDim");
        list->append(table.find(xDim.getEntry()));
        return list;
    }
    removeAll(*list, {Id::yDim});
    // Two integers, reals or lengths keep x and y but lose z, three keep all of them, and an open
    // array, whose fixedSize is 0, loses all three.
    if (!coordinates || (fixedSize != 2 && fixedSize != 3))
        removeAll(*list, {Id::x, Id::y});
    if (!coordinates || fixedSize != 3)
        removeAll(*list, {Id::z});
    // Kinds are compared as numbers here and in the next test, so both depend on the order of the
    // kinds in TransientObject.
    if (elementKind > T::kindDateTime && elementKind != T::kindString)
        removeAll(*list, {Id::min, Id::max});
    if (elementKind > T::kindAcceleration)
        removeAll(*list, {Id::sum});
    return list;
}
