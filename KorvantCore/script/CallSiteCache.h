// Remembers, for each instruction that looks a name up among the children of the method's
// location or of the top folder, what the lookup found there last: code calls the same methods
// over and over, and a lookup by name costs a hash probe. An answer holds while no folder or
// frame has changed its children since it was found (ChildIndexStamp), and only for the same
// instruction, base object and name, so that code freed and compiled anew at the same address
// never takes an answer of the old code.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/ByteCode.h"

class NwObj;
class ZYQ_TableStringEntry;

class KORVANT_CORE_API CallSiteCache {
public:
    // The child of the base with the name (null for none), as the instruction at the site
    // looks it up.
    static NwObj* findChild(const ByteCode::Cell* site, NwObj& base,
                            const ZYQ_TableStringEntry* name);
};
