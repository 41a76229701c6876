// A dialog of one model object whose OK and Cancel go to the core as actions of that object: the
// action is sent once, then the window hides and the dialog deletes itself as soon as the event
// loop lets it. Closing the window counts as Cancel.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/HeldObjLink.h"

class NwObj;
class ObjLink;

class KORVANT_UI_API CObjectActionDialog : public CBaseDialog {
public:
    ObjLink* getObjLink() const { return link_.get(); }
    // Sends the action for the dialog's object once, then hides the window and deletes the
    // dialog as soon as the event loop lets it.
    void callAttributeAndCloseDialog(int action);

protected:
    // Holds a link of its own to the object.
    CObjectActionDialog(NwObj* object, int okAction, int cancelAction);

    // The buttons of these ids send the OK and the Cancel action.
    void connectOkCancel(int okId, int cancelId);
    void accept() override { callAttributeAndCloseDialog(okAction_); }
    void reject() override { callAttributeAndCloseDialog(cancelAction_); }

private:
    HeldObjLink link_;
    int okAction_;
    int cancelAction_;
    bool closing_ = false;
};
