// The lockout zones an object belongs to, in the order they took it as a member; the list does
// not own them. The object's failure handling tells them when it fails and when it is well
// again.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ILockoutZone;
class List;
class NwObj;

class KORVANT_CORE_API LockoutZoneList {
public:
    // A zone registers the object as a member, and lets it go.
    void add(ILockoutZone& zone);
    void remove(ILockoutZone& zone);
    bool empty() const { return zones_.empty(); }
    std::size_t size() const { return zones_.size(); }
    const std::vector<ILockoutZone*>& zones() const { return zones_; }
    // The zones as objects, in order, as the members that list them answer.
    std::vector<NwObj*> zoneObjects() const;
    // The stops the zones hold on the object, at most one a zone.
    std::uint32_t stopsHeld(const NwObj& object) const;

    // The active zones of the stop mode, the last registered first, get the object's stop
    // request: kind 1 when a failure begins, 2 when its repair begins.
    void notifyZones(NwObj& object, int kind) const;
    // Every active zone, the last registered first, releases the object.
    void applyToNode(NwObj& object) const;
    // The object is about to be deleted: every zone lets it go while it can still tell whether
    // it holds a stop, and the list is empty.
    void letAllGo(NwObj& object);
    // The object goes: every zone forgets it, and the list is empty.
    void leaveAll(NwObj& object);
    // The list's contents become the zones, one a row in column 1 as links, in a single
    // column of type object with its data type shown.
    void writeToList(List& list) const;

private:
    std::vector<ILockoutZone*> zones_;
};
