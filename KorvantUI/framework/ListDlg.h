// A tabbed object dialog that shows a list: above its pages a toolbar of the list commands
// (formula, import, export, print, open location and origin, cut, copy, paste, delete, find,
// insert row). The buttons hand their commands to the dialog, which routes them to the list's
// table editor, and show the states the dialog gives them.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class QToolBar;

class KORVANT_UI_API ListDlg : public CVtxd_PropertySheetDlg {
public:
    // The toolbar's height at 96 dots an inch.
    static constexpr int toolBarHeight = 27;

    // Null before the dialog's window is made.
    QToolBar* toolBar() const { return toolBar_; }
    // Every button as the dialog decides.
    void updateToolBar();

protected:
    // The list dialogs' own templates are laid out alike; any other id is the caller's.
    ListDlg(int templateId, ObjLink* link);

    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeToolBar();

    QToolBar* toolBar_ = nullptr;
};
