#include "KorvantUI/objectdialogs/GaCodingDlg.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/GaContents.h"

#include <array>

namespace {

// Room for the list toolbar above the pages.
constexpr std::array<DialogControlRow, 2> codingDialogRows = {{
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 22, 284,
     150},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 178, 160, 14},
}};

constexpr std::array<DialogTemplate, 4> codingDialogLayouts = {{
    {1371, 0, 298, 198, codingDialogRows},
    {1375, 0, 298, 198, codingDialogRows},
    {1376, 0, 298, 198, codingDialogRows},
    {1377, 0, 298, 198, codingDialogRows},
}};

} // namespace

GaCodingDlg::GaCodingDlg(int templateId, ObjLink* link)
    : ListDlg(templateId, link), templateId_(templateId) {
    for (const DialogTemplate& layout : codingDialogLayouts)
        if (layout.id == templateId)
            DialogTemplates::add(layout);
    AddPage(new GaContents(link));
}

void GaCodingDlg::addCodingPages(CBasePropertyPage* attributes, CBasePropertyPage* operators) {
    AddPage(attributes);
    AddPage(operators);
    AddPage(new CCustomAttr);
}

int GaCodingDlg::CreateDlg() {
    return Create(templateId_, acceleratorId) ? 1 : 0;
}

GaContents* GaCodingDlg::GetGaContentsPage() const {
    return findFirstPage<GaContents>();
}
