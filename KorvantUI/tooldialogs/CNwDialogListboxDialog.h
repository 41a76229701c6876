// The modal dialog of a list box in a user-defined dialog.
#pragma once

#include "KorvantUI/tooldialogs/CNwDialogItemDialog.h"

class KORVANT_UI_API CNwDialogListboxDialog : public CNwDialogItemDialog {
public:
    static constexpr int templateId = 1530;

    CNwDialogListboxDialog(DialogItem* item, QWidget* parent);
};
