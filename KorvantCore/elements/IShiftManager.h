// What a shift link asks of the object that holds it (a station's carrier, a fluid object, an
// exported resource): who it is, the links of its origin and of its derived objects, and how it
// reacts when a pause or unplanned time begins or ends.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <functional>

class EventCtl;
class NwObj;
class ShiftManager;
class TolvaneObject;

class KORVANT_CORE_API IShiftManager {
public:
    // The object that receives the pause events and whose observers hear of "Pause" and
    // "Unplanned"; the node whose controls run.
    virtual TolvaneObject& shiftOwner() = 0;
    virtual NwObj* shiftOwnerNode() = 0;
    // The owner node's controller; null without one.
    virtual EventCtl* shiftController() = 0;
    // The link of the owner's origin when that is of the same class, else null.
    virtual ShiftManager* originShiftLink() = 0;
    virtual void forEachDerivedShiftLink(const std::function<void(ShiftManager&)>& visit) = 0;
    virtual void unplannedBegins(EventCtl* controller, double duration) = 0;
    // byUnplanned: the pause begins because unplanned time begins.
    virtual void pauseBegins(EventCtl* controller, double duration, bool byUnplanned) = 0;
    virtual void pauseEnds(EventCtl* controller, bool flag) = 0;
    // False for the owners whose shift state is not theirs to change (workplaces).
    virtual bool mayChangeShiftState() = 0;

protected:
    ~IShiftManager() = default;
};
