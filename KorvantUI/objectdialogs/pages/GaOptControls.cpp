/*
 * Creates four method path fields from one table and gives each a browse action. Browsing opens a
 * modal object selection bound to the field it was started from, with the owner's object link as
 * its starting information.
 */
#include "KorvantUI/objectdialogs/pages/GaOptControls.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"
#include "KorvantUI/tooldialogs/CObjectSelection.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 8> controlsPageRows = {{
    {2470, DialogControlKind::staticText, 0, 7, 9, 90, 10, u"Evaluation:"},
    {GaOptControls::evaluationId, DialogControlKind::placeholder, 0, 100, 7, 160, 12},
    {2477, DialogControlKind::staticText, 0, 7, 27, 90, 10, u"Change of generations:"},
    {GaOptControls::generationChangeId, DialogControlKind::placeholder, 0, 100, 25, 160, 12},
    {2478, DialogControlKind::staticText, 0, 7, 45, 90, 10, u"Termination:"},
    {GaOptControls::terminationId, DialogControlKind::placeholder, 0, 100, 43, 160, 12},
    {2479, DialogControlKind::staticText, 0, 7, 63, 90, 10, u"Error handling:"},
    {GaOptControls::errorHandlingId, DialogControlKind::placeholder, 0, 100, 61, 160, 12},
}};
constexpr DialogTemplate controlsPageLayout{GaOptControls::templateId, 0, 268, 130,
                                            controlsPageRows};

// The pointer to member lets a constant table name a field without a page; OnInitDialog applies it
// to the page at hand.
struct MethodField {
    EditPushChCtrl GaOptControls::*field;
    int id;
    // The method type, which names a new control method.
    CObjectEdit::MethodType type;
};
// One row per path field: termination, for example, is created on placeholder 2459 with method
// type 66. A further field needs a row here and one in controlsPageRows with the same id.
constexpr MethodField methodFields[] = {
    {&GaOptControls::evaluation, GaOptControls::evaluationId, 64},
    {&GaOptControls::generationChange, GaOptControls::generationChangeId, 65},
    {&GaOptControls::termination, GaOptControls::terminationId, 66},
    {&GaOptControls::errorHandling, GaOptControls::errorHandlingId, 67},
};

} // namespace

GaOptControls::GaOptControls() : CBasePropertyPage(templateId) {
    DialogTemplates::add(controlsPageLayout);
    setWindowTitle(SharedPages::tabTitle("GaOptControls"));
}

bool GaOptControls::OnInitDialog() {
    for (const MethodField& row : methodFields) {
        EditPushChCtrl& field = this->*row.field;
        // Stops at the first field that fails; the browse action is set only on a field that
        // exists.
        if (!field.createControlWithMType(*this, row.type, row.id, 0))
            return false;
        // The captured reference leads to a member of the page, not to a loop variable, so it
        // stays valid after the loop.
        field.field().setBrowseAction([this, &field] { openObjSelectionBox(field); });
    }
    return true;
}

void GaOptControls::openObjSelectionBox(EditPushChCtrl& field) {
    // The prefix is set before DoModal, which takes over until the selection is closed.
    CObjectSelection selection(this, &field, "Method", getOwnerObjLink(this), true);
    selection.setPrefixAsterisk();
    selection.DoModal();
}
