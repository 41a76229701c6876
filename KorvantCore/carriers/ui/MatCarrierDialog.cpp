#include "KorvantCore/carriers/ui/MatCarrierDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrChangeFunctor.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/RecoveryTimeModes.h"
#include "KorvantCore/carriers/ui/StationFailuresPage.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/ui/DistributedTimeField.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/objectdialogs/CPlaceDialog.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

#include <cstdint>

namespace {

struct TimeField {
    ComboEditChCtrl CTimes::*field;
    const MatCarrChangeFunctor& change;
    DistributedTimeField::Offer offer;
};

// A machine's processing time also offers the place-dependent kind.
const TimeField timeFields[] = {
    {&CTimes::processingTime, MatCarrChangeFunctor::procTime,
     DistributedTimeField::allButMatrixAndPlaceDependent},
    {&CTimes::setupTime, MatCarrChangeFunctor::prepTime,
     DistributedTimeField::allButPlaceDependent},
    {&CTimes::recoveryTime, MatCarrChangeFunctor::relaxTime,
     DistributedTimeField::allButMatrixPlaceAndTypeDependent},
    {&CTimes::cycleTime, MatCarrChangeFunctor::cycleTime,
     DistributedTimeField::allButMatrixPlaceAndTypeDependent},
};

DistributedTimeField::Offer offerOf(const TimeField& row, const MatCarrier& carrier) {
    if (&row.change == &MatCarrChangeFunctor::procTime && carrier.node().isKindOf(Machine::Class()))
        return DistributedTimeField::allButMatrix;
    return row.offer;
}

MatCarrier* carrierOf(NwObj& station) {
    auto* node = dynamic_cast<Node*>(&station);
    return node ? dynamic_cast<MatCarrier*>(node->getCarrier()) : nullptr;
}

void fillRecoveryStart(MatCarrier& carrier, ComboChCtrl& list) {
    list.ResetContent();
    for (const RecoveryTimeModes::Row& row : RecoveryTimeModes::rows())
        list.AddString(BaseDLL::ConvertToUnicode(RecoveryTimeModes::nameOf(row.mode)));
    list.SetCurSel(carrier.relaxTimeMode() - 1);
    list.SetChangeFlag(carrier.owns(MatCarrier::ownRelaxTimeMode));
    list.EnableWindow(RecoveryTimeModes::supportedBy(carrier));
}

void fillTimes(MatCarrier& carrier, CTimes& page) {
    for (const TimeField& row : timeFields)
        DistributedTimeField::write(carrier.*row.change.holder(), page.*row.field,
                                    offerOf(row, carrier));
    fillRecoveryStart(carrier, page.recoveryStart);
}

void applyTime(MatCarrier& carrier, CTimes& page, const TimeField& row) {
    DistributedTime wanted;
    bool own = false;
    const int corrected = DistributedTimeField::read(carrier.*row.change.holder(), page.*row.field,
                                                     offerOf(row, carrier), wanted, own);
    if (corrected != 0)
        showMessageId(corrected, buttonsOk, iconError);
    if (corrected == DistributionMessages::valueOutOfRange)
        return;
    std::uint32_t error = 0;
    if (!row.change.apply(carrier, wanted, own, error))
        showMessageId(error != 0 ? error : row.change.failureMessage(), buttonsOk, iconError);
}

void applyTimes(MatCarrier& carrier, CTimes& page) {
    for (const TimeField& row : timeFields)
        applyTime(carrier, page, row);
    const long mode = page.recoveryStart.GetCurSel();
    if (RecoveryTimeModes::supportedBy(carrier) && mode >= 0)
        carrier.setRelaxTimeMode(static_cast<std::uint8_t>(mode + 1),
                                 page.recoveryStart.GetChangeFlag());
}

CVantrixDialog* createPlaceDialog(NwObj& station) {
    return new CPlaceDialog(station.getObjLink());
}

} // namespace

void MatCarrierDialog::onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog) {
    MatCarrier* carrier = carrierOf(station);
    auto* place = dynamic_cast<CPlaceDialog*>(dialog);
    if (!carrier || !place)
        return;
    CTimes* times = place->GetTimesPage();
    CFailuresList* failures = place->GetFailuresListPage();
    switch (code) {
    case actionApply:
        if (failures)
            StationFailuresPage::apply(*carrier, *failures);
        if (times)
            applyTimes(*carrier, *times);
        // The pages show what the station took.
        [[fallthrough]];
    case actionFill:
        if (failures)
            StationFailuresPage::fill(*carrier, *failures);
        if (times)
            fillTimes(*carrier, *times);
        return;
    case CFailuresList::actionNew:
        if (failures)
            StationFailuresPage::addFailure(*carrier, *failures);
        return;
    case CFailuresList::actionDelete:
        if (failures)
            StationFailuresPage::deleteSelected(*carrier, *failures);
        return;
    default:
        return;
    }
}

void MatCarrierDialog::install() {
    ObjectDialogs::registerClass({Place::Class(), createPlaceDialog, onDialogEvent, false});
}
