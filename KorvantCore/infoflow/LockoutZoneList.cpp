/*
 * Keeps plain pointers to the zones one object is a member of and passes the object's stop,
 * release and farewell on to them. Stop and release walk a copy, from the newest zone back. The
 * two farewells empty the list first and then tell the zones, from the oldest on.
 */
#include "KorvantCore/infoflow/LockoutZoneList.h"

#include "KorvantCore/infoflow/ILockoutZone.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"

#include <algorithm>

void LockoutZoneList::add(ILockoutZone& zone) {
    // Compares addresses, so registering a zone twice changes nothing and stopsHeld counts it
    // once.
    if (std::find(zones_.begin(), zones_.end(), &zone) == zones_.end())
        zones_.push_back(&zone);
}

void LockoutZoneList::remove(ILockoutZone& zone) {
    std::erase(zones_, &zone);
}

std::vector<NwObj*> LockoutZoneList::zoneObjects() const {
    std::vector<NwObj*> objects;
    objects.reserve(zones_.size());
    // A zone that is no NwObj is left out, so the result can be shorter than size().
    for (ILockoutZone* zone : zones_)
        if (auto* object = dynamic_cast<NwObj*>(zone))
            objects.push_back(object);
    return objects;
}

std::uint32_t LockoutZoneList::stopsHeld(const NwObj& object) const {
    return static_cast<std::uint32_t>(
        std::count_if(zones_.begin(), zones_.end(),
                      [&](const ILockoutZone* zone) { return zone->holdsStopOn(object); }));
}

void LockoutZoneList::notifyZones(NwObj& object, int kind) const {
    // A zone may let members go while it answers: walk a copy.
    const std::vector<ILockoutZone*> zones = zones_;
    for (auto zone = zones.rbegin(); zone != zones.rend(); ++zone)
        if ((*zone)->stopMode() == kind && (*zone)->isActive())
            (*zone)->enter(object);
}

void LockoutZoneList::applyToNode(NwObj& object) const {
    const std::vector<ILockoutZone*> zones = zones_;
    // The stop mode is not asked here, unlike in notifyZones: active zones of either kind release
    // the object.
    for (auto zone = zones.rbegin(); zone != zones.rend(); ++zone)
        if ((*zone)->isActive())
            (*zone)->leave(object);
}

void LockoutZoneList::letAllGo(NwObj& object) {
    // A zone that takes the object again as it resumes its members stays listed, so that it
    // forgets the object when the object goes.
    const std::vector<ILockoutZone*> zones = std::move(zones_);
    zones_.clear();
    for (ILockoutZone* zone : zones)
        zone->letMemberGo(object);
}

void LockoutZoneList::leaveAll(NwObj& object) {
    const std::vector<ILockoutZone*> zones = std::move(zones_);
    // Emptied before the calls: a remove() that comes back from removeMember finds nothing to
    // erase.
    zones_.clear();
    for (ILockoutZone* zone : zones)
        zone->removeMember(object);
}

void LockoutZoneList::writeToList(List& list) const {
    list.deleteContents();
    list.makeOwn(List::formatPart);
    ListFormat& format = *list.format();
    format.setFlags(static_cast<std::uint8_t>(format.flags() | ListFormat::showTypeFlag));
    format.setMaxColumn(1);
    list.setColumnDataType(1, ldtObject);
    TransientObject cell;
    // Row n takes zones_[n - 1], from the last row up: three zones fill rows 3, 2 and 1.
    for (std::size_t row = zones_.size(); row > 0; --row) {
        cell.setObjectPath(dynamic_cast<NwObj*>(zones_[row - 1]));
        list.setCell(1, static_cast<std::int32_t>(row), cell, false);
    }
}
