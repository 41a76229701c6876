// "Outdated Methods, Attributes and Functions": one line per outdated feature that the last
// search found in the model's methods. One exists at a time; closing it deletes it.
#pragma once

#include "KorvantUI/framework/CTextListDialog.h"

class KORVANT_UI_API COutdatedFeaturesDialog : public CTextListDialog {
public:
    COutdatedFeaturesDialog();
    ~COutdatedFeaturesDialog() override;

    // The open list, or null.
    static COutdatedFeaturesDialog* instance();
};
