/*
 * Builds a property sheet dialog with two or three pages from one layout table. The constructor
 * registers the layout, adds the pages and colours their tabs; the window itself comes later, when
 * CreateDlg is called.
 */
#include "KorvantUI/objectdialogs/CInterfaceDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"
#include "KorvantUI/objectdialogs/BlockPageShell.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"

#include <array>
#include <vector>

namespace {

constexpr std::array<DialogControlRow, 4> interfaceRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 270,
     120},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 110, 166, 160, 14},
}};
constexpr DialogTemplate interfaceLayout{CInterfaceDialog::templateId, 0, 284, 186, interfaceRows};

} // namespace

CInterfaceDialog::CInterfaceDialog(ObjLink* link, bool withExit)
    : CVtxd_PropertySheetDlg(templateId, link), withExit_(withExit) {
    DialogTemplates::add(interfaceLayout);
    // Runs parallel to the pages, one kind pushed per AddPage in the same order: attributes, exit,
    // userDefined with the exit page, attributes, userDefined without it. A page added without its
    // kind would put the tab colours out of step.
    std::vector<BlockPageKind> kinds;
    AddPage(new BlockPageShell("CInterfaceAttributes"));
    kinds.push_back(BlockPageKind::attributes);
    if (withExit) {
        AddPage(new CExitBehavior);
        kinds.push_back(BlockPageKind::exit);
    }
    AddPage(new CCustomAttr);
    kinds.push_back(BlockPageKind::userDefined);
    ApplyPageTabColors(getPropSheet(), BlockPageKinds::tabColors(kinds));
}

int CInterfaceDialog::CreateDlg() {
    // A result of 0 reports that the window could not be created; the title is set only once it
    // exists.
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("Interface"));
    return 1;
}
