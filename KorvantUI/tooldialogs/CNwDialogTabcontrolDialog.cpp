/*
 * Sets up the shared item dialog for a tab control: argument, position and size fields.
 */
#include "KorvantUI/tooldialogs/CNwDialogTabcontrolDialog.h"

CNwDialogTabcontrolDialog::CNwDialogTabcontrolDialog(DialogItem* item, QWidget* parent)
    : CNwDialogItemDialog(item, parent, templateId, QStringLiteral("Dialog Item Tab Control"),
                          argument | x | y | width | height) {}
