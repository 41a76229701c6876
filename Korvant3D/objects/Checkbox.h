// The 3D object of the core's check boxes: its label on a panel. A click on it in the 3D view
// toggles the core's box. Stored under the class keyword "Checkbox".
#pragma once

#include "Korvant3D/model/DisplayObject.h"

class KORVANT_3D_API Checkbox : public DisplayObject {
public:
    static XQHRuntimeClass myClass;

    using DisplayObject::DisplayObject;
    static Checkbox* createInstance(GraphObject* parent, GraphObject* origin, int mode) {
        return create<Checkbox>(parent, origin, mode);
    }

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    GraphObject* createCopy(int mode, GraphObject* parent, int) override {
        return createInstance(parent, this, mode);
    }
    // The caption's lines on a panel, beside where the box's icon stands.
    void createDefaultGraphic() override;

    bool onControlPressed() override { return true; }
    void onControlClicked(QWidget* window, const DeviceContext::Point& first,
                          const DeviceContext::Point& second) override;
};
