#include "KorvantCore/carriers/ui/StationTimesPage.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwIOBuffer.h"
#include "KorvantCore/carriers/MatCarrChangeFunctor.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/RecoveryTimeModes.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/ui/DistributedTimeField.h"
#include "KorvantCore/util/MessageBox.h"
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

// Buffers show their processing time as the dwell time.
ComboEditChCtrl& fieldOf(const TimeField& row, const MatCarrier& carrier, CTimes& page) {
    const bool dwell =
        &row.change == &MatCarrChangeFunctor::procTime &&
        (carrier.node().isKindOf(Buffer::Class()) || carrier.node().isKindOf(NwIOBuffer::Class()));
    return page.*(dwell ? &CTimes::dwellTime : row.field);
}

DistributedTimeField::Offer offerOf(const TimeField& row, const MatCarrier& carrier) {
    if (&row.change == &MatCarrChangeFunctor::procTime && carrier.node().isKindOf(Machine::Class()))
        return DistributedTimeField::allButMatrix;
    return row.offer;
}

void fillRecoveryStart(MatCarrier& carrier, ComboChCtrl& list) {
    list.ResetContent();
    for (const RecoveryTimeModes::Row& row : RecoveryTimeModes::rows())
        list.AddString(BaseDLL::ConvertToUnicode(RecoveryTimeModes::nameOf(row.mode)));
    list.SetCurSel(carrier.relaxTimeMode() - 1);
    list.SetChangeFlag(carrier.owns(MatCarrier::ownRelaxTimeMode));
    list.EnableWindow(RecoveryTimeModes::supportedBy(carrier));
}

} // namespace

void StationTimesPage::fill(MatCarrier& carrier, CTimes& page) {
    for (const TimeField& row : timeFields)
        DistributedTimeField::write(carrier.*row.change.holder(), fieldOf(row, carrier, page),
                                    offerOf(row, carrier));
    fillRecoveryStart(carrier, page.recoveryStart);
}

namespace {

void applyTime(MatCarrier& carrier, CTimes& page, const TimeField& row) {
    DistributedTime wanted;
    bool own = false;
    DistributedTimeField::read(carrier.*row.change.holder(), fieldOf(row, carrier, page),
                               offerOf(row, carrier), &carrier.node(), wanted, own);
    std::uint32_t error = 0;
    if (!row.change.apply(carrier, wanted, own, error))
        showMessageId(error != 0 ? error : row.change.failureMessage(), buttonsOk, iconError);
}

} // namespace

void StationTimesPage::apply(MatCarrier& carrier, CTimes& page) {
    for (const TimeField& row : timeFields)
        applyTime(carrier, page, row);
    const long mode = page.recoveryStart.GetCurSel();
    if (RecoveryTimeModes::supportedBy(carrier) && mode >= 0)
        carrier.setRelaxTimeMode(static_cast<std::uint8_t>(mode + 1),
                                 page.recoveryStart.GetChangeFlag());
}
