/*
 * Hands three pages to BlockDialog, the middle one made by polyCurvePage, with a header lacking
 * the operating state, and then selects its own accelerators in place of any default.
 */
#include "KorvantUI/objectdialogs/CNwFootPathDialog.h"

#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwFootPathAttr.h"

CNwFootPathDialog::CNwFootPathDialog(ObjLink* link)
    : BlockDialog(templateId, u"Footpath", Locks::noOperatingState, link) {
    addPages({
        {new CNwFootPathAttr, BlockPageKind::attributes},
        polyCurvePage(),
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    useAccelerators(footPathAccelerators);
}

CNwFootPathAttr* CNwFootPathDialog::GetNwFootPathAttrPage() const {
    return findLastPage<CNwFootPathAttr>();
}
