#include "KorvantCore/elements/ui/LineDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/ui/LineControlsPage.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CLineDialog.h"

namespace {

PE_Line* lineOf(NwObj& station) {
    MatCarrier* carrier = MatCarrier::carrierOf(&station);
    ProdElement* element = carrier ? carrier->getElement() : nullptr;
    return element && element->isLine() ? static_cast<PE_Line*>(element) : nullptr;
}

CVantrixDialog* createLineDialog(NwObj& station) {
    return new CLineDialog(station.getObjLink());
}

} // namespace

void LineDialog::onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog) {
    MatCarrierDialog::onDialogEvent(station, code, dialog);
    PE_Line* line = lineOf(station);
    auto* block = dynamic_cast<BlockDialog*>(dialog);
    CControls* controls = block ? block->GetControlsPage() : nullptr;
    if (!line || !controls)
        return;
    switch (code) {
    case MatCarrierDialog::actionApply:
        LineControlsPage::apply(*line, *controls);
        // The page shows what the line took.
        [[fallthrough]];
    case MatCarrierDialog::actionFill:
        LineControlsPage::fill(*line, *controls);
        return;
    case actionShowSensorCount:
        LineControlsPage::showSensorsCaption(*line, *controls);
        return;
    default:
        return;
    }
}

void LineDialog::install() {
    ObjectDialogs::registerClass({Line::Class(), createLineDialog, onDialogEvent, false});
}
