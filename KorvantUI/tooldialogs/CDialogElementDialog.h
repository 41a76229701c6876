// The modal "Dialog Element" dialog of one element of a dialog with elements: its name, its
// kind, its text or (for a drop-down list) the Items button, its column and row, and its
// callback method. The core fills the fields when the dialog opens and reads them on OK; the
// dialog closes on OK and on Cancel without waiting for the core. Which fields show follows
// the selected kind at once.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class CDialogPoptextItemDialog;
class DialogElement;
class QComboBox;
class QLineEdit;
class QPushButton;

class KORVANT_UI_API CDialogElementDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1351;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    static constexpr int nameId = 2230;
    static constexpr int typeId = 2232;
    static constexpr int stringId = 2231;
    static constexpr int stringLabelId = 2229;
    static constexpr int xId = 2235;
    static constexpr int yId = 2236;
    static constexpr int itemsId = 2290;
    static constexpr int methodId = 1705;
    static constexpr int methodLabelId = 2303;
    // The core's answers to the dialog's events.
    static constexpr int actionFill = -3;
    static constexpr int actionOk = -2;
    static constexpr int actionCancel = -1;
    // Indexes of the type list: the kind number minus 1.
    static constexpr int staticTextIndex = 0;
    static constexpr int inputIndex = 1;
    static constexpr int buttonIndex = 2;
    static constexpr int dropDownListIndex = 3;

    CDialogElementDialog(DialogElement* element, QWidget* parent);
    ~CDialogElementDialog() override;

    DialogElement* inqElement() const { return element_; }
    // The open Items dialog's list, or null.
    QComboBox* inqItemsList() const;
    CDialogPoptextItemDialog* inqItemsDialog() const { return items_; }

    QLineEdit* textField(int id) const;
    QComboBox* typeList() const;
    EditPushChCtrl& methodField() { return method_; }
    QPushButton* okButton() const;

    // Shows the fields the selected kind has.
    void layOutForType();

    void OnOK();
    void OnCancel();
    // The Items dialog, modal.
    void OnItems();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    DialogElement* element_;
    EditPushChCtrl method_;
    CDialogPoptextItemDialog* items_ = nullptr;
    bool filled_ = false;
};
