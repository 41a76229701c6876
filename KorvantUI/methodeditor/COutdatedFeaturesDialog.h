// "Outdated Methods, Attributes and Functions": one line per outdated feature that the last
// search found in the model's methods; a double click opens the find-and-replace dialog on the
// feature's places. One exists at a time; closing it deletes it, its find-and-replace dialog and
// the core's list.
#pragma once

#include "KorvantUI/framework/CTextListDialog.h"

#include <QPointer>

class COutdatedFeatureDlg;

class KORVANT_UI_API COutdatedFeaturesDialog : public CTextListDialog {
public:
    COutdatedFeaturesDialog();
    ~COutdatedFeaturesDialog() override;

    // The open list, or null.
    static COutdatedFeaturesDialog* instance();

    // The find-and-replace dialog, made on first use.
    COutdatedFeatureDlg& findReplaceDialog();
    // The find-and-replace dialog when it is open, or null.
    COutdatedFeatureDlg* openFindReplaceDialog() const;
    // The find-and-replace dialog goes, as the features it steps through do.
    void closeFindReplaceDialog();

private:
    QPointer<COutdatedFeatureDlg> findReplace_;
};
