// The 3D object the engine made for each core object. An object forgets its record as it dies,
// so that no later object at its address finds the 3D object of the one that went.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class GraphObject;
class NwObj;

class KORVANT_CORE_API GraphObjectRecord {
public:
    static GraphObject* find(const NwObj* object);
    // None forgets the object's 3D object.
    static void set(const NwObj* object, GraphObject* graphObject);
    // The object's 3D object, forgotten; a flag test alone while no object has a 3D object, as
    // without a 3D engine.
    static GraphObject* take(const NwObj* object) { return anyRecorded_ ? erase(object) : nullptr; }
    // Whether any object was given a 3D object: a flag test, for the paths units take.
    static bool anyRecorded() { return anyRecorded_; }

private:
    // The erased entry's 3D object, null without one.
    static GraphObject* erase(const NwObj* object);

    static bool anyRecorded_;
};
