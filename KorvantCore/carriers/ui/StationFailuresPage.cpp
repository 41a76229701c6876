#include "KorvantCore/carriers/ui/StationFailuresPage.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/ui/FailureDialogCommands.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/IFailureManager.h"
#include "KorvantCore/events/ui/DistributedTimeField.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/CVtxd_KV_MatFlowDlg.h"
#include "KorvantUI/grid/CGridCellCheck.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>

#include <string>

namespace {

void setText(CGridCtrl& grid, int row, int col, const std::string& utf8) {
    grid.SetItemText(row, col, toStdWString(BaseDLL::toUnicodeString(utf8.c_str())).c_str());
}

void fillRow(CFailuresList& page, int row, Failure& profile) {
    CGridCtrl& grid = page.grid;
    page.formatRow(row);
    if (auto* check = dynamic_cast<CGridCellCheck*>(grid.GetCell(row, 0)))
        check->SetCheck(profile.isActive());
    setText(grid, row, 1, profile.name());
    grid.SetItemTextFmt(row, 2, L"%.2f%%", profile.availability());
    setText(grid, row, 3, PhysTime(profile.meanTimeToRepair()).printExactTime());
    const char* mode = Failure::modeName(profile.mode());
    setText(grid, row, 4, mode ? mode : "");
    setText(grid, row, 5, DistributedTimeField::text(profile.start()));
    setText(grid, row, 6, DistributedTimeField::text(profile.stop()));
    setText(grid, row, 7, DistributedTimeField::text(profile.interval()));
    setText(grid, row, 8, DistributedTimeField::text(profile.duration()));
}

bool rowChecked(CGridCtrl& grid, int row) {
    const auto* check = dynamic_cast<const CGridCellCheck*>(grid.GetCell(row, 0));
    return check && check->GetCheck();
}

} // namespace

void StationFailuresPage::fill(const MatCarrier& carrier, CFailuresList& page) {
    page.active.WriteChBox(carrier.flagSetting(MatCarrier::FlagSetting::failuresEnabled),
                           carrier.ownsFlagSetting(MatCarrier::FlagSetting::failuresEnabled));
    fillRows(carrier.failures(), page);
}

void StationFailuresPage::showFailed(const MatCarrier& carrier, CVtxd_KV_MatFlowDlg& dialog) {
    showFailed(carrier.failures(), dialog);
}

void StationFailuresPage::applyFailed(MatCarrier& carrier, CVtxd_KV_MatFlowDlg& dialog) {
    applyFailed(carrier.failures(), carrier.eventController(), dialog);
}

void StationFailuresPage::showFailed(const FailureManager& failures, CVtxd_KV_MatFlowDlg& dialog) {
    if (QAbstractButton* failed = dialog.failedButton())
        failed->setChecked(failures.inFailure());
}

void StationFailuresPage::applyFailed(FailureManager& failures, EventCtl* controller,
                                      CVtxd_KV_MatFlowDlg& dialog) {
    QAbstractButton* failed = dialog.failedButton();
    if (!failed || failed->isChecked() == failures.inFailure())
        return;
    if (failed->isChecked())
        failures.beginFailedState(controller, nullptr);
    else
        failures.endFailedState(controller, nullptr, false);
}

void StationFailuresPage::fillRows(const FailureManager& failures, CFailuresList& page) {
    CGridCtrl& grid = page.grid;
    grid.SetRowCount(1);
    grid.SetRowCount(failures.count() + 1);
    for (std::int32_t index = 0; index < failures.count(); ++index)
        fillRow(page, index + 1, failures.at(index));
    grid.update();
}

void StationFailuresPage::apply(MatCarrier& carrier, CFailuresList& page) {
    bool enabled = false;
    bool own = false;
    page.active.ReadChBox(enabled, own);
    carrier.setFlagSetting(MatCarrier::FlagSetting::failuresEnabled, enabled, own);
    applyRows(carrier.failures(), page);
}

void StationFailuresPage::applyRows(FailureManager& failures, CFailuresList& page) {
    // Rows and profiles match unless the profiles changed behind the dialog's back.
    if (page.grid.GetRowCount() != failures.count() + 1)
        return;
    for (std::int32_t index = 0; index < failures.count(); ++index) {
        Failure& profile = failures.at(index);
        const bool active = rowChecked(page.grid, index + 1);
        if (active != profile.isActive())
            profile.changeActive(active);
    }
}

void StationFailuresPage::addFailure(MatCarrier& carrier, CFailuresList& page) {
    addFailure(carrier.failures(), carrier.node(), page);
}

void StationFailuresPage::editSelected(MatCarrier& carrier, CFailuresList& page) {
    editSelected(carrier.failures(), carrier.node(), page);
}

void StationFailuresPage::deleteSelected(MatCarrier& carrier, CFailuresList& page) {
    deleteSelected(carrier.failures(), page);
}

void StationFailuresPage::addFailure(FailureManager& failures, NwObj& owner, CFailuresList& page) {
    failures.addDefaultFailure();
    fillRows(failures, page);
    const std::int32_t row = failures.count();
    page.grid.SetSelectedRange(row, 0, row, CFailuresList::columnCount - 1, true);
    FailureDialogCommands::open(owner, row - 1, true);
}

void StationFailuresPage::editSelected(FailureManager& failures, NwObj& owner,
                                       CFailuresList& page) {
    const std::int32_t index = page.grid.GetSelectedCellRange().minRow - 1;
    if (page.grid.GetRowCount() == failures.count() + 1)
        FailureDialogCommands::open(owner, index, false);
}

void StationFailuresPage::deleteSelected(FailureManager& failures, CFailuresList& page) {
    const std::int32_t index = page.grid.GetSelectedCellRange().minRow - 1;
    if (page.grid.GetRowCount() != failures.count() + 1 || index < 0 || index >= failures.count())
        return;
    if (!failures.at(index).isDefinedHere()) {
        showMessageId(FailureManager::inheritedDeleteMessage, buttonsOk, iconError);
        return;
    }
    failures.removeFailure(index);
    fillRows(failures, page);
}

void StationFailuresPage::fillOwn(const FailureManager& failures, const NwObj& owner,
                                  CVtxd_KV_MatFlowDlg& dialog, CFailuresList* page) {
    showFailed(failures, dialog);
    if (!page)
        return;
    page->active.WriteChBox(failures.failureActive(),
                            failures.failureActiveOwn() || !owner.origin());
    fillRows(failures, *page);
}

void StationFailuresPage::applyOwn(FailureManager& failures, NwObj& owner,
                                   CVtxd_KV_MatFlowDlg& dialog, CFailuresList* page) {
    applyFailed(failures, owner.getEventCtl(), dialog);
    if (!page)
        return;
    bool active = false;
    bool own = false;
    page->active.ReadChBox(active, own);
    if (active != failures.failureActive()) {
        TransientObject value;
        value.setBoolean(active);
        TransientObject result;
        if (const char* refusal = MemberAccess::assignNamed(owner, "FailureActive", value, result))
            showMessageUtf8(refusal, buttonsOk, iconError);
    }
    applyRows(failures, *page);
}

bool StationFailuresPage::onOwnAction(FailureManager& failures, NwObj& owner, int code,
                                      CFailuresList* page) {
    if (!page)
        return false;
    switch (code) {
    case CFailuresList::actionNew:
        addFailure(failures, owner, *page);
        return true;
    case CFailuresList::actionEdit:
        editSelected(failures, owner, *page);
        return true;
    case CFailuresList::actionDelete:
        deleteSelected(failures, *page);
        return true;
    default:
        return false;
    }
}
