// The 3D object of the core's buttons: a raised grey body with its label on top, lowered while
// the mouse holds it down in the 3D view; the release on it is the core button's click. Stored
// under the class keyword "Button".
#pragma once

#include "Korvant3D/model/DisplayObject.h"

class KORVANT_3D_API Button : public DisplayObject {
public:
    static XQHRuntimeClass myClass;
    static constexpr double raisedDepth = 0.2;
    static constexpr double pressedDepth = 0.1;

    using DisplayObject::DisplayObject;
    static Button* createInstance(GraphObject* parent, GraphObject* origin, int mode) {
        return create<Button>(parent, origin, mode);
    }

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    GraphObject* createCopy(int mode, GraphObject* parent, int) override {
        return createInstance(parent, this, mode);
    }
    // The body of the core's width and height, its top bevelled, and the label on it; the
    // body's top-left corner at the origin.
    void createDefaultGraphic() override;
    // The bevel of a button of the size.
    static double bevelWidth(double width, double height);
    bool isPressed() const { return pressed_; }

    bool onControlPressed() override;
    void onControlReleased() override;
    void onControlClicked(QWidget* window, const DeviceContext::Point& first,
                          const DeviceContext::Point& second) override;

protected:
    // The label fitted into the free area of the top, centred on the origin.
    virtual JtRef<JtNode> buildLabel(const DisplayData& data, double width, double height);

private:
    void showPressState(bool pressed);

    bool pressed_ = false;
};
