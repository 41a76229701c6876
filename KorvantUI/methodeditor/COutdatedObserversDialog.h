// "Outdated Observers": one line per outdated attribute name that observers of the model's
// objects watch; a double click shows the observer, or the list of the objects that carry it.
// One exists at a time; closing it closes that list too and deletes the core's list.
#pragma once

#include "KorvantUI/framework/CTextListDialog.h"

class KORVANT_UI_API COutdatedObserversDialog : public CTextListDialog {
public:
    COutdatedObserversDialog();
    ~COutdatedObserversDialog() override;

    // The open list, or null.
    static COutdatedObserversDialog* instance();
};
