// The 3D object of a frame's interface, the entrance or exit through which connectors enter or
// leave the frame: a small marker. Stored under the class keyword "Interface".
#pragma once

#include "Korvant3D/model/GraphObject.h"

class KORVANT_3D_API Interface3D : public GraphObject {
public:
    static XQHRuntimeClass myClass;

    Interface3D(GraphObject* parent, GraphObject* origin, int mode)
        : GraphObject(parent, origin, mode) {}
    static Interface3D* createInstance(GraphObject* parent, GraphObject* origin, int mode) {
        return create<Interface3D>(parent, origin, mode);
    }
    // The class object under the root, derived from nothing, drawn as a red cone pointing
    // along y.
    static Interface3D* createClassFromScratch(GraphObject* root);

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    GraphObject* createCopy(int mode, GraphObject* parent, int) override {
        return createInstance(parent, this, mode);
    }
    // A change of where or how it is drawn makes the core redraw the connectors ending at its
    // interface.
    void attributeChanged(Attribute* attribute, const void* source) override;
    // Only the centre of its box counts, so that the marker never widens the frame's box; an
    // interface without geometry adds nothing.
    void getBoundingBoxIn(const Matrix4& matrix, JtBBox& out) const override;
};
