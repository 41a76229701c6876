// The modal dialog of a radio button, with its group in a user-defined dialog.
#pragma once

#include "KorvantUI/tooldialogs/CNwDialogItemDialog.h"

class KORVANT_UI_API CNwDialogRadioDialog : public CNwDialogItemDialog {
public:
    static constexpr int templateId = 1533;

    CNwDialogRadioDialog(DialogItem* item, QWidget* parent);
};
