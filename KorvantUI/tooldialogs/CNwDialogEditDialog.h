// The modal dialog of an edit box in a user-defined dialog.
#pragma once

#include "KorvantUI/tooldialogs/CNwDialogItemDialog.h"

class KORVANT_UI_API CNwDialogEditDialog : public CNwDialogItemDialog {
public:
    static constexpr int templateId = 1525;

    CNwDialogEditDialog(DialogItem* item, QWidget* parent);
};
