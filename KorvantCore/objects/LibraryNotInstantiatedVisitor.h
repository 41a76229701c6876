// Whether a library can go without taking objects of the model with it: an object of the
// library passes when every object derived from it lies inside the library too.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class NwObj;
class NwObjFolder;

class KORVANT_CORE_API LibraryNotInstantiatedVisitor {
public:
    explicit LibraryNotInstantiatedVisitor(const NwObjFolder& library) : library_(library) {}

    // False when an object outside the library derives from the object; a folder is visited
    // with its whole tree.
    bool visit(NwObj& object) const;

private:
    bool derivativesInside(NwObj& object) const;

    const NwObjFolder& library_;
};
