#include "KorvantUI/objectdialogs/CGoodsDialog.h"

#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CGoodsAttr.h"
#include "KorvantUI/objectdialogs/pages/CMU_VectorgraphicsAttr.h"
#include "KorvantUI/objectdialogs/pages/CProdStat.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"

#include <vector>

CGoodsDialog::CGoodsDialog(ObjLink* link)
    : CMatTokenDialog(templateId, u"Container", Locks::entranceOnly, link) {
    std::vector<Page> pages{{new CGoodsAttr, BlockPageKind::attributes}};
    if (showsGraphicsPage())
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
