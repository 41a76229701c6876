#include "KorvantCore/infoflow/LockoutZoneList.h"

#include "KorvantCore/infoflow/ILockoutZone.h"
#include "KorvantCore/objects/NwObj.h"

#include <algorithm>

void LockoutZoneList::add(ILockoutZone& zone) {
    if (std::find(zones_.begin(), zones_.end(), &zone) == zones_.end())
        zones_.push_back(&zone);
}

void LockoutZoneList::remove(ILockoutZone& zone) {
    std::erase(zones_, &zone);
}

std::vector<NwObj*> LockoutZoneList::zoneObjects() const {
    std::vector<NwObj*> objects;
    objects.reserve(zones_.size());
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
    zones_.clear();
    for (ILockoutZone* zone : zones)
        zone->removeMember(object);
}
