#include "KorvantCore/methods/Method.h"

XQHRuntimeClass Method::myXQHRuntimeClass = {&NwObj::myXQHRuntimeClass, 0, 0, "Method",
                                             sizeof(Method)};

Method::Method(Method* templateObject, int mode)
    : NwObj(templateObject, mode),
      core_(templateObject ? MethodCore(*this, templateObject->core_) : MethodCore(*this)) {}

const XQHRuntimeClass* Method::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Method::cloneObject(int mode) {
    return new Method(this, mode);
}
