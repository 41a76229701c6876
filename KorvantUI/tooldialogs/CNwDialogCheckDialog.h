// The modal dialog of a check box in a user-defined dialog.
#pragma once

#include "KorvantUI/tooldialogs/CNwDialogItemDialog.h"

class KORVANT_UI_API CNwDialogCheckDialog : public CNwDialogItemDialog {
public:
    static constexpr int templateId = 1529;

    CNwDialogCheckDialog(DialogItem* item, QWidget* parent);
};
