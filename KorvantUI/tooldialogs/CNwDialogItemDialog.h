// The base of the modal dialogs that edit one item of a user-defined dialog: the item's name
// and the fields its kind shows (each kind names them), OK and Cancel. The core fills the
// fields when the dialog opens and reads them on OK; the dialog closes only when the core
// accepts. An inherited item shows its settings greyed: only its Enable check box and Items
// button stay. The Items button opens the entries' dialog, whose list is reachable here while
// it is open.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <QString>

class CNwDialogPopListDialog;
class DialogItem;
class QCheckBox;
class QComboBox;
class QLineEdit;

class KORVANT_UI_API CNwDialogItemDialog : public CBaseDialog {
public:
    // The fields a kind shows besides the name, in the order the dialog shows them.
    enum Field : unsigned {
        caption = 0x1,
        argument = 0x2,
        dataType = 0x4,
        table = 0x8,
        groupId = 0x10,
        x = 0x20,
        y = 0x40,
        width = 0x80,
        height = 0x100,
        imageId = 0x200,
        enable = 0x400,
        password = 0x800,
        items = 0x1000,
    };
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    static constexpr int nameId = 2230;
    static constexpr int captionId = 2231;
    static constexpr int argumentId = 2951;
    static constexpr int dataTypeId = 2957;
    static constexpr int tableId = 2972;
    static constexpr int groupIdId = 2958;
    static constexpr int xId = 2235;
    static constexpr int yId = 2236;
    static constexpr int widthId = 2950;
    static constexpr int heightId = 2342;
    static constexpr int imageIdId = 2960;
    static constexpr int enableId = 2954;
    static constexpr int passwordId = 2987;
    static constexpr int itemsId = 2290;
    // The core's answers to the dialog's events.
    static constexpr int actionFill = -3;
    static constexpr int actionOk = -2;
    static constexpr int actionCancel = -1;
    static constexpr int menuType = 13;

    ~CNwDialogItemDialog() override;

    DialogItem* inqElement() const { return item_; }
    int templateId() const { return templateId_; }
    unsigned fields() const { return fields_; }
    // The open Items dialog and its list, or null.
    CNwDialogPopListDialog* inqPopupDlg() const { return popup_; }
    QComboBox* inqItemsList() const;

    // The field of the id, or null when the kind has none.
    QLineEdit* textField(int id) const;
    QCheckBox* checkField(int id) const;
    QComboBox* dataTypeField() const;

    void OnOK();
    void OnCancel();
    // The Items dialog, modal.
    void OnItems();

protected:
    CNwDialogItemDialog(DialogItem* item, QWidget* parent, int templateId, const QString& title,
                        unsigned fields);

    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    // Greys what an inherited item takes from its origin.
    void disableInherited();

    DialogItem* item_;
    int templateId_;
    unsigned fields_;
    CNwDialogPopListDialog* popup_ = nullptr;
    bool filled_ = false;
};
