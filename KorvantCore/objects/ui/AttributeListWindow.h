// Opening an object's attribute list window: the core's view record on the window's list with
// a link to the object, the window with the object's icon and its path as title, filled and
// shown.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CShowAttributeDialog;
class NwObj;

class KORVANT_CORE_API AttributeListWindow final {
public:
    // The window shown; it deletes itself and the view when it closes.
    static CShowAttributeDialog* open(NwObj& object);
};
