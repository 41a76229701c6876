/*
 * Gives cell entries their own runtime class, copy and block keyword; attribute storage, reading
 * and writing are inherited from FormatAttributes.
 */
#include "KorvantCore/lists/FieldAttributes.h"

XQHRuntimeClass FieldAttributes::myXQHRuntimeClass = {&FormatAttributes::myXQHRuntimeClass, 0, 0,
                                                      "FieldAttributes", sizeof(FieldAttributes)};

const XQHRuntimeClass* FieldAttributes::getClass() const {
    return &myXQHRuntimeClass;
}

FormatAttributes* FieldAttributes::clone() const {
    return new FieldAttributes(*this);
}

const char* FieldAttributes::blockKeyword() const {
    return "FieldAttr";
}
