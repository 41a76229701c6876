/*
 * Fixes the page order of the coding dialogs: the contents page comes from the constructor, and a
 * derived constructor adds the rest through addCodingPages.
 */
#include "KorvantUI/objectdialogs/GaCodingDlg.h"

#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/GaContents.h"

GaCodingDlg::GaCodingDlg(int templateId, ObjLink* link)
    : ListDlg(templateId, link), templateId_(templateId) {
    AddPage(new GaContents(link));
}

void GaCodingDlg::addCodingPages(CBasePropertyPage* attributes, CBasePropertyPage* operators) {
    AddPage(attributes);
    AddPage(operators);
    AddPage(new CCustomAttr);
}

// Uses the stored template id, since each derived dialog passes its own.
int GaCodingDlg::CreateDlg() {
    return Create(templateId_, acceleratorId) ? 1 : 0;
}

GaContents* GaCodingDlg::GetGaContentsPage() const {
    return findFirstPage<GaContents>();
}
