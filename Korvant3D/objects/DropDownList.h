// The 3D object of the core's drop-down lists: a button whose label is the selected entry
// with an arrow at its right end. Stored under the class keyword "DropDownList".
#pragma once

#include "Korvant3D/objects/Button.h"

class KORVANT_3D_API DropDownList : public Button {
public:
    static XQHRuntimeClass myClass;

    using Button::Button;
    static DropDownList* createInstance(GraphObject* parent, GraphObject* origin, int mode) {
        return create<DropDownList>(parent, origin, mode);
    }

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    GraphObject* createCopy(int mode, GraphObject* parent, int) override {
        return createInstance(parent, this, mode);
    }

protected:
    // The text aligned left, and a square of the free height with a downward arrow at the
    // right end.
    JtRef<JtNode> buildLabel(const DisplayData& data, double width, double height) override;
};
