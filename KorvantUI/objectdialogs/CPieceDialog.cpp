#include "KorvantUI/objectdialogs/CPieceDialog.h"

#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CMU_VectorgraphicsAttr.h"
#include "KorvantUI/objectdialogs/pages/CPieceAttr.h"
#include "KorvantUI/objectdialogs/pages/CProdStat.h"

#include <vector>

CPieceDialog::CPieceDialog(ObjLink* link)
    : CMatTokenDialog(templateId, u"Entity", Locks::noOperatingState, link) {
    std::vector<Page> pages = {{new CPieceAttr, BlockPageKind::attributes}};
    if (showsGraphicsPage())
        pages.push_back({new CMU_VectorgraphicsAttr, BlockPageKind::graphics});
    pages.push_back({new CProdStat, BlockPageKind::statistics});
    pages.push_back({new CCustomAttr, BlockPageKind::userDefined});
    addPages(pages);
}

CPieceAttr* CPieceDialog::GetPieceAttrPage() const {
    return findFirstPage<CPieceAttr>();
}
