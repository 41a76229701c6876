// The 3D objects of the core's objects follow what the core does to them: an object made from
// another gets a copy of that one's 3D object in its location's; a renamed, moved, re-derived
// or deleted object's 3D object is renamed, moved, re-derived or deleted with it. Nothing
// happens while the model's 3D side is not started or the object has no 3D object.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/GraphObjectRecord.h"

class NwIcon;
class NwObj;

class KORVANT_CORE_API Object3dSync {
public:
    // `mode` is the core's construction mode the object was made from `from` in.
    static void created(NwObj& object, NwObj& from, int mode);
    static void renamed(NwObj& object, const char* newName);
    static void moved(NwObj& object);
    static void rederived(NwObj& object, NwObj* newOrigin);
    // The object shown in 3D without a 3D object gets one in its location's: a copy of its
    // origin's (an origin shown in 3D gets its own first), else the one of its basic object's
    // 3D file, else the engine's default for its kind; a connector joins its ends' 3D objects.
    // True when the object has its 3D object afterwards.
    static bool create3DObject(NwObj& object);
    // The 3D object takes the object's coordinates, or its origin's while the object has no
    // position of its own; nothing while the coordinates are unset. A new object's takes its
    // coordinates whenever they are set, and its origin's position while they are not.
    static void submitPosition(NwObj& object, bool isNew = false);
    // The 3D object takes the icon's turn and mirroring.
    static void submitOrientation(NwIcon& icon);
    // A unit a run has just placed gets its 3D object; a flag test alone while no object has
    // one, as in a run without 3D.
    static void shownUnit(NwObj& unit) {
        if (GraphObjectRecord::anyRecorded())
            create3DObject(unit);
    }
    // A flag test alone while no object has a 3D object, as for the units of a run without 3D.
    static void deleted(NwObj& object) {
        if (GraphObjectRecord::anyRecorded())
            deleteCounterpart(object);
    }

private:
    static void deleteCounterpart(NwObj& object);
};
