#include "KorvantUI/objectdialogs/CNwSankey_Dialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwSankey_Attribute.h"
#include "KorvantUI/objectdialogs/pages/CNwSankey_Objects.h"

#include <QPushButton>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 4> sankeyDialogRows = {{
    {CNwSankey_Dialog::collectDataId, DialogControlKind::placeholder, 0, 7, 7, 100, 12,
     u"Collect data"},
    {CNwSankey_Dialog::showDiagramId, DialogControlKind::button, 0, 214, 6, 77, 14,
     u"Show Diagram"},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 25, 284,
     100},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 131, 160, 14},
}};
constexpr DialogTemplate sankeyDialogLayout{CNwSankey_Dialog::templateId, 0, 298, 151,
                                            sankeyDialogRows};

constexpr BlockPageKind sankeyPageKinds[] = {BlockPageKind::attributes, BlockPageKind::setup,
                                             BlockPageKind::userDefined};

} // namespace

CNwSankey_Dialog::CNwSankey_Dialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(sankeyDialogLayout);
    AddPage(new CNwSankey_Attribute);
    AddPage(new CNwSankey_Objects);
    AddPage(new CCustomAttr);
    ApplyPageTabColors(getPropSheet(), BlockPageKinds::tabColors(sankeyPageKinds));
}

int CNwSankey_Dialog::CreateDlg() {
    return Create(templateId, acceleratorId) ? 1 : 0;
}

void CNwSankey_Dialog::OnInitDialog() {
    CVtxd_PropertySheetDlg::OnInitDialog();
    collectData.createControl(*this, collectDataId, 0);
    if (QPushButton* show = showDiagramButton())
        QObject::connect(show, &QPushButton::clicked, this, [this] {
            if (VantrixAPI* facade = DialogIF::facade())
                facade->InvokeAttribute(getObjLink(), showDiagramAction);
        });
}

CNwSankey_Attribute* CNwSankey_Dialog::GetNwSankeyAttributePage() const {
    return findLastPage<CNwSankey_Attribute>();
}

CNwSankey_Objects* CNwSankey_Dialog::GetNwSankeyObjectsPage() const {
    return findLastPage<CNwSankey_Objects>();
}

QPushButton* CNwSankey_Dialog::showDiagramButton() const {
    return qobject_cast<QPushButton*>(control(showDiagramId));
}
