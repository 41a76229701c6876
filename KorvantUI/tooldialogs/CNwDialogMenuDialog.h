// The modal dialog of a menu or menu entry in a user-defined dialog.
#pragma once

#include "KorvantUI/tooldialogs/CNwDialogItemDialog.h"

class KORVANT_UI_API CNwDialogMenuDialog : public CNwDialogItemDialog {
public:
    static constexpr int templateId = 1390;

    CNwDialogMenuDialog(DialogItem* item, QWidget* parent);
};
