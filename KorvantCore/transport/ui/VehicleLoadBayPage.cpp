/*
 * Fills the Load Bay page from the transporter and its bay's carrier, and applies it back. The
 * type decides how far both go: a matrix bay ends after the type, the others go on with length and
 * capacity, and an accumulating line adds its motion rows. On apply the type goes first, because a
 * change of type may rebuild the bay; the carrier and its element are looked up only afterwards. A
 * refused type, length, capacity or accumulation is shown in a message box and does not stop the
 * remaining fields.
 */
#include "KorvantCore/transport/ui/VehicleLoadBayPage.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/SensorListEditor.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/transport/ui/VehicleDialog.h"
#include "KorvantCore/transport/ui/VehicleMemberRows.h"
#include "KorvantCore/util/EnumTable.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ui/EnumTableCombo.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/pages/CVehicleLoadbay.h"

#include <QAbstractButton>
#include <QLabel>
#include <QString>

#include <cstdint>

namespace {

// An accumulating line as loading bay moves its units itself: its motion, with the line's own
// flags; a value set back to inherited follows the origin's line.
struct AccumulatingBayRow {
    VehicleMemberRows::Row row;
    PE_ActiveLine::OwnValue lineOwn;
};
// Both flag places of these rows are 0, because ownership lies with the line and not with the
// vehicle. The second member names the line's flag, which applyLineBay needs to set a value back
// to inherited.
const AccumulatingBayRow accumulatingBayRows[] = {
    {{CVehicleLoadbay::backwardsId, "LoadBayBackwards", VehicleMemberRows::Value::boolean, 0, 0},
     PE_ActiveLine::ownBackwards},
    {{CVehicleLoadbay::accelerationOnId, "LoadBayAccelerationEnabled",
      VehicleMemberRows::Value::boolean, 0, 0},
     PE_ActiveLine::ownAccelerationEnabled},
    {{CVehicleLoadbay::speedId, "LoadBaySpeed", VehicleMemberRows::Value::speed, 0, 0},
     PE_ActiveLine::ownSpeed},
    {{CVehicleLoadbay::accelerationId, "LoadBayAcceleration",
      VehicleMemberRows::Value::acceleration, 0, 0},
     PE_ActiveLine::ownAcceleration},
    {{CVehicleLoadbay::decelerationId, "LoadBayDeceleration",
      VehicleMemberRows::Value::acceleration, 0, 0},
     PE_ActiveLine::ownBraking},
};

constexpr std::uint32_t loadBayTypeRefusedMessage = 8687;

MatCarrier* loadBayOf(Vehicle& vehicle) {
    return dynamic_cast<MatCarrier*>(vehicle.getCarrier());
}

// Null without a carrier, without an element or for another kind of element; isActiveLine is what
// permits the static cast.
PE_ActiveLine* accumulatingLineOf(Vehicle& vehicle) {
    MatCarrier* carrier = loadBayOf(vehicle);
    ProdElement* element = carrier ? carrier->getElement() : nullptr;
    return element && element->isActiveLine() ? static_cast<PE_ActiveLine*>(element) : nullptr;
}

} // namespace

void VehicleLoadBayPage::fill(Vehicle& vehicle, CVehicleLoadbay& page) {
    const int type = vehicle.loadBayType();
    if (ComboChCtrl* list = page.list(CVehicleLoadbay::typeId)) {
        TransientObject held;
        // Read only to learn whether the type is own; the type shown comes from loadBayType.
        const bool own = VehicleMemberRows::read(vehicle, "LoadBayType", held);
        EnumTableCombo::selectInComboOneBased(Vehicle::loadBayTypes, *list, type, own);
    }
    // Called before the return for a matrix bay, so the page is told of every type.
    page.OnToggleMatrixLoadBay(type);
    if (type == Vehicle::matrixBay)
        return;
    if (EditChCtrl* length = page.edit(CVehicleLoadbay::lengthId)) {
        TransientObject held;
        const bool own = VehicleMemberRows::read(vehicle, "LoadBayLength", held);
        length->WriteChBoxLength(held.numericValue(), own);
    }
    MatCarrier* carrier = loadBayOf(vehicle);
    ProdElement* element = carrier ? carrier->getElement() : nullptr;
    if (QAbstractButton* sensors = page.button(CVehicleLoadbay::sensorsId);
        sensors && element && element->isLine())
        sensors->setText(QString::fromStdString(static_cast<PE_Line*>(element)->sensorsCaption()));
    if (EditChCtrl* capacity = page.edit(CVehicleLoadbay::capacityId); capacity && carrier) {
        capacity->WriteBoxNumber(carrier->capacity());
        // Without an origin there is nothing to inherit the capacity from, so it is shown as own.
        capacity->SetChangeFlag(carrier->owns(MatCarrier::ownCapacity) || !vehicle.origin());
    }
    if (CheckChCtrl* accumulating = page.check(CVehicleLoadbay::accumulatingId);
        accumulating && carrier)
        accumulating->WriteChBox(carrier->flagSetting(MatCarrier::FlagSetting::accumulating),
                                 carrier->ownsFlagSetting(MatCarrier::FlagSetting::accumulating));
    // The motion rows belong to accumulating lines; for other types the page is complete here.
    if (type != Vehicle::accumulatingLineBay)
        return;
    for (const AccumulatingBayRow& bay : accumulatingBayRows)
        VehicleMemberRows::fill(vehicle, bay.row, page);
    if (QLabel* current = page.value(CVehicleLoadbay::currentSpeedId))
        current->setText(QString::fromStdString(VehicleDialog::currentSpeedText(
            VehicleMemberRows::number(vehicle, "LoadBayCurrentSpeed"))));
    page.OnToggleAcceleration();
}

namespace {

void applyLoadBayType(Vehicle& vehicle, CVehicleLoadbay& page) {
    ComboChCtrl* list = page.list(CVehicleLoadbay::typeId);
    if (!list)
        return;
    // The list's values are one higher than the enum's, matching the one-based selection in fill:
    // a list value of 3 stands for type 2.
    const std::int32_t chosen = EnumTableCombo::valueAtComboIndex(Vehicle::loadBayTypes, *list) - 1;
    // Without an origin the type always counts as own, so the branch below that asks the origin
    // for its type never meets a null one.
    const bool own = list->GetChangeFlag() || !vehicle.origin();
    const auto type = own ? static_cast<Vehicle::LoadBayType>(chosen)
                          : static_cast<Vehicle*>(vehicle.origin())->loadBayType();
    // Two changes are told apart. A different type rebuilds the bay and needs canChangeLoadBay;
    // the same type with other ownership, such as own set back to inherited from an origin of
    // equal type, goes through without that check. With neither, nothing is called.
    const bool rebuilt = type != vehicle.loadBayType();
    if (!rebuilt && own == vehicle.ownsLoadBayType())
        return;
    if (rebuilt && !vehicle.canChangeLoadBay()) {
        showMessageId(loadBayTypeRefusedMessage, buttonsOk, iconError);
        return;
    }
    vehicle.takeLoadBayType(type, own);
}

void applyLineBay(Vehicle& vehicle, CVehicleLoadbay& page) {
    // Asks the transporter and not the list, since a refused type leaves the old bay in place.
    if (vehicle.loadBayType() == Vehicle::matrixBay)
        return;
    MatCarrier* carrier = loadBayOf(vehicle);
    if (!carrier)
        return;
    ProdElement* element = carrier->getElement();
    if (EditChCtrl* length = page.edit(CVehicleLoadbay::lengthId);
        length && element && element->isLine()) {
        auto* line = static_cast<PE_Line*>(element);
        double metres = line->length();
        bool own = false;
        length->ReadChBoxLength(metres, own);
        // Not own, the line takes its origin's length.
        std::uint32_t message = 0;
        // The line can give its own reason for a refusal; a message of 0 falls back to the general
        // one.
        if (!line->setLengthFromDialog(metres, own || !vehicle.origin(), message))
            showMessageId(message ? message : PE_Line::cannotChangeLengthMessage, buttonsOk,
                          iconError);
    }
    if (EditChCtrl* capacity = page.edit(CVehicleLoadbay::capacityId)) {
        const int typed = capacity->ReadBoxInt();
        const bool own = capacity->GetChangeFlag() || !vehicle.origin();
        std::uint32_t error = 0;
        // The carrier is called only on a difference: with an own capacity of 4, typing 4 again
        // does nothing, while typing 6 or going back to the origin's value calls changeCapacity.
        if ((typed != carrier->capacity() || own != carrier->owns(MatCarrier::ownCapacity)) &&
            !carrier->changeCapacity(typed, own, error))
            showMessageId(MatCarrier::cannotChangeCapacityMessage, buttonsOk, iconError);
    }
    CheckChCtrl* accumulating = page.check(CVehicleLoadbay::accumulatingId);
    if (!accumulating || vehicle.loadBayType() != Vehicle::accumulatingLineBay)
        return;
    using Setting = MatCarrier::FlagSetting;
    bool on = false;
    bool own = false;
    accumulating->ReadChBox(on, own);
    // Tested for a difference like the capacity, so an untouched box cannot bring up a refusal.
    if ((on != carrier->flagSetting(Setting::accumulating) ||
         own != carrier->ownsFlagSetting(Setting::accumulating)) &&
        !carrier->setFlagSetting(Setting::accumulating, on, own))
        showMessageId(MatCarrier::cannotChangeAccumulationMessage, buttonsOk, iconError);
    PE_ActiveLine* line = accumulatingLineOf(vehicle);
    const bool hasOrigin = line && line->originConveyor();
    for (const AccumulatingBayRow& bay : accumulatingBayRows) {
        VehicleMemberRows::Inherit inherit;
        // Without an origin line the callback stays empty, as there is nothing to go back to. With
        // one, it gives the value back to the line's origin and returns 0, the result that means
        // no refusal. It refers to the current row and is meant for this pass of the loop only.
        if (hasOrigin)
            inherit = [line, &bay] {
                line->inheritValue(bay.lineOwn);
                return 0u;
            };
        VehicleMemberRows::apply(vehicle, bay.row, page, inherit);
    }
}

} // namespace

void VehicleLoadBayPage::apply(Vehicle& vehicle, CVehicleLoadbay& page) {
    applyLoadBayType(vehicle, page);
    applyLineBay(vehicle, page);
}

void VehicleLoadBayPage::showSensors(Vehicle& vehicle) {
    MatCarrier* carrier = loadBayOf(vehicle);
    ProdElement* element = carrier ? carrier->getElement() : nullptr;
    // For a bay that is no line, or without a carrier, no editor opens.
    if (element && element->isLine())
        SensorListEditor::open(static_cast<PE_Line*>(element)->sensors());
}
