/*
 * Ties the pointer object's life to the interaction: taking the interaction off the stack deletes
 * the object, unless the link already reads null.
 */
#include "Korvant3D/scene/InteractionExtend.h"

#include "Korvant3D/model/GraphObject.h"

XQHRuntimeClass InteractionExtend::myClass{&InteractionBase::myClass, 0, 0, "InteractionExtend",
                                           sizeof(InteractionExtend)};

InteractionExtend::InteractionExtend(GraphObject* pointer, int mode)
    : pointer_(pointer), mode_(mode) {}

InteractionExtend::~InteractionExtend() {
    if (GraphObject* object = pointer_.object())
        object->deleteObject();
}
