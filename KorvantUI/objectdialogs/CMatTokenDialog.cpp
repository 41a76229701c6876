/*
 * Serves both as a complete dialog with four pages and as a base for dialogs that bring their own.
 * The public constructor passes through the protected one and then adds the pages; the getters
 * look them up by type.
 */
#include "KorvantUI/objectdialogs/CMatTokenDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CGoodsAttr.h"
#include "KorvantUI/objectdialogs/pages/CMU_VectorgraphicsAttr.h"
#include "KorvantUI/objectdialogs/pages/CProdStat.h"

CMatTokenDialog::CMatTokenDialog(ObjLink* link)
    : CMatTokenDialog(templateId, u"MU", Locks::noOperatingState, link) {
    addPages({
        {new CGoodsAttr, BlockPageKind::attributes},
        {new CMU_VectorgraphicsAttr, BlockPageKind::graphics},
        {new CProdStat, BlockPageKind::statistics},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
}

// Adds no pages: a derived dialog that uses this constructor has to add its own.
CMatTokenDialog::CMatTokenDialog(int templateId, std::u16string_view caption, Locks locks,
                                 ObjLink* link)
    : BlockDialog(templateId, caption, locks, link) {}

// False only when there is a facade and it reports a 3D-only model; without a facade the answer is
// true.
bool CMatTokenDialog::showsGraphicsPage() {
    VantrixAPI* facade = DialogIF::facade();
    return !(facade && facade->is3DOnlyModel());
}

CGoodsAttr* CMatTokenDialog::GetGoodsAttrPage() const {
    return findFirstPage<CGoodsAttr>();
}

CMU_VectorgraphicsAttr* CMatTokenDialog::GetVectorgraphicsAttrPage() const {
    return findFirstPage<CMU_VectorgraphicsAttr>();
}

CProdStat* CMatTokenDialog::GetProdStatPage() const {
    return findFirstPage<CProdStat>();
}

// Derived from the pages present rather than from a flag, so it is false until an Attributes page
// has been added.
bool CMatTokenDialog::isConveyingDirectionVisible() const {
    return GetGoodsAttrPage() != nullptr;
}
