// A selection list's side of the button's dialog: beside the button's settings its value and
// its items, which "Items" (1) opens in a list editor on a list of their own that lives while
// the dialog does; the items' inherit button (2) lets that list be edited only while the items
// are own. Apply (-2) takes the value and, when own, the list's rows as the items.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class List;
class NwObj;

class KORVANT_CORE_API NwDropDownListDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionClose = -4;

    // The list of items the object's dialog edits; null while none is open.
    static List* itemList(const NwObj& object);

    // An action of the list's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The selection lists' dialogs from now on.
    static void install();
};
