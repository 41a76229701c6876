#include "KorvantUI/objectdialogs/CNwSourceDialog.h"

#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CSourceAttr.h"

CNwSourceDialog::CNwSourceDialog(ObjLink* link)
    : BlockDialog(templateId, u"Source", Locks::exitOnly, link) {
    addPages({
        {new CSourceAttr, BlockPageKind::attributes},
        {new CFailuresList, BlockPageKind::failures},
        {new CControls, BlockPageKind::controls},
        {new CExitBehavior, BlockPageKind::exit},
        {new CResStat, BlockPageKind::statistics},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    adjustControlsRows({}, {CControls::pullLabelId, CControls::pullId});
}

CSourceAttr* CNwSourceDialog::GetSourceAttrPage() const {
    return findFirstPage<CSourceAttr>();
}

void CNwSourceDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    CResStat* statistics = GetResStatPage();
    if (inqDialogState() == failed || !statistics || !statistics->isCreated())
        return;
    statistics->showCreationTable();
}
