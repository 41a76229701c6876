/*
 * Builds the two-page dialog of a comment on its own small layout, with one placeholder for the
 * property sheet and one for the default buttons. The constructor registers the layout and adds
 * the pages; CreateDlg then creates the window from the same template id.
 */
#include "KorvantUI/objectdialogs/CComment_Dialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CComment_Content.h"
#include "KorvantUI/objectdialogs/pages/CComment_Display.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 2> commentDialogRows = {{
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 7, 284, 150},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 163, 160, 14},
}};
constexpr DialogTemplate commentDialogLayout{CComment_Dialog::templateId, 0, 298, 183,
                                             commentDialogRows};

} // namespace

CComment_Dialog::CComment_Dialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(commentDialogLayout);
    AddPage(new CComment_Content);
    AddPage(new CComment_Display);
}

int CComment_Dialog::CreateDlg() {
    return Create(templateId, acceleratorId) ? 1 : 0;
}

// Pages are looked up by class and not stored, so a second page of the same class would not be
// reached here.
CComment_Content* CComment_Dialog::GetContentPage() const {
    return findFirstPage<CComment_Content>();
}

CComment_Display* CComment_Dialog::GetDisplayPage() const {
    return findFirstPage<CComment_Display>();
}
