// The hover text of an object in a frame window and in the 3D view: the object's name and
// label, then what the user or the object's class has to say about it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class NwObj;

// The text, in one buffer shared by all calls and valid until the next one; null when empty.
// `withName` starts it with the name and the label; `detailed` adds what the classes tell of
// their state (targets, ends, where a unit is and goes, times).
KORVANT_CORE_API const char16_t* buildObjectTooltip(NwObj* object, bool withName, bool detailed);
