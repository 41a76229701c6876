// "Incorrect Methods": the list of the model's methods that have errors, which the core
// collects and refills. One exists at a time; closing it deletes it.
#pragma once

#include "KorvantUI/framework/CTextListDialog.h"

class KORVANT_UI_API CErrorMethodListDialog : public CTextListDialog {
public:
    CErrorMethodListDialog();
    ~CErrorMethodListDialog() override;

    // The open list, or null.
    static CErrorMethodListDialog* instance();
};
