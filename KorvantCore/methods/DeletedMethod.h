// Methods deleted while frames still run them. The frames go over to the placeholder method
// "<DELETED>", which the core makes when it starts and which belongs to no model: there they end
// at their next instruction, and the callers go on after the call. The code they stood in stays
// with the placeholder until the last of them has ended.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class Method;

class KORVANT_CORE_API DeletedMethod {
public:
    // Makes the placeholder; once, when the core starts.
    static void create();
    static Method& placeholder();
};
