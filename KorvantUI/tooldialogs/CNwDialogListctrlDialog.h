// The modal dialog of a list view, with the table it shows in a user-defined dialog.
#pragma once

#include "KorvantUI/tooldialogs/CNwDialogItemDialog.h"

class KORVANT_UI_API CNwDialogListctrlDialog : public CNwDialogItemDialog {
public:
    static constexpr int templateId = 1531;

    CNwDialogListctrlDialog(DialogItem* item, QWidget* parent);
};
