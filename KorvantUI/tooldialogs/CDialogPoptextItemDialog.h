// The modal "Items" dialog of a drop-down list element: the entries in a list under an edit
// field, with Insert and Delete. The core fills the list when the dialog opens and takes it
// back however the dialog closes.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

class CDialogElementDialog;
class QComboBox;

class KORVANT_UI_API CDialogPoptextItemDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1417;
    static constexpr int listId = 2558;
    static constexpr int insertId = 2988;
    static constexpr int deleteId = 2989;
    // The core's answers to the dialog's events.
    static constexpr int actionFill = -3;
    static constexpr int actionClose = -2;

    explicit CDialogPoptextItemDialog(CDialogElementDialog* parent);

    CDialogElementDialog* GetMyParent() const { return parent_; }
    QComboBox* itemsList() const { return list_; }

    // The edit text as the last entry, also when empty.
    void OnInsert();
    // The selected entry, when one is.
    void OnDelete();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    CDialogElementDialog* parent_;
    QComboBox* list_ = nullptr;
    bool filled_ = false;
};
