/*
 * Sets up the shared item dialog for a menu: caption, argument and enable only.
 */
#include "KorvantUI/tooldialogs/CNwDialogMenuDialog.h"

CNwDialogMenuDialog::CNwDialogMenuDialog(DialogItem* item, QWidget* parent)
    : CNwDialogItemDialog(item, parent, templateId, QStringLiteral("Dialog Item Menu"),
                          caption | argument | enable) {}
