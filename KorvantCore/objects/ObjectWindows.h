// How the user opens an object from anywhere in the system: its open control runs when it has
// one, else its own dialog opens.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class NwObj;

class KORVANT_CORE_API ObjectWindows {
public:
    // The open control, else the dialog; false when the object has neither.
    static bool open(NwObj& object);
    // The object's dialog, without its open control; false when it has none.
    static bool showDialog(NwObj& object);
};
