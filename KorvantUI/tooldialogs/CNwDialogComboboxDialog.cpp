#include "KorvantUI/tooldialogs/CNwDialogComboboxDialog.h"

CNwDialogComboboxDialog::CNwDialogComboboxDialog(DialogItem* item, QWidget* parent)
    : CNwDialogItemDialog(item, parent, templateId,
                          QStringLiteral("Dialog Item Drop-Down List Box"),
                          argument | x | y | width | enable | items) {}
