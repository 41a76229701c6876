// "Breakpoints": the breakpoint list of an event controller, a row per breakpoint, with New...,
// Edit... (or a double click on a row), Delete and Close. Each command goes to the core, which
// keeps the list; the rows are read back after each. New and Edit open the one edit dialog.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <memory>

class CBreakPtDialog;
class ObjLink;
class QTreeWidget;

class KORVANT_UI_API CBreakpointsDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1611;
    static constexpr int listId = 3610;
    static constexpr int newId = 3611;
    static constexpr int editId = 3612;
    static constexpr int deleteId = 3613;
    static constexpr int closeId = 3614;
    // The core's list commands.
    static constexpr int commandNew = 223;
    static constexpr int commandEdit = 224;
    static constexpr int commandDelete = 225;
    static constexpr int commandRefresh = -3;
    static constexpr int commandClose = -2;

    // Takes over one user of the controller's link; shows the controller's breakpoints.
    explicit CBreakpointsDialog(ObjLink* link, QWidget* parent = nullptr);
    ~CBreakpointsDialog() override;

    // Sends the command on the first selected row and shows the rows again.
    void OnCommand(int command);
    // The rows as the core has them.
    void refresh();

    QTreeWidget& list() const { return *list_; }
    CBreakPtDialog& editDialog() const { return *edit_; }

protected:
    void reject() override { OnCommand(commandClose); }

private:
    int selectedRow() const;

    ObjLink* link_;
    QTreeWidget* list_;
    std::unique_ptr<CBreakPtDialog> edit_;
};
