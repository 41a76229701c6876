// The modal rename of an object: its name (an object name) and its label, each with the inherit
// button that tells whether it is the object's own. A name that cannot be changed shows
// greyed. OK keeps what the user left; Cancel keeps nothing.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <string>

class KORVANT_UI_API CRenameDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1383;
    static constexpr int nameId = 1587;
    static constexpr int labelId = 1589;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;

    CRenameDialog(QWidget* parent, const char* name);

    // The name as typed (UTF-8) once OK was pressed; the name given before.
    const std::string& GetName() const { return name_; }
    EditChCtrl& nameField() { return nameField_; }
    EditChCtrl& labelField() { return labelField_; }

    // Shown when the dialog opens; what the user left on OK.
    std::u16string label;
    bool nameChanged = false;
    bool labelChanged = false;
    // Shown when the dialog opens.
    bool nameLocked = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnOK();

    std::string name_;
    EditChCtrl nameField_;
    EditChCtrl labelField_;
    bool filled_ = false;
};
