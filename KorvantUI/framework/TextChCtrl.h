// An inheritable text field: a validating field, of the kind the derived control makes, left
// of the inherit button. Typing into it makes the value the object's own; a text the core sets
// does not.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/ChangeArmedText.h"
#include "KorvantUI/framework/ChangeCtrl.h"
#include "KorvantUI/framework/EditInterface.h"

#include <string>

class KORVANT_UI_API TextChCtrl : public ChangeCtrl, public EditInterface {
    Q_OBJECT

public:
    bool createControl(QWidget& dialog, int id, int helpId) override;

    bool GetChangeFlag() override { return ChangeCtrl::GetChangeFlag(); }
    void SetChangeFlag(bool changed) override { ChangeCtrl::SetChangeFlag(changed); }
    std::u16string GetEditField() override;
    // A text the core sets leaves the change flag alone.
    void SetEditField(const char16_t* text) override;
    void SelectEditField() override;
    void SetEnableEditWindow(int enable) override { field_.setEnabled(enable); }
    int GetEditWindowEnabled() override { return field_.isEnabled(); }
    // The text as UTF-8, each surrogate replaced by U+FFFD.
    std::string GetEditFieldUtf8();
    // A UTF-8 text into the field.
    void SetEditFieldUtf8(const std::string& text);

protected:
    // The control makes the field, made without a parent, its child.
    TextChCtrl(QWidget* parent, CBaseEdit& field);

    void focusInEvent(QFocusEvent* event) override;
    CBaseEdit& textField() { return field_; }
    const CBaseEdit& textField() const { return field_; }

private:
    CBaseEdit& field_;
    ChangeArmedText typing_;
};
