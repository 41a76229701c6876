/*
 * Connects the dialog of a station that holds a line with that line. An event first runs through
 * the handlers for the carrier and the curve, then reaches the line through a LineControlsPage
 * that lives only for the call. The install method registers the dialog's factory and event
 * handler and also installs the sensor windows.
 */
#include "KorvantCore/elements/ui/LineDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"
#include "KorvantCore/elements/LineDialogPage.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/ui/LineControlsPage.h"
#include "KorvantCore/elements/ui/SensorDialogs.h"
#include "KorvantCore/graphics/ui/PolyCurvePage.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CLineDialog.h"
#include "KorvantUI/objectdialogs/pages/CLineAttr.h"

namespace {

PE_Line* lineOf(NwObj& station) {
    MatCarrier* carrier = MatCarrier::carrierOf(&station);
    ProdElement* element = carrier ? carrier->getElement() : nullptr;
    // The cast relies on isLine, so a station without a carrier, without an element or with
    // another kind of element gives null.
    return element && element->isLine() ? static_cast<PE_Line*>(element) : nullptr;
}

CVantrixDialog* createLineDialog(NwObj& station) {
    return new CLineDialog(station.getObjLink());
}

} // namespace

void LineDialog::onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog) {
    MatCarrierDialog::onDialogEvent(station, code, dialog);
    PolyCurvePage::onDialogEvent(station, code, dialog);
    // Another kind of dialog leaves both pages null, and the line's part is skipped.
    auto* lineDialog = dynamic_cast<CLineDialog*>(dialog);
    CControls* controls = lineDialog ? lineDialog->GetControlsPage() : nullptr;
    CLineAttr* attributes = lineDialog ? lineDialog->GetLineAttrPage() : nullptr;
    if (controls && attributes)
        onLineEvent(station, code, *controls, &attributes->length);
}

// Takes the pages rather than a CLineDialog, so that a window of another class can use it too,
// with a null length if it has no such field.
void LineDialog::onLineEvent(NwObj& station, int code, CControls& controls, EditChCtrl* length) {
    if (PE_Line* line = lineOf(station)) {
        LineControlsPage page(controls, length);
        line->onDialogEvent(code, page);
    }
}

void LineDialog::install() {
    ObjectDialogs::registerClass({Line::Class(), createLineDialog, onDialogEvent, false});
    SensorDialogs::install();
}
