/*
 * Puts a block's dialog together in stages. The constructor builds and registers a header layout
 * from the block's locks, CreateDlg makes the window from that layout by its template id, and
 * OnInitDialog then fits the Controls pages to the rows noted by adjustControlsRows. Whatever a
 * derived dialog sets through adjustControlsRows or useAccelerators is merely stored, so it has to
 * be set before the stage that reads it. The page accessors look a page up by its class at each
 * call and keep no pointers.
 */
#include "KorvantUI/objectdialogs/BlockDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CImporterPropSheet.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CPolyCurveAttr.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CSetup.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "KorvantUI/objectdialogs/pages/CTypeStat.h"

#include <QAbstractButton>
#include <QComboBox>

#include <array>
#include <map>
#include <vector>

namespace {

// Both lock rows start at x 190, just right of the shift state box, which ends at 140 + 45 = 185.
// They stand level with the name (y 7) and the label (y 22).
constexpr DialogControlRow entranceLockRow{
    CVtxd_KV_MatFlowDlg::entranceLockedId, DialogControlKind::placeholder, 0, 190, 7, 80, 12};
constexpr DialogControlRow exitLockRow{
    CVtxd_KV_MatFlowDlg::exitLockedId, DialogControlKind::placeholder, 0, 190, 22, 80, 12};

// The name and label first, then the operating rows when the block has them.
constexpr std::array<DialogControlRow, 4> commonRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 270,
     120},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 110, 166, 160, 14},
}};
// A block that fails and works in shifts shows both in its header.
constexpr std::array<DialogControlRow, 2> operatingRows = {{
    {CVtxd_KV_MatFlowDlg::failedId, DialogControlKind::checkBox, 0, 140, 8, 40, 10, u"Failed"},
    {CVtxd_KV_MatFlowDlg::shiftStateId, DialogControlKind::comboBox, 0, 140, 22, 45, 12},
}};

// Keeps the rows beside the template made over them, so that both live equally long.
struct Layout {
    std::vector<DialogControlRow> rows;
    DialogTemplate dialogTemplate;
};

// One layout per template id, kept for as long as the templates are registered.
const DialogTemplate& layoutFor(int templateId, bool operating, bool entranceLock, bool exitLock) {
    // A map's nodes stay where they are when others are added, so a reference returned for one id
    // holds while further ids come in.
    static std::map<int, Layout> layouts;
    // The flags count on the first call for an id only. A later call with the same id gets the
    // stored layout whatever it passes, so one template id must go with one choice of locks.
    auto [found, added] = layouts.try_emplace(templateId);
    if (added) {
        Layout& layout = found->second;
        layout.rows.assign(commonRows.begin(), commonRows.end());
        // Position 2 lies behind name and label and before the sheet. With both locks the block
        // ends up with 4 + 2 + 2 = 8 rows, without operating state with the 4 common ones.
        if (operating)
            layout.rows.insert(layout.rows.begin() + 2, operatingRows.begin(), operatingRows.end());
        if (entranceLock)
            layout.rows.push_back(entranceLockRow);
        if (exitLock)
            layout.rows.push_back(exitLockRow);
        // Made after the last row is in: a row added later could move the vector's storage or be
        // missing from the template.
        layout.dialogTemplate = {templateId, 0, 284, 186, layout.rows};
    }
    return found->second.dialogTemplate;
}

} // namespace

BlockDialog::BlockDialog(int templateId, std::u16string_view caption, Locks locks, ObjLink* link)
    : CVtxd_KV_MatFlowDlg(templateId, link), templateId_(templateId), caption_(caption) {
    // Registered here so that CreateDlg finds the template by its id. Locks::none still brings
    // "Failed" and the shift state; only noOperatingState leaves them out.
    DialogTemplates::add(layoutFor(templateId, locks != Locks::noOperatingState,
                                   locks == Locks::both || locks == Locks::entranceOnly,
                                   locks == Locks::both || locks == Locks::exitOnly));
}

// Kinds are gathered in the same pass that adds the pages, so the n-th colour belongs to the n-th
// tab. A null page is skipped in both: attributes, null, times gives two tabs and two colours,
// with times second.
void BlockDialog::addPages(const std::vector<Page>& pages, bool coloured) {
    std::vector<BlockPageKind> kinds;
    for (const Page& entry : pages) {
        if (!entry.page)
            continue;
        AddPage(entry.page);
        kinds.push_back(entry.kind);
    }
    if (coloured)
        ApplyPageTabColors(getPropSheet(), BlockPageKinds::tabColors(kinds));
}

// The kind is filled in even when there is no page; addPages then drops the entry as a whole.
BlockDialog::Page BlockDialog::polyCurvePage() {
    return {CPolyCurveAttr::unless3DOnly(), BlockPageKind::graphics};
}

// Replaces what an earlier call noted and touches no page itself. The ids are copied because an
// initializer list's array does not outlive the call.
void BlockDialog::adjustControlsRows(std::initializer_list<int> shown,
                                     std::initializer_list<int> hidden, bool lowerExitRow) {
    controlsShown_.assign(shown);
    controlsHidden_.assign(hidden);
    lowerExitRow_ = lowerExitRow;
}

void BlockDialog::OnInitDialog() {
    CVtxd_KV_MatFlowDlg::OnInitDialog();
    // After a failed base initialisation the pages are left alone.
    if (inqDialogState() == failed)
        return;
    clearEnergyStateOnHeaderChanges();
    // A block with two Controls pages (one per lane) adjusts both alike.
    CControls* first = GetControlsPage();
    CControls* last = GetControlsPageB();
    // When both accessors give the same page, the second entry becomes null, so that its rows are
    // not adjusted and arranged twice.
    for (CControls* controls : {first, last == first ? nullptr : last}) {
        if (!controls || !controls->isCreated())
            continue;
        // Showing comes before hiding, so an id given in both lists ends up hidden.
        for (int id : controlsShown_)
            PageRows::show(*controls, {id}, true);
        for (int id : controlsHidden_)
            PageRows::show(*controls, {id}, false);
        if (lowerExitRow_)
            controls->lowerExitRow();
        // Comes last, when it is settled which rows are visible and where the exit row belongs.
        controls->arrangeRows();
    }
}

// Uses clicked and activated, which Qt sends for the user's action and not when code sets the
// check mark or the index. Filling the header from the model therefore keeps the energy state. The
// Energy page is the context of both connections, so they end with it.
void BlockDialog::clearEnergyStateOnHeaderChanges() {
    CEnergy* energy = GetEnergyPage();
    if (!energy)
        return;
    auto clear = [energy] { energy->ClearStateSelection(); };
    if (QAbstractButton* failedSwitch = failedButton())
        connect(failedSwitch, &QAbstractButton::clicked, energy, clear);
    if (QComboBox* shift = shiftState())
        connect(shift, &QComboBox::activated, energy, clear);
}

// Gives 1 on success and 0 when the window could not be created. The caption is held as a view, so
// its text must last at least until here.
int BlockDialog::CreateDlg() {
    if (!Create(templateId_, acceleratorTable_))
        return 0;
    setWindowTitle(QString::fromUtf16(caption_.data(), static_cast<qsizetype>(caption_.size())));
    return 1;
}

CTimes* BlockDialog::GetTimesPage() const {
    return findFirstPage<CTimes>();
}

CSetup* BlockDialog::GetSetupPage() const {
    return findFirstPage<CSetup>();
}

CFailuresList* BlockDialog::GetFailuresListPage() const {
    return findFirstPage<CFailuresList>();
}

CResStat* BlockDialog::GetResStatPage() const {
    return findFirstPage<CResStat>();
}

CExitBehavior* BlockDialog::GetExitBehaviorPage() const {
    return findFirstPage<CExitBehavior>();
}

CEnergy* BlockDialog::GetEnergyPage() const {
    return findFirstPage<CEnergy>();
}

CImporterPropSheet* BlockDialog::GetImporterPropPage() const {
    return findFirstPage<CImporterPropSheet>();
}

// The importer's sub-pages sit in a sheet of their own, so these lookups take two steps: first the
// sheet, then the page in it.
CImporter* BlockDialog::GetImporterPage() const {
    CImporterPropSheet* importers = GetImporterPropPage();
    return importers ? importers->GetImporterPage() : nullptr;
}

CSetupImporter* BlockDialog::GetSetupImpPage() const {
    CImporterPropSheet* importers = GetImporterPropPage();
    return importers ? importers->GetSetupImpPage() : nullptr;
}

CFailImp* BlockDialog::GetFailImpPage() const {
    CImporterPropSheet* importers = GetImporterPropPage();
    return importers ? importers->GetFailImpPage() : nullptr;
}

CTypeStat* BlockDialog::GetTypeStatPage() const {
    return findFirstPage<CTypeStat>();
}
