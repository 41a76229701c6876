/*
 * Sets up the shared item dialog for a radio button: position and group, but no size.
 */
#include "KorvantUI/tooldialogs/CNwDialogRadioDialog.h"

CNwDialogRadioDialog::CNwDialogRadioDialog(DialogItem* item, QWidget* parent)
    : CNwDialogItemDialog(item, parent, templateId, QStringLiteral("Dialog Item Radio Button"),
                          caption | argument | x | y | groupId | enable) {}
