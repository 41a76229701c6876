#include "KorvantUI/objectdialogs/CPlaceDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"
#include "KorvantUI/objectdialogs/BlockPageShell.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CSetup.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 8> placeRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CVtxd_KV_MatFlowDlg::failedId, DialogControlKind::button, 0, 140, 7, 40, 14, u"Failed"},
    {CVtxd_KV_MatFlowDlg::entranceLockedId, DialogControlKind::placeholder, 0, 190, 7, 80, 12},
    {CVtxd_KV_MatFlowDlg::exitLockedId, DialogControlKind::placeholder, 0, 190, 22, 80, 12},
    {CVtxd_KV_MatFlowDlg::shiftStateId, DialogControlKind::comboBox, 0, 140, 22, 45, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 270,
     120},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 110, 166, 160, 14},
}};
constexpr DialogTemplate placeLayout{CPlaceDialog::templateId, 0, 284, 186, placeRows};

// The pages in tab order with the kinds whose colours their tabs carry.
constexpr std::array<BlockPageKind, 9> placePageKinds = {
    BlockPageKind::times,    BlockPageKind::setup,  BlockPageKind::failures,
    BlockPageKind::controls, BlockPageKind::exit,   BlockPageKind::statistics,
    BlockPageKind::importer, BlockPageKind::energy, BlockPageKind::userDefined,
};

} // namespace

CPlaceDialog::CPlaceDialog(ObjLink* link) : CVtxd_KV_MatFlowDlg(templateId, link) {
    DialogTemplates::add(placeLayout);
    AddPage(new CTimes);
    AddPage(new CSetup(false));
    AddPage(new CFailuresList);
    AddPage(new CControls(0));
    AddPage(new BlockPageShell("CExitBehavior"));
    AddPage(new BlockPageShell("CResStat"));
    AddPage(new BlockPageShell("CImporterPropSheet"));
    AddPage(new BlockPageShell("CEnergy"));
    AddPage(new BlockPageShell("CCustomAttr"));
    ApplyPageTabColors(getPropSheet(), BlockPageKinds::tabColors(placePageKinds));
}

int CPlaceDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("Place"));
    return 1;
}

CTimes* CPlaceDialog::GetTimesPage() const {
    return findFirstPage<CTimes>();
}

CFailuresList* CPlaceDialog::GetFailuresListPage() const {
    return findFirstPage<CFailuresList>();
}
