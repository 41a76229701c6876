#include "KorvantCore/elements/ui/LineDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/elements/SensorListEditor.h"
#include "KorvantCore/elements/ui/LineAttributesPage.h"
#include "KorvantCore/elements/ui/LineControlsPage.h"
#include "KorvantCore/elements/ui/SensorListDialog.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CLineDialog.h"
#include "KorvantUI/objectdialogs/pages/CLineAttr.h"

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
    auto* lineDialog = dynamic_cast<CLineDialog*>(dialog);
    CControls* controls = lineDialog ? lineDialog->GetControlsPage() : nullptr;
    CLineAttr* attributes = lineDialog ? lineDialog->GetLineAttrPage() : nullptr;
    if (!line || !controls || !attributes)
        return;
    switch (code) {
    case MatCarrierDialog::actionApply:
        LineAttributesPage::apply(*line, *attributes);
        LineControlsPage::apply(*line, *controls);
        // The pages show what the line took.
        [[fallthrough]];
    case MatCarrierDialog::actionFill:
        LineAttributesPage::fill(*line, *attributes);
        LineControlsPage::fill(*line, *controls);
        return;
    case actionShowSensorCount:
        LineControlsPage::showSensorsCaption(*line, *controls);
        return;
    case CLineAttr::actionBackwardBlockList:
        ListEditor::openAlone(*line->newBackwardBlockingTable());
        return;
    case CControls::actionSensors:
        // A second lane's sensors are edited with the first lane's.
        if (!line->sensors().isOnSecondLane())
            SensorListEditor::open(line->sensors());
        return;
    default:
        return;
    }
}

void LineDialog::install() {
    ObjectDialogs::registerClass({Line::Class(), createLineDialog, onDialogEvent, false});
    SensorListDialogs::install();
}
