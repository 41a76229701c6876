#include "KorvantUI/objectdialogs/CNwWorkerDialog.h"

#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CExporterControls.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkerAttr.h"
#include "KorvantUI/objectdialogs/pages/CWorkerStatistics.h"

namespace {

// The caption of the exporter's shift calendar row.
constexpr int shiftCalendarCaptionId = 3021;

} // namespace

CNwWorkerDialog::CNwWorkerDialog(ObjLink* link)
    : CMatTokenDialog(templateId, u"Worker", Locks::noOperatingState, link) {
    addPages({
        {new CNwWorkerAttr, BlockPageKind::attributes},
        {new CFailuresList, BlockPageKind::failures},
        {new CExporterControls, BlockPageKind::controls},
        {new CWorkerStatistics, BlockPageKind::statistics},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
}

CNwWorkerAttr* CNwWorkerDialog::GetNwWorkerAttrPage() const {
    return findFirstPage<CNwWorkerAttr>();
}

CExporterControls* CNwWorkerDialog::GetExporterControlsPage() const {
    return findFirstPage<CExporterControls>();
}

CWorkerStatistics* CNwWorkerDialog::GetWorkerStatisticsPage() const {
    return findFirstPage<CWorkerStatistics>();
}

void CNwWorkerDialog::OnInitDialog() {
    CMatTokenDialog::OnInitDialog();
    if (inqDialogState() == failed)
        return;
    CExporterControls* controls = GetExporterControlsPage();
    if (!controls || !controls->isCreated())
        return;
    PageRows::show(*controls, {shiftCalendarCaptionId, CExporterControls::shiftCalendarId}, false);
}
