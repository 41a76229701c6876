#include "KorvantUI/tooldialogs/CNwDialogEditDialog.h"

CNwDialogEditDialog::CNwDialogEditDialog(DialogItem* item, QWidget* parent)
    : CNwDialogItemDialog(item, parent, templateId, QStringLiteral("Dialog Item Edit Text Box"),
                          argument | dataType | x | y | width | enable | password) {}
