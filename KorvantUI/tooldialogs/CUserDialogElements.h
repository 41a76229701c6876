// The "Elements" page of a dialog with elements: the list of its elements (one line each, in
// their order; the core fills it), Insert, Edit and Delete, and whether the window shows the
// default buttons, with its inherit state. A double click edits the line. Every change is the
// core's: the page sends the action with the selected line + 1 (0 when none is selected).
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"

class CDialogElementDialog;
class DialogElement;
class QListWidget;

class KORVANT_UI_API CUserDialogElements : public CBasePropertyPage {
public:
    static constexpr int templateId = 1352;
    static constexpr int listId = 2241;
    static constexpr int insertId = 2988;
    static constexpr int editId = 1763;
    static constexpr int deleteId = 2989;
    static constexpr int showDefaultButtonsId = 2259;

    CUserDialogElements();

    CheckChCtrl showDefaultButtons;

    QListWidget* elementList() const;
    // The element's dialog, modal, as a child of the page.
    void editElement(DialogElement* element);
    // The open element dialog, or null.
    CDialogElementDialog* inqElemDlg() const { return elementDialog_; }

protected:
    bool OnInitDialog() override;

private:
    void send(const char* action, bool withSelection);

    CDialogElementDialog* elementDialog_ = nullptr;
};
