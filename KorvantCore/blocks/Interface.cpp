#include "KorvantCore/blocks/Interface.h"

XQHRuntimeClass Interface::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "Interface",
                                                sizeof(Interface)};

Interface::Interface(Interface* templateObject, int mode) : Node(templateObject, mode) {}

const XQHRuntimeClass* Interface::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Interface::cloneObject(int mode) {
    return new Interface(this, mode);
}
