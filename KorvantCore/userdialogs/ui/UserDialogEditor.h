// The editor of a dialog with elements as the core runs it: the definition dialog (its pages
// filled from the dialog object and applied to it, its element list built from the elements),
// the actions its buttons send, and the modal element dialog with its Items dialog.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string_view>

class CUserDialogDialog;
class CVantrixDialog;
class DialogElement;
class NwObj;
class UserDialog;

class KORVANT_CORE_API UserDialogEditor {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int elementFill = -3;
    static constexpr int elementOk = -2;
    static constexpr int elementCancel = -1;

    // The dialog objects' definition dialogs from now on.
    static void install();

    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);
    static void fill(UserDialog& object, CUserDialogDialog& dialog);
    static void apply(UserDialog& object, CUserDialogDialog& dialog);

    // An action of the definition dialog, any case, with the element it concerns counted
    // from 1 (0 names none).
    static void action(UserDialog& object, std::string_view action, int index);
    // An event of the element's open element dialog; nothing for another element.
    static void elementDialogEvent(DialogElement& element, int code);
    // An event of the open element dialog's Items dialog.
    static void itemsListEvent(DialogElement& element, int code);
    // The element list of the object's open definition dialog shows its elements anew, sorted
    // by place while the window is closed, keeping the selected line.
    static void refreshList(UserDialog& object);
};
