#include "KorvantUI/tooldialogs/CNwDialogGroupDialog.h"

CNwDialogGroupDialog::CNwDialogGroupDialog(DialogItem* item, QWidget* parent)
    : CNwDialogItemDialog(item, parent, templateId, QStringLiteral("Dialog Item Group Box"),
                          caption | x | y | width | height | enable) {}
