// What an object's list of lockout zones asks of each zone: its stop mode, whether it is
// active and whether it holds its members stopped, the stop request when a member fails (or its
// repair begins), the release when the member's failure ends, the member being deleted, and the
// member leaving it for good.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class NwObj;

class KORVANT_CORE_API ILockoutZone {
public:
    // 1: the zone stops its members when one fails; 2: when the repair of a failure begins.
    virtual int stopMode() const = 0;
    virtual bool isActive() const = 0;
    // Whether the zone holds a stop on the member.
    virtual bool holdsStopOn(const NwObj& member) const = 0;
    virtual void enter(NwObj& cause) = 0;
    virtual void leave(NwObj& member) = 0;
    // The member goes away; the zone forgets it.
    virtual void removeMember(NwObj& member) = 0;
    // The member is about to be deleted and can still be asked: the zone lets it go as a member
    // it no longer lists, its stop request released.
    virtual void letMemberGo(NwObj& member) = 0;

protected:
    ~ILockoutZone() = default;
};
