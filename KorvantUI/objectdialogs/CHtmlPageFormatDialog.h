// "HTML Page Format": the name, extra markup, tool tip, text run before generation, bar colour
// and expansion of one page of an HTML report. The dialog holds none of it: the report fills
// the fields when the dialog opens and reads them back on Apply and OK, reached through the
// report's dialog that owns the structure page it was opened from.
#pragma once

#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CHtmlPageFormatDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1496;
    static constexpr int nameId = 2876;
    static constexpr int addCodeId = 2877;
    static constexpr int toolTipId = 2878;
    static constexpr int execBeforeId = 2879;
    static constexpr int barColorId = 2880;
    static constexpr int barColorLabelId = 2899;
    static constexpr int expandId = 2881;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    static constexpr int applyId = 1568;
    // What the report does for the dialog.
    static constexpr int fillAction = 375;
    static constexpr int applyAction = 376;

    // The page is the report's page number; the parent is the structure page.
    CHtmlPageFormatDialog(int page, QWidget* structurePage);

    int page() const { return page_; }
    // Set by the report while it fills the dialog: only then the bar colour row shows.
    bool showBarColor = false;

    // Fills the fields from the report, then the modal run.
    int DoModal();
    // Loading asks the report to fill the fields, saving to take them.
    void DoDataExchange(bool saving);

    EditChCtrl name;
    EditChCtrl addCode;
    EditChCtrl toolTip;
    EditChCtrl execBefore;
    EditChCtrl barColor;
    CheckChCtrl expand;

private:
    void onApply();
    void onOK();

    int page_;
    bool fieldsMade_ = false;
};
