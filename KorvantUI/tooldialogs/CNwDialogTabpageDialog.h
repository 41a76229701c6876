// The modal dialog of a tab page in a user-defined dialog.
#pragma once

#include "KorvantUI/tooldialogs/CNwDialogItemDialog.h"

class KORVANT_UI_API CNwDialogTabpageDialog : public CNwDialogItemDialog {
public:
    static constexpr int templateId = 1524;

    CNwDialogTabpageDialog(DialogItem* item, QWidget* parent);
};
