#include "KorvantUI/objectdialogs/CNwWorkplaceDialog.h"

#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkplaceAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkplaceCtrl.h"
#include "KorvantUI/objectdialogs/pages/CWorkplaceTimes.h"

CNwWorkplaceDialog::CNwWorkplaceDialog(ObjLink* link)
    : BlockDialog(templateId, u"Workplace", Locks::noOperatingState, link) {
    addPages({
        {new CNwWorkplaceAttr, BlockPageKind::attributes},
        {new CWorkplaceTimes, BlockPageKind::times},
        {new CNwWorkplaceCtrl, BlockPageKind::controls},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
}

CNwWorkplaceAttr* CNwWorkplaceDialog::GetNwWorkplaceAttrPage() const {
    return findFirstPage<CNwWorkplaceAttr>();
}

CWorkplaceTimes* CNwWorkplaceDialog::GetWorkplaceTimesPage() const {
    return findFirstPage<CWorkplaceTimes>();
}

CNwWorkplaceCtrl* CNwWorkplaceDialog::GetWorkplaceControlsPage() const {
    return findFirstPage<CNwWorkplaceCtrl>();
}
