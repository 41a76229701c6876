#include "KorvantCore/objects/Carrier.h"

XQHRuntimeClass Carrier::myXQHRuntimeClass = {&TolvaneObject::myXQHRuntimeClass, 0, 0, "Carrier",
                                              sizeof(Carrier)};

const XQHRuntimeClass* Carrier::getClass() const {
    return &myXQHRuntimeClass;
}
