// An inheritable text field: a validating edit field left of the inherit button. Typing
// into it makes the value the object's own; a text the core sets does not.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/ChangeArmedText.h"
#include "KorvantUI/framework/ChangeCtrl.h"
#include "KorvantUI/framework/EditInterface.h"

class KORVANT_UI_API EditChCtrl : public ChangeCtrl, public EditInterface {
    Q_OBJECT

public:
    explicit EditChCtrl(QWidget* parent = nullptr);

    bool createControl(QWidget& dialog, int id, int helpId) override;

    bool GetChangeFlag() override { return ChangeCtrl::GetChangeFlag(); }
    void SetChangeFlag(bool changed) override { ChangeCtrl::SetChangeFlag(changed); }
    std::u16string GetEditField() override;
    void SetEditField(const char16_t* text) override;
    void SelectEditField() override;
    void SetEnableEditWindow(int enable) override { field_.setEnabled(enable); }
    int GetEditWindowEnabled() override { return field_.isEnabled(); }

    // The text as UTF-8, each surrogate replaced by U+FFFD.
    std::string GetEditFieldUtf8();
    void SetCharSet(CVisValidEdit::VVEset set, const char16_t* characters = nullptr) {
        field_.SetValidCharSet(set, characters);
    }
    void SetAllowEmpty(int allow) { field_.SetAllowEmpty(allow); }
    void SetInvalid(bool invalid) { field_.SetInvalid(invalid); }
    int GetWindowValue(double& value) const { return field_.GetWindowValue(value); }
    // The field's validity under the set; the field keeps set 1 afterwards.
    int IsValid(CVisValidEdit::VVEset set);
    // The field and the inherit button.
    void EnableWindow(int enable);
    CBaseEdit& field() { return field_; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    CBaseEdit field_;
    ChangeArmedText typing_;
};
