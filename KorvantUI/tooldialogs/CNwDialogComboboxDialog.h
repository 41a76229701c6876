// The modal dialog of a drop-down list in a user-defined dialog.
#pragma once

#include "KorvantUI/tooldialogs/CNwDialogItemDialog.h"

class KORVANT_UI_API CNwDialogComboboxDialog : public CNwDialogItemDialog {
public:
    static constexpr int templateId = 1527;

    CNwDialogComboboxDialog(DialogItem* item, QWidget* parent);
};
