// The modal "Items" dialog of a drop-down list or list box item: the entries in a list under
// an edit field, with Insert, Delete, Move Up and Rename. The core fills the list when the
// dialog opens and takes it back on OK; Cancel keeps the item's entries.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

class CNwDialogItemDialog;
class QComboBox;

class KORVANT_UI_API CNwDialogPopListDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1517;
    static constexpr int listId = 2558;
    static constexpr int insertId = 2988;
    static constexpr int deleteId = 2989;
    static constexpr int moveUpId = 3013;
    static constexpr int renameId = 3014;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;

    explicit CNwDialogPopListDialog(CNwDialogItemDialog& parent);

    QComboBox* itemsList() const { return list_; }
    int renameTarget() const { return renameTarget_; }

    void OnInsert();
    void OnDelete();
    void OnMoveUp();
    void OnRename();
    void OnOK();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A selection that names an entry.
    bool validSelection(int selection) const;
    // The user typed: the selected entry becomes the one a rename replaces.
    void onTextEdited();
    void clearEdit();

    CNwDialogItemDialog& parent_;
    QComboBox* list_;
    int renameTarget_ = -1;
    bool filled_ = false;
};
