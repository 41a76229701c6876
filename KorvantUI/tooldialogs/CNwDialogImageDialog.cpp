#include "KorvantUI/tooldialogs/CNwDialogImageDialog.h"

CNwDialogImageDialog::CNwDialogImageDialog(DialogItem* item, QWidget* parent)
    : CNwDialogItemDialog(item, parent, templateId, QStringLiteral("Dialog Item Image"),
                          x | y | imageId) {}
