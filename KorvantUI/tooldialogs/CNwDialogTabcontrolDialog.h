// The modal dialog of a tab control in a user-defined dialog.
#pragma once

#include "KorvantUI/tooldialogs/CNwDialogItemDialog.h"

class KORVANT_UI_API CNwDialogTabcontrolDialog : public CNwDialogItemDialog {
public:
    static constexpr int templateId = 1532;

    CNwDialogTabcontrolDialog(DialogItem* item, QWidget* parent);
};
