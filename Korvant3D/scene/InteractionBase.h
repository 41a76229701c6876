// What a view is doing across many mouse events. The plain interaction stands for nothing
// special; its subclasses carry what their operation needs. The mouse handlers consult only the
// top of the view's interaction stack.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantBase/XQHRuntimeClass.h"

class KORVANT_3D_API InteractionBase {
public:
    static XQHRuntimeClass myClass;

    InteractionBase() = default;
    InteractionBase(const InteractionBase&) = delete;
    InteractionBase& operator=(const InteractionBase&) = delete;
    virtual ~InteractionBase() = default;

    virtual const XQHRuntimeClass* getMetaClass() const { return &myClass; }
    // Exactly this class, or this class or one derived from it.
    bool isMemberOf(const XQHRuntimeClass& record) const { return getMetaClass() == &record; }
    bool isKindOf(const XQHRuntimeClass& record) const {
        return getMetaClass()->isKindOf_(&record);
    }
};
