#include "KorvantUI/objectdialogs/CNwWorkerPoolDialog.h"

#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkerPoolAttributes.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkerPoolStatistics.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkplaceCtrl.h"

CNwWorkerPoolDialog::CNwWorkerPoolDialog(ObjLink* link)
    : BlockDialog(templateId, u"WorkerPool", Locks::none, link) {
    addPages({
        {new CNwWorkerPoolAttributes, BlockPageKind::attributes},
        {new CNwWorkerPoolStatistics, BlockPageKind::statistics},
        {new CNwWorkplaceCtrl, BlockPageKind::controls},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
}

CNwWorkerPoolAttributes* CNwWorkerPoolDialog::GetNwWorkerPoolAttributePage() const {
    return findFirstPage<CNwWorkerPoolAttributes>();
}

CNwWorkerPoolStatistics* CNwWorkerPoolDialog::GetNwWorkerPoolStatisticsPage() const {
    return findFirstPage<CNwWorkerPoolStatistics>();
}

CNwWorkplaceCtrl* CNwWorkerPoolDialog::GetWorkplaceControlsPage() const {
    return findFirstPage<CNwWorkplaceCtrl>();
}
