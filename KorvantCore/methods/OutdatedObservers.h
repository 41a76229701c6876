// The observer methods of the model that watch an attribute by an outdated name, listed per
// name with the objects that carry them, for the user to visit and mend. The result lives until
// the next search or until it is deleted.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <vector>

class ObjLink;
class OutdatedNameIndex;

struct OutdatedObs {
    ZYQ_TableString name;
    std::vector<ObjLink*> holders; // one link per object, in the order met
};

class KORVANT_CORE_API OutdatedObservers {
public:
    // Every object of the model is visited anew.
    static void search(const OutdatedNameIndex& index);
    static const std::vector<OutdatedObs>& observers();
    // Frees the entries and the links they hold.
    static void clear();
};
