/*
 * Keeps a list of node classes with their group bits and answers from it which connectors are
 * allowed. Classes enter through join and go through leave, and groupsOf reads the list anew for
 * each question, so a change counts from the next one. Questions about an object pass through
 * hasGroup, where no object means no group.
 */
#include "KorvantCore/frames/ConnectionRules.h"

#include "KorvantBase/XQHRuntimeClass.h"
#include "KorvantCore/objects/NwObj.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Entry = std::pair<const XQHRuntimeClass*, std::uint32_t>;

std::vector<Entry>& members() {
    static std::vector<Entry> entries;
    return entries;
}

bool hasGroup(const NwObj* object, ConnectionRules::Group group) {
    return object && ConnectionRules::isIn(object->getClass(), group);
}

} // namespace

void ConnectionRules::join(const XQHRuntimeClass* record, std::uint32_t groups) {
    // A class keeps one entry, so forDerived covers its earlier groups too: 0x8 joined first and
    // 0x80000010 later give derived classes 0x18.
    for (Entry& entry : members()) {
        if (entry.first == record) {
            entry.second |= groups;
            return;
        }
    }
    members().emplace_back(record, groups);
}

void ConnectionRules::leave(const XQHRuntimeClass* record) {
    std::erase_if(members(), [record](const Entry& entry) { return entry.first == record; });
}

std::uint32_t ConnectionRules::groupsOf(const XQHRuntimeClass* record) {
    std::uint32_t groups = 0;
    for (const Entry& entry : members()) {
        if (entry.first == record)
            groups |= entry.second;
        else if ((entry.second & forDerived) && record->isKindOf_(entry.first))
            groups |= entry.second;
    }
    return groups & ~forDerived;
}

bool ConnectionRules::isHorizontalEntryAllowed(const NwObj* object) {
    return !hasGroup(object, noHorizontalEntry);
}

bool ConnectionRules::isHorizontalExitAllowed(const NwObj* object) {
    return !hasGroup(object, noHorizontalExit);
}

bool ConnectionRules::isVerticalEntryAllowed(const NwObj* object) {
    return hasGroup(object, verticalEntry);
}

bool ConnectionRules::isVerticalExitAllowed(const NwObj* object) {
    return hasGroup(object, verticalExit);
}

bool ConnectionRules::isFlippedAllowed(const NwObj* object) {
    return hasGroup(object, twoWay);
}

bool ConnectionRules::areClassesCompatible(const XQHRuntimeClass* source,
                                           const XQHRuntimeClass* target) {
    std::uint32_t from = groupsOf(source);
    std::uint32_t to = groupsOf(target);
    // The source's first matching group decides alone, so the order of the tests counts: a source
    // in both fluidSource and pipe reaches targets in pipe, not those in pipeTarget alone.
    if (from & workerPath)
        return (to & workerPath) != 0;
    if (from & broker)
        return (to & broker) != 0;
    if (from & fluidSource)
        return (to & pipe) != 0;
    if (from & pipe)
        return (to & pipeTarget) != 0;
    // Any other source accepts a target that is in no group at all.
    return (to & (workerPath | broker | noMaterialTarget)) == 0;
}
