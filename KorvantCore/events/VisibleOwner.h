// The model object a user sees for an object that takes part in events: a model object itself;
// a carrier, a production element or a sensor of a line stands for its station, a level sensor
// for its tank. Event lists, breakpoints and the debugger name events by it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class NwObj;
class OLObject;

class KORVANT_CORE_API VisibleOwner {
public:
    // Null for none and for an object that stands for no model object.
    static NwObj* of(const OLObject* object);
};
