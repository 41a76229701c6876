// The modal dialog of a group box in a user-defined dialog.
#pragma once

#include "KorvantUI/tooldialogs/CNwDialogItemDialog.h"

class KORVANT_UI_API CNwDialogGroupDialog : public CNwDialogItemDialog {
public:
    static constexpr int templateId = 1528;

    CNwDialogGroupDialog(DialogItem* item, QWidget* parent);
};
