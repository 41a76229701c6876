// Remembers, for each instruction that looks a name up among the children of the method's
// location or of the top folder, what the lookup found there last and, for a method object, the
// core a call runs: code calls the same methods over and over, and a lookup by name costs a hash
// probe and a class test. An answer holds while no folder or
// frame has changed its children since it was found (ChildIndexStamp), and only for the same
// instruction, base object and name, so that code freed and compiled anew at the same address
// never takes an answer of the old code.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/ByteCode.h"

class MethodCore;
class NwObj;
class ZYQ_TableStringEntry;

class KORVANT_CORE_API CallSiteCache {
public:
    struct Found {
        NwObj* child;       // null for none
        MethodCore* method; // the child's core when the child is a method object, else null
    };

    // The child of the base with the name, as the instruction at the site looks it up.
    static Found find(const ByteCode::Cell* site, NwObj& base, const ZYQ_TableStringEntry* name);
};
