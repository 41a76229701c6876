#include "KorvantCore/carriers/ui/MatCarrierDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrChangeFunctor.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/objectdialogs/CPlaceDialog.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

#include <cstdint>

namespace {

// The constant kind of a distribution; the field shows and takes other kinds once it offers
// them, until then it leaves them alone.
constexpr int constantKind = 1;

bool isConstant(const DistributedTime& time) {
    return time.getGenerator()->kindNumber() == constantKind;
}

struct TimeField {
    ComboEditChCtrl CTimes::*field;
    const MatCarrChangeFunctor& change;
};

const TimeField timeFields[] = {
    {&CTimes::processingTime, MatCarrChangeFunctor::procTime},
    {&CTimes::setupTime, MatCarrChangeFunctor::prepTime},
    {&CTimes::recoveryTime, MatCarrChangeFunctor::relaxTime},
    {&CTimes::cycleTime, MatCarrChangeFunctor::cycleTime},
};

MatCarrier* carrierOf(NwObj& station) {
    auto* node = dynamic_cast<Node*>(&station);
    return node ? dynamic_cast<MatCarrier*>(node->getCarrier()) : nullptr;
}

void fillTimes(MatCarrier& carrier, CTimes& page) {
    for (const TimeField& row : timeFields) {
        const DistributedTime& time = carrier.*row.change.holder();
        ComboEditChCtrl& field = page.*row.field;
        field.WriteChBoxTime(time.getValue(), time.ownsGenerator());
        field.SetEnableEditWindow(isConstant(time));
    }
}

void applyTimes(MatCarrier& carrier, CTimes& page) {
    for (const TimeField& row : timeFields) {
        const DistributedTime& time = carrier.*row.change.holder();
        ComboEditChCtrl& field = page.*row.field;
        if (!isConstant(time) && !field.GetEditWindowEnabled())
            continue;
        const double inherited = time.getValue();
        double seconds = 0;
        const bool own = field.ReadChBoxTime2(seconds, &inherited);
        DistributedTime wanted;
        wanted.setConstant(seconds);
        std::uint32_t error = 0;
        if (!row.change.apply(carrier, wanted, own, error))
            showMessageId(error != 0 ? error : row.change.failureMessage(), buttonsOk, iconError);
    }
}

CVantrixDialog* createPlaceDialog(NwObj& station) {
    return new CPlaceDialog(station.getObjLink());
}

} // namespace

void MatCarrierDialog::onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog) {
    MatCarrier* carrier = carrierOf(station);
    auto* place = dynamic_cast<CPlaceDialog*>(dialog);
    CTimes* times = place ? place->GetTimesPage() : nullptr;
    if (!carrier || !times)
        return;
    if (code == actionApply)
        applyTimes(*carrier, *times);
    // After an apply the fields show what the station took.
    if (code == actionApply || code == actionFill)
        fillTimes(*carrier, *times);
}

void MatCarrierDialog::install() {
    ObjectDialogs::registerClass({Place::Class(), createPlaceDialog, onDialogEvent, false});
}
