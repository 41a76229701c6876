/*
 * Sets up the shared item dialog for a tab page, with only a caption.
 */
#include "KorvantUI/tooldialogs/CNwDialogTabpageDialog.h"

CNwDialogTabpageDialog::CNwDialogTabpageDialog(DialogItem* item, QWidget* parent)
    : CNwDialogItemDialog(item, parent, templateId, QStringLiteral("Dialog Item Tab Page"),
                          caption) {}
