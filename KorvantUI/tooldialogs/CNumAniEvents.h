// "Animation Events": how many animation events a length-oriented object shows on each of its
// icons, with the inherit button that tells whether the number is the object's own. OK keeps
// what the user left; Cancel keeps the given values.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CNumAniEvents : public CBaseDialog {
public:
    static constexpr int templateId = 1536;
    static constexpr int numberId = 3032;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;

    explicit CNumAniEvents(QWidget* parent);

    // Shown when the dialog opens.
    void setValue(int value, bool changed);
    // The number (0 for an empty field) and whether it is the object's own.
    int getValue() const { return value_; }
    bool getChanged() const { return changed_; }
    EditChCtrl& numberField() { return numberField_; }

private:
    void OnOK();

    int value_ = 0;
    bool changed_ = false;
    EditChCtrl numberField_;
};
