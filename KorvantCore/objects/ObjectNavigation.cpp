/*
 * Opens or selects what an object is related to: its location, its origin or its class. The
 * functions keep no state; they follow the object's links and hand the result to ObjectWindows for
 * a window or to Palete for a selection. Where the location is a folder, the object is shown
 * through Palete instead of a window.
 */
#include "KorvantCore/objects/ObjectNavigation.h"

#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjectWindows.h"
#include "KorvantCore/objects/Palete.h"

namespace {

bool openAs(NwObj& object, bool dialogOnly) {
    return dialogOnly ? ObjectWindows::showDialog(object) : ObjectWindows::open(object);
}

} // namespace

bool ObjectNavigation::openLocation(NwObj& object, bool dialogOnly) {
    NwObj* location = object.location();
    if (!location)
        return false;
    // The object is selected before the window opens and stays selected if opening fails.
    object.setFlag(NwObj::flagSelected, true);
    if (!openAs(*location, dialogOnly))
        return false;
    if (location->isKindOf(Network::Class()))
        static_cast<Network*>(location)->scrollToObject(&object);
    return true;
}

bool ObjectNavigation::openOrigin(NwObj& object, bool dialogOnly) {
    NwObj* origin = object.origin();
    return origin && openAs(*origin, dialogOnly);
}

// Finds the nearest origin that is a class; if none is, the last one of the chain. A class itself,
// or an object without an origin, gives null.
NwObj* ObjectNavigation::classOf(const NwObj& object) {
    if (object.isClass())
        return nullptr;
    NwObj* last = nullptr;
    for (NwObj* origin = object.origin(); origin; origin = origin->origin()) {
        if (origin->isClass())
            return origin;
        last = origin;
    }
    return last;
}

bool ObjectNavigation::openClass(const NwObj& object) {
    NwObj* found = classOf(object);
    return found && ObjectWindows::open(*found);
}

void ObjectNavigation::showOriginInLocation(const NwObj& object) {
    NwObj* origin = object.origin();
    if (!origin)
        return;
    NwObj* location = origin->location();
    if (!location || location->isKindOf(NwObjFolder::Class())) {
        Palete::selectObjectAlone(*origin);
        return;
    }
    origin->setFlag(NwObj::flagSelected, true);
    ObjectWindows::open(*location);
}

// True says only that the object has a location; whether its dialog opened is not reported.
bool ObjectNavigation::showInLocation(NwObj& object, Selecting selecting) {
    NwObj* location = object.getLocation();
    if (!location)
        return false;
    if (location->isKindOf(NwObjFolder::Class())) {
        Palete::refreshObjectViews(object);
        return true;
    }
    if (selecting == Selecting::alone)
        Palete::selectObjectAlone(object);
    else
        object.setFlag(NwObj::flagSelected, true);
    // A frame opens its window, not its object dialog.
    ObjectWindows::showDialog(*location);
    return true;
}

void ObjectNavigation::showClassInTree(NwObj& object) {
    // A class stands for itself here, because classOf returns null for it.
    if (NwObj* found = object.isClass() ? &object : classOf(object))
        Palete::selectObjectAlone(*found);
}
