// The modal dialog of an image, with the icon it shows in a user-defined dialog.
#pragma once

#include "KorvantUI/tooldialogs/CNwDialogItemDialog.h"

class KORVANT_UI_API CNwDialogImageDialog : public CNwDialogItemDialog {
public:
    static constexpr int templateId = 1534;

    CNwDialogImageDialog(DialogItem* item, QWidget* parent);
};
