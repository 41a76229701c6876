// "HTML Object Format": what one cell of an HTML report's page shows and how: the object, the
// way it is shown ("As:", entries given by the report), the icon with extra markup and the
// size. The report fills the fields when the dialog opens and reads them back on Apply and OK;
// the rows of the icon and of the size show only for the ways that use them.
#pragma once

#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <string>

class KORVANT_UI_API CHtmlObjectFormatDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1488;
    static constexpr int showObjectId = 2887;
    static constexpr int asId = 2888;
    static constexpr int addCodeLabelId = 2904;
    static constexpr int addCodeId = 2905;
    static constexpr int iconLabelId = 2906;
    static constexpr int iconId = 2907;
    static constexpr int widthLabelId = 2853;
    static constexpr int widthId = 2852;
    static constexpr int heightLabelId = 2902;
    static constexpr int heightId = 2903;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    static constexpr int applyId = 1568;
    // What the report does for the dialog.
    static constexpr int fillAction = 381;
    static constexpr int applyAction = 382;
    // The entries of "As:" whose rows show: the icon with the size, and the size alone.
    static constexpr int iconEntry = 1;
    static constexpr int sizeEntry = 2;

    // The cell of the structure page's grid, which is the parent.
    CHtmlObjectFormatDialog(int row, int column, QWidget* structurePage);

    int row() const { return row_; }
    int column() const { return column_; }
    // The "Show object:" text at the last Apply.
    const std::u16string& result() const { return result_; }

    // Fills the fields from the report, then the modal run.
    int DoModal();
    // Loading asks the report to fill the fields, saving to take them.
    void DoDataExchange(bool saving);
    // The rows that the selected entry of "As:" uses.
    void updateVisibility();

    EditChCtrl showObject;
    ComboChCtrl showAs;
    EditChCtrl addCode;
    EditChCtrl icon;
    EditChCtrl width;
    EditChCtrl height;

private:
    void onApply();
    void onOK();

    int row_;
    int column_;
    std::u16string result_;
    bool fieldsMade_ = false;
};
