// The editor of a user-defined dialog as the core runs it: the definition dialog (its pages
// filled from the dialog object and applied to it, its item tree built from the items), the
// actions its buttons and tree send, and the modal item dialogs, one at a time.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/userdialogs/NwDialogEditorWindows.h"

#include <string_view>

class CNwDialogDefintionDialog;
class CNwDialogItemDialog;
class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwDialogEditor final : public NwDialogEditorWindows {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int itemOk = -2;
    static constexpr int itemCancel = -1;
    static constexpr int itemFill = -3;

    // The dialog objects' definition dialogs and item dialogs from now on.
    static void install();

    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);
    static void fill(NwDialog& object, CNwDialogDefintionDialog& dialog);
    static void apply(NwDialog& object, CNwDialogDefintionDialog& dialog);

    // An action text of the definition dialog, any case, with the item it concerns; an item
    // that is not the dialog's is ignored.
    static void action(NwDialog& object, std::string_view action, DialogItem* item);
    // An event of the running item dialog; false for an item whose dialog does not run.
    static bool itemDialogEvent(DialogItem& item, int code);
    // An event of the running item dialog's Items dialog.
    static void itemsListEvent(DialogItem& item, int code);
    // The running item dialog, or null.
    static CNwDialogItemDialog* runningItemDialog();

    bool runItemDialog(DialogItem& item) override;
    bool raiseItemDialog() override;
    void endItemDialog(NwDialog& object) override;
    void refreshTree(NwDialog& object) override;
};
