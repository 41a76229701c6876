// A stationary 3D object that shows a display of the core: buttons, charts, check boxes, lists
// and, as their common base, folders. It declares no settings of its own.
#pragma once

#include "Korvant3D/model/StationaryObject.h"

class KORVANT_3D_API DisplayObject : public StationaryObject {
public:
    static XQHRuntimeClass myClass;

    DisplayObject(GraphObject* parent, GraphObject* origin, int mode)
        : StationaryObject(parent, origin, mode) {}

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
};
