#include "KorvantUI/objectdialogs/CGoodsDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CGoodsAttr.h"
#include "KorvantUI/objectdialogs/pages/CMU_VectorgraphicsAttr.h"
#include "KorvantUI/objectdialogs/pages/CProdStat.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"

#include <vector>

namespace {

// A 3D-only model draws no unit in two dimensions.
bool drawsIn2D() {
    VantrixAPI* facade = DialogIF::facade();
    return !facade || !facade->is3DOnlyModel();
}

} // namespace

CGoodsDialog::CGoodsDialog(ObjLink* link)
    : CMatTokenDialog(templateId, u"Container", Locks::entranceOnly, link) {
    std::vector<Page> pages{{new CGoodsAttr, BlockPageKind::attributes}};
    if (drawsIn2D())
        pages.push_back({new CMU_VectorgraphicsAttr, BlockPageKind::graphics});
    pages.insert(pages.end(), {{new CProdStat, BlockPageKind::statistics},
                               {new CResStat, BlockPageKind::statistics},
                               {new CCustomAttr, BlockPageKind::userDefined}});
    addPages(pages);
}

void CGoodsDialog::OnInitDialog() {
    CMatTokenDialog::OnInitDialog();
    if (inqDialogState() == failed)
        return;
    if (CGoodsAttr* attributes = GetGoodsAttrPage(); attributes && attributes->isCreated())
        attributes->showContainerGrid(true);
}
