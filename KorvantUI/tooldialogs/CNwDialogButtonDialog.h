// The modal dialog of a button in a user-defined dialog.
#pragma once

#include "KorvantUI/tooldialogs/CNwDialogItemDialog.h"

class KORVANT_UI_API CNwDialogButtonDialog : public CNwDialogItemDialog {
public:
    static constexpr int templateId = 1526;

    CNwDialogButtonDialog(DialogItem* item, QWidget* parent);
};
