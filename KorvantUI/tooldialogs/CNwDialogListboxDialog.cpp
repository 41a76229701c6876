/*
 * Sets up the shared item dialog for a list box: geometry, enable, argument and items fields.
 */
#include "KorvantUI/tooldialogs/CNwDialogListboxDialog.h"

CNwDialogListboxDialog::CNwDialogListboxDialog(DialogItem* item, QWidget* parent)
    : CNwDialogItemDialog(item, parent, templateId, QStringLiteral("Dialog Item List Box"),
                          argument | x | y | width | height | enable | items) {}
