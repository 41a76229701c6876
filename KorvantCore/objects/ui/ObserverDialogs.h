// The observers windows of the model's objects: at most one per object, shown again when asked
// for while open; each lists the object's observers, and the observer it passes on is added,
// changed or deleted at the object.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class CObservingMethodsDialog;
class NwObj;

class KORVANT_CORE_API ObserverDialogs {
public:
    // The object's window, made and filled when none is open; the observer of that observed
    // value selected. Null when no window can be made.
    static CObservingMethodsDialog* open(NwObj& object, const std::u16string& observed = {});
    // The object's open window, or null.
    static CObservingMethodsDialog* find(const NwObj& object);
    static void close(const NwObj& object);
    // One row per observer: the observed value, the method's path, "*" for one made here.
    static void fill(const NwObj& object, CObservingMethodsDialog& dialog);
    // An action of the object's observers window; false when it is none or the object has no
    // window open.
    static bool onAction(NwObj& object, int code);
};
