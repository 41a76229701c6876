#include "KorvantUI/tooldialogs/CLoadbayControlsDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/PageRows.h"

#include <QAbstractButton>

#include <array>
#include <utility>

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
    : link_(object), kind_(kind) {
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
    for (int id : {okId, cancelId})
        if (auto* button = qobject_cast<QAbstractButton*>(control(id)))
            connect(button, &QAbstractButton::clicked, this, [this, id] {
                callAttributeAndCloseDialog(id == okId ? actionOk : actionCancel);
            });
}

void CLoadbayControlsDialog::callAttributeAndCloseDialog(int action) {
    // The window's own closing comes back here: the action goes once.
    if (std::exchange(closing_, true))
        return;
    if (VantrixAPI* facade = DialogIF::facade(); facade && link_)
        facade->InvokeAttribute(link_.get(), action);
    hide();
    deleteLater();
}
