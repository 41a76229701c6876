// The objects that carry one outdated observer, by their paths under the observer's name; a
// double click shows the observer on that object. One exists at a time; closing it deletes it.
#pragma once

#include "KorvantUI/framework/CTextListDialog.h"

class KORVANT_UI_API COutdatedObsDlg : public CTextListDialog {
public:
    COutdatedObsDlg();
    ~COutdatedObsDlg() override;

    // The open list, or null.
    static COutdatedObsDlg* instance();

    // The list shows the objects of that observer (its index in the observers' list) from now.
    void showObserver(int observer, const QString& name);

private:
    int observer_ = -1;
};
