#include "KorvantUI/tooldialogs/CLoadbayControlsDialog.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/PageRows.h"

#include <array>

namespace {

using LoadbayDialog = CLoadbayControlsDialog;

constexpr std::array<DialogControlRow, 3> loadbayControlsRows = {{
    {LoadbayDialog::pageId, DialogControlKind::placeholder, 0, 4, 4, 300, 150},
    {LoadbayDialog::okId, DialogControlKind::button, 0, 190, 160, 50, 14, u"OK"},
    {LoadbayDialog::cancelId, DialogControlKind::button, 0, 250, 160, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate loadbayControlsLayout{LoadbayDialog::templateId, 0, 310, 180,
                                               loadbayControlsRows};

} // namespace

CLoadbayControlsDialog::CLoadbayControlsDialog(NwObj* object, int kind)
    : CObjectActionDialog(object, actionOk, actionCancel), kind_(kind) {
    DialogTemplates::add(loadbayControlsLayout);
}

int CLoadbayControlsDialog::CreateDlg() {
    if (!Create(templateId))
        return 0;
    setWindowTitle(QStringLiteral("Load Bay Controls"));
    return 1;
}

void CLoadbayControlsDialog::OnInitDialog() {
    page_ = new CControls;
    if (!page_->createPage() || !PageRows::takePlace(*this, *page_, pageId)) {
        setCreationFailure();
        return;
    }
    // The loading bay has an entrance and an exit; a line also the rows of its backward
    // direction, an accumulating line its speed control.
    page_->showRows({CControls::setUpLabelId, CControls::setUpId, CControls::pullLabelId,
                     CControls::pullId, CControls::shiftCalendarLabelId, CControls::shiftCalendarId,
                     CControls::targetId, CControls::robotTargetId, CControls::sensorsId},
                    false);
    page_->showRows({CControls::backwardEntranceLabelId, CControls::backwardEntranceId,
                     CControls::backwardEntranceFrontId, CControls::backwardEntranceRearId,
                     CControls::backwardExitLabelId, CControls::backwardExitId,
                     CControls::backwardExitFrontId, CControls::backwardExitRearId},
                    kind_ != matrix);
    page_->showRows({CControls::speedLabelId, CControls::speedId}, kind_ == accumulatingLine);
    page_->arrangeRows();
    connectOkCancel(okId, cancelId);
}
