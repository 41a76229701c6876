// An inheritable text field: a validating edit field left of the inherit button. Typing
// into it makes the value the object's own; a text the core sets does not.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/TextChCtrl.h"

class KORVANT_UI_API EditChCtrl : public TextChCtrl {
    Q_OBJECT

public:
    explicit EditChCtrl(QWidget* parent = nullptr);

    void SetCharSet(CVisValidEdit::VVEset set, const char16_t* characters = nullptr) {
        field().SetValidCharSet(set, characters);
    }
    void SetAllowEmpty(int allow) { field().SetAllowEmpty(allow); }
    void SetInvalid(bool invalid) { field().SetInvalid(invalid); }
    int GetWindowValue(double& value) const { return textField().GetWindowValue(value); }
    // The field's validity under the set; the field keeps set 1 afterwards.
    int IsValid(CVisValidEdit::VVEset set);
    // The field and the inherit button.
    void EnableWindow(int enable);
    CBaseEdit& field() { return textField(); }
};
