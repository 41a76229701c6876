#include "KorvantUI/framework/CVtxd_KV_MatFlowDlg.h"

#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ContextHelpIds.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CControls.h"

#include <QAbstractButton>
#include <QComboBox>

namespace {

// On the first Controls page: the entrance's "Front" and "Rear", the backward entrance and
// exit with their "Front" and "Rear", the speed, "Sensors" and "Before actions".
constexpr int firstPageHidden[] = {1588, 1590, 1650, 1619, 1592, 1594, 1652,
                                   1617, 1597, 1600, 1735, 1621, 1777, 2456};
// On a second Controls page: the speed and the shift calendar.
constexpr int lastPageHidden[] = {1735, 1621, 3021, 2859};

void hideOn(CControls* page, std::span<const int> ids) {
    if (!page || !page->isCreated())
        return;
    for (int id : ids)
        if (QWidget* control = DialogTemplates::findControl(*page, id))
            control->hide();
}

} // namespace

CVtxd_KV_MatFlowDlg::CVtxd_KV_MatFlowDlg(int templateId, ObjLink* link)
    : CVtxd_PropertySheetDlg(templateId, link) {}

CVtxd_KV_MatFlowDlg::~CVtxd_KV_MatFlowDlg() = default;

QAbstractButton* CVtxd_KV_MatFlowDlg::failedButton() const {
    return button(failedId);
}

QComboBox* CVtxd_KV_MatFlowDlg::shiftState() const {
    return qobject_cast<QComboBox*>(control(shiftStateId));
}

std::unique_ptr<CheckChCtrl> CVtxd_KV_MatFlowDlg::makeLock(int id) {
    if (!control(id))
        return nullptr;
    auto lock = std::make_unique<CheckChCtrl>();
    lock->createControl(*this, id, ContextHelpIds::of(ContextHelpIds::materialFlowHeader, id));
    return lock;
}

void CVtxd_KV_MatFlowDlg::OnInitDialog() {
    CVtxd_PropertySheetDlg::OnInitDialog();
    entranceLocked_ = makeLock(entranceLockedId);
    exitLocked_ = makeLock(exitLockedId);
    if (inqDialogState() != failed)
        hideBlockControls();
}

void CVtxd_KV_MatFlowDlg::hideBlockControls() {
    CControls* first = GetControlsPage();
    CControls* last = GetControlsPageB();
    hideOn(first, firstPageHidden);
    if (last != first)
        hideOn(last, lastPageHidden);
}
