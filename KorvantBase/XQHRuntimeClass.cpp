/*
 * Compares class names by content up the parent chain, so these tests need neither numbered
 * records nor identical pointers.
 */
#include "KorvantBase/XQHRuntimeClass.h"

#include <cstring>

bool XQHRuntimeClass::isKindOf(const char* className) const {
    for (const XQHRuntimeClass* record = this; record; record = record->parent)
        if (record->isMemberOf(className))
            return true;
    return false;
}

bool XQHRuntimeClass::isMemberOf(const char* className) const {
    return std::strcmp(name, className) == 0;
}
