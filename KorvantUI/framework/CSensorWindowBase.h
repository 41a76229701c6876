// A window of a sensor or a sensor list, of a line's or a tank's: it holds a link of its own to
// the core's object (no model object, so the link is the window's only hold on it) and sends
// the core its actions on that link. Closing it ends the window, then tells the core once;
// the core, closing it itself, is not told.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <initializer_list>

class EditPushChCtrl;
class OLObject;
class ObjLink;

class KORVANT_UI_API CSensorWindowBase : public CBaseDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionClose = -4;

    ~CSensorWindowBase() override;

    ObjLink* getObjLink() const { return link_; }
    // The window serves another object from now on.
    void setSensor(OLObject* object);
    // The core closes the window: it ends without telling the core, and goes.
    void closeWithoutNotice();

protected:
    explicit CSensorWindowBase(OLObject* object);

    // The controls to the object (-2), then the window shows what it took (-3); false when
    // the core refused them, so that the window keeps what was typed.
    bool OnApply();
    // Relative paths typed into the fields start at the object that carries the sensor.
    void setPathContext(std::initializer_list<EditPushChCtrl*> fields);
    // The core's answer: false when it refused.
    bool send(int action);
    void reject() override;

private:
    ObjLink* link_ = nullptr;
    bool closing_ = false;
};
