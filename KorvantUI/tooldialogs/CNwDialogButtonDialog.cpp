#include "KorvantUI/tooldialogs/CNwDialogButtonDialog.h"

CNwDialogButtonDialog::CNwDialogButtonDialog(DialogItem* item, QWidget* parent)
    : CNwDialogItemDialog(item, parent, templateId, QStringLiteral("Dialog Item Button"),
                          caption | argument | x | y | width | enable) {}
