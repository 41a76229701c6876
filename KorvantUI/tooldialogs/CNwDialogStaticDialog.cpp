/*
 * Sets up the shared item dialog for a static text: caption, position and enable.
 */
#include "KorvantUI/tooldialogs/CNwDialogStaticDialog.h"

CNwDialogStaticDialog::CNwDialogStaticDialog(DialogItem* item, QWidget* parent)
    : CNwDialogItemDialog(item, parent, templateId, QStringLiteral("Dialog Item Static Text Box"),
                          caption | x | y | enable) {}
