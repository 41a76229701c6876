/*
 * Builds the pipe's sheet from pages shared with other objects and hides what a pipe does not use.
 * The constructor adds the pages and gathers their kinds side by side, as the curve page is
 * optional. CreateDlg makes the window, and OnInitDialog then trims the pages that have been
 * created.
 */
#include "KorvantUI/objectdialogs/CNwPipeDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CFluidStat.h"
#include "KorvantUI/objectdialogs/pages/CNwPipeAttr.h"
#include "KorvantUI/objectdialogs/pages/CPolyCurveAttr.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

#include <array>
#include <vector>

namespace {

constexpr std::array<DialogControlRow, 4> pipeDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 270,
     120},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 110, 166, 160, 14},
}};
constexpr DialogTemplate pipeDialogLayout{CNwPipeDialog::templateId, 0, 284, 186, pipeDialogRows};

} // namespace

CNwPipeDialog::CNwPipeDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(pipeDialogLayout);
    AddPage(new CNwPipeAttr);
    AddPage(new CTimes);
    AddPage(new CFluidStat);
    // The kinds must follow the pages one for one, because the tab colours are made from this
    // list. With the curve page it ends as attributes, times, statistics, graphics and
    // userDefined, five kinds for five pages; without it, four for four.
    std::vector<BlockPageKind> kinds = {BlockPageKind::attributes, BlockPageKind::times,
                                        BlockPageKind::statistics};
    // A null result means that there is no curve page; page and kind are then both left out, so
    // the last tab still gets the userDefined colour.
    if (CPolyCurveAttr* curve = CPolyCurveAttr::unless3DOnly()) {
        AddPage(curve);
        kinds.push_back(BlockPageKind::graphics);
    }
    AddPage(new CCustomAttr);
    kinds.push_back(BlockPageKind::userDefined);
    ApplyPageTabColors(getPropSheet(), BlockPageKinds::tabColors(kinds));
}

int CNwPipeDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("Pipe"));
    return 1;
}

CNwPipeAttr* CNwPipeDialog::GetPipeAttrPage() const {
    return findFirstPage<CNwPipeAttr>();
}

CTimes* CNwPipeDialog::GetTimesPage() const {
    return findFirstPage<CTimes>();
}

void CNwPipeDialog::OnInitDialog() {
    CVtxd_PropertySheetDlg::OnInitDialog();
    // After a failed start the pages are not touched.
    if (inqDialogState() == failed)
        return;
    if (CTimes* times = GetTimesPage(); times && times->isCreated())
        times->showSetupTimeOnly();
    // The lookup finds nothing when the constructor left the curve page out, so the null test is
    // needed even in a dialog that started well.
    if (CPolyCurveAttr* curve = GetPolyCurveAttrPage(); curve && curve->isCreated())
        curve->showPipeRows();
    if (CFluidStat* statistics = GetFluidStatPage(); statistics && statistics->isCreated()) {
        // These states do not apply to a pipe. The rows are hidden, not removed, so the page keeps
        // its full set of values.
        for (CFluidStat::Value row : {CFluidStat::stopped, CFluidStat::failed, CFluidStat::paused,
                                      CFluidStat::unplanned, CFluidStat::blocked})
            statistics->setRowVisible(row, false);
        // The separator is a plain control and not one of the value rows, so it is hidden by its
        // id.
        PageRows::show(*statistics, {CFluidStat::separatorId}, false);
    }
}
