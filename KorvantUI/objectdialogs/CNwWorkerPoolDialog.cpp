#include "KorvantUI/objectdialogs/CNwWorkerPoolDialog.h"

#include "KorvantUI/objectdialogs/BlockPageShell.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkerPoolAttributes.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkerPoolStatistics.h"

CNwWorkerPoolDialog::CNwWorkerPoolDialog(ObjLink* link)
    : BlockDialog(templateId, u"WorkerPool", Locks::none, link) {
    addPages({
        {new CNwWorkerPoolAttributes, BlockPageKind::attributes},
        {new CNwWorkerPoolStatistics, BlockPageKind::statistics},
        {new BlockPageShell("CNwWorkplaceCtrl"), BlockPageKind::controls},
        {new BlockPageShell("CCustomAttr"), BlockPageKind::userDefined},
    });
}

CNwWorkerPoolAttributes* CNwWorkerPoolDialog::GetNwWorkerPoolAttributePage() const {
    return findFirstPage<CNwWorkerPoolAttributes>();
}

CNwWorkerPoolStatistics* CNwWorkerPoolDialog::GetNwWorkerPoolStatisticsPage() const {
    return findFirstPage<CNwWorkerPoolStatistics>();
}
