/*
 * Makes the dialog of an angular converter and hands its events on: first to the curve page and
 * the carrier dialog, then to the corner line element found through the station's carrier. The
 * element fills and reads the page through a table that pairs each of its values with an edit box
 * and a unit.
 */
#include "KorvantCore/blocks/ui/CornerDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"
#include "KorvantCore/elements/CornerDialogPage.h"
#include "KorvantCore/elements/PE_CornerLine.h"
#include "KorvantCore/elements/ui/ElementPageFields.h"
#include "KorvantCore/graphics/ui/PolyCurvePage.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/objectdialogs/CNwCornerDialog.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CNwCornerAttr.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

#include <QLabel>
#include <QString>

namespace {

CVantrixDialog* createCornerDialog(NwObj& station) {
    return new CNwCornerDialog(station.getObjLink());
}

void showUnits(CNwCornerAttr& page) {
    const QString length = QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
    const QString speed = QString::fromUtf8(PredestSettings::speedUnitInEffect().name);
    // The entries refer to the two strings above instead of copying them, so both must outlive the
    // loop.
    const struct {
        int id;
        const QString& unit;
    } labels[] = {
        {CNwCornerAttr::entryLengthUnitId, length}, {CNwCornerAttr::exitLengthUnitId, length},
        {CNwCornerAttr::widthUnitId, length},       {CNwCornerAttr::entrySpeedUnitId, speed},
        {CNwCornerAttr::exitSpeedUnitId, speed},
    };
    for (const auto& entry : labels)
        if (QLabel* label = page.unitLabel(entry.id))
            label->setText(entry.unit);
}

} // namespace

void CornerDialog::onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog) {
    PolyCurvePage::onDialogEvent(station, code, dialog);
    MatCarrierDialog::onDialogEvent(station, code, dialog);
    auto* cornerDialog = dynamic_cast<CNwCornerDialog*>(dialog);
    CNwCornerAttr* page = cornerDialog ? cornerDialog->GetNwCornerAttrPage() : nullptr;
    // A station without a carrier, or one whose carrier holds another kind of element, gives a
    // null element and ends the method below, after the shared pages have had the event.
    const MatCarrier* carrier = MatCarrier::carrierOf(&station);
    auto* element = carrier ? dynamic_cast<PE_CornerLine*>(carrier->getElement()) : nullptr;
    if (!page || !page->isCreated() || !element)
        return;
    using Fields = ElementPageFields<CornerPageBox>;
    const Fields::Field fields[] = {
        {CornerPageBox::entrySpeed, &page->entrySpeed, Fields::Unit::speed},
        {CornerPageBox::exitSpeed, &page->exitSpeed, Fields::Unit::speed},
        {CornerPageBox::entryLength, &page->entryLength, Fields::Unit::length},
        {CornerPageBox::exitLength, &page->exitLength, Fields::Unit::length},
        {CornerPageBox::width, &page->width, Fields::Unit::length},
    };
    // Without a times page the moving time field is passed as null, and the rest of the page is
    // still handled.
    CTimes* times = cornerDialog->GetTimesPage();
    Fields window(fields, page->automaticStop, times ? &times->movingTime : nullptr,
                  element->changingTime(), &station, cornerDialog->GetEnergyPage());
    element->onDialogEvent(code, window);
    // Only filling and applying rewrite the unit names, with those in effect at that moment.
    if (code == MatCarrierDialog::actionFill || code == MatCarrierDialog::actionApply)
        showUnits(*page);
}

void CornerDialog::install() {
    ObjectDialogs::registerClass({NwCorner::Class(), createCornerDialog, onDialogEvent, false});
}
