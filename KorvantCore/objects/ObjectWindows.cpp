#include "KorvantCore/objects/ObjectWindows.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjFolder.h"

bool ObjectWindows::open(NwObj& object) {
    IntActList* controls = object.controls();
    if (controls) {
        // A locked library keeps its objects' controls from running too.
        if (NwObjFolder* locking = NwObjFolder::lockingFolder(object.location());
            locking && locking->askUnlockPassword() != 0)
            return false;
        if (controls->callOpenControl(object.location(), &object, false))
            return true;
    }
    return showDialog(object);
}

bool ObjectWindows::showDialog(NwObj& object) {
    if (object.isKindOf(EventCtl::Class()))
        return static_cast<EventCtl&>(object).openDialog();
    if (object.isKindOf(Network::Class()))
        return static_cast<Network&>(object).openDialog(false);
    if (object.isKindOf(NwObjFolder::Class()))
        return static_cast<NwObjFolder&>(object).openDialog();
    if (object.isKindOf(Method::Class()))
        return static_cast<Method&>(object).openDialog();
    return object.openDialog(true);
}
