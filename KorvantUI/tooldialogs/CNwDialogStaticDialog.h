// The modal dialog of a static text in a user-defined dialog.
#pragma once

#include "KorvantUI/tooldialogs/CNwDialogItemDialog.h"

class KORVANT_UI_API CNwDialogStaticDialog : public CNwDialogItemDialog {
public:
    static constexpr int templateId = 1523;

    CNwDialogStaticDialog(DialogItem* item, QWidget* parent);
};
