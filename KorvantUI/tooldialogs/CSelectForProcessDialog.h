// "3D": whether an object is created in 3D, with the inherit button that tells whether that is
// its own setting. The core fills the check box when the dialog opens and writes it back to the
// object on OK; Cancel writes nothing. The dialog holds a link to the object while it exists.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/CheckChCtrl.h"

class NwObj;
class ObjLink;

class KORVANT_UI_API CSelectForProcessDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1345;
    static constexpr int createIn3DId = 2206;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;

    CSelectForProcessDialog(QWidget* parent, NwObj* object);
    ~CSelectForProcessDialog() override;

    // Null without a facade or an object.
    ObjLink* getObjLink() const { return link_; }
    CheckChCtrl& createIn3DBox() { return createIn3D_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnOK();

    ObjLink* link_ = nullptr;
    CheckChCtrl createIn3D_;
    bool filled_ = false;
};
