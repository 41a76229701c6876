#include "KorvantUI/tooldialogs/CNwDialogCheckDialog.h"

CNwDialogCheckDialog::CNwDialogCheckDialog(DialogItem* item, QWidget* parent)
    : CNwDialogItemDialog(item, parent, templateId, QStringLiteral("Dialog Item Check Box"),
                          caption | argument | x | y | enable) {}
