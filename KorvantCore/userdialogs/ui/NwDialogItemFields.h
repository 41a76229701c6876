// What the item dialogs show of an item and take from them: the name and the fields of the
// item's kind written into its dialog (-3) and read back on OK (-2), where a refused name
// keeps the dialog open and the item as it was, and a position or size outside 0 to 32767
// keeps the item's. An inherited item takes only its Enable state; its entries come through
// the Items dialog.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CNwDialogItemDialog;
class DialogItem;
class QComboBox;

class KORVANT_CORE_API NwDialogItemFields {
public:
    static void fill(DialogItem& item, CNwDialogItemDialog& dialog);
    // False when the dialog stays open.
    static bool apply(DialogItem& item, CNwDialogItemDialog& dialog);

    // The Items dialog's list: the item's entries (greyed for an inherited item), and back
    // into the item's caption.
    static void fillEntries(const DialogItem& item, QComboBox& list);
    static void takeEntries(DialogItem& item, const QComboBox& list);
};
