/*
 * Sets up the shared item dialog for a list view, with a table field.
 */
#include "KorvantUI/tooldialogs/CNwDialogListctrlDialog.h"

CNwDialogListctrlDialog::CNwDialogListctrlDialog(DialogItem* item, QWidget* parent)
    : CNwDialogItemDialog(item, parent, templateId, QStringLiteral("Dialog Item List View"),
                          argument | table | x | y | width | height | enable) {}
