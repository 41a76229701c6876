// A 3D object that moves through the model: the moving units and the workers. Movable objects
// are never found by path.
#pragma once

#include "Korvant3D/model/GraphObject.h"

class KORVANT_3D_API MovableObject : public GraphObject {
public:
    static XQHRuntimeClass myClass;

    MovableObject(GraphObject* parent, GraphObject* origin, int mode)
        : GraphObject(parent, origin, mode) {}

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }

    // Copies of 3D objects.
    GraphObject* createCopy(int mode, GraphObject* parent, int) override {
        return create<MovableObject>(parent, this, mode);
    }
};
