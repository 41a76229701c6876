/*
 * Prints a vehicle's settings as labelled lines, after those the unit prints for itself. Each
 * value is turned into text and goes through one local helper, which hands it to the description
 * printer with a mark telling whether the value is inherited. The marks come from the own-value
 * bits in the vehicle's flags. Nothing in the vehicle is changed, and the order of the calls is
 * the order of the lines.
 */
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/startup/DescriptionRow.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/util/PathVar.h"

#include <string>

namespace {

constexpr std::uint32_t batteryWord = 303;
constexpr std::uint32_t capacityWord = 198;
// An hour holds 3600 seconds, so a charge of 7200 ampere seconds is divided down to 2 ampere
// hours.
constexpr double secondsPerHour = 3600;

// The control lines, each with its label with colon, in the order printed.
struct VehicleControlLine {
    Vehicle::Control control;
    std::uint32_t label;
};
constexpr VehicleControlLine controlLines[] = {
    {Vehicle::driveCtrl, 8199},
    {Vehicle::destCtrl, 8191},
    {Vehicle::bumpCtrl, 8969},
    {Vehicle::distanceCtrl, 8501},
};

// A charge kept in ampere seconds, in ampere hours.
std::string ampereHours(double charge) {
    return DescriptionLines::realText(charge / secondsPerHour) + "Ah";
}

} // namespace

void Vehicle::printDocumentation(DocumentationPrinter& printer) {
    MatToken::printDocumentation(printer);
    // A value counts as inherited while its own bit is clear in vflags_.
    const auto inherited = [this](VehicleFlag own) { return (vflags_ & own) == 0; };
    const auto line = [&printer](const DescriptionLabel& label, std::string value, bool mark) {
        DescriptionLines::print(printer, label, DescribedValue::of(std::move(value), mark));
    };
    line({DescriptionLabel::text, 9127}, DescriptionLines::speedText(speed_), inherited(ownSpeed));
    line({DescriptionLabel::textWithColon, 8957}, DescriptionLines::accelerationText(acceleration_),
         inherited(ownAcceleration));
    // Indexed by Vehicle::Control, so the order here has to follow that enumeration and not the
    // printing order of controlLines. A swapped pair would give two controls each other's
    // inherited mark.
    const std::uint32_t ownBits[controlCount] = {ownDriveCtrl,    ownRouteCtrl,      ownBumpCtrl,
                                                 ownDistanceCtrl, ownFinalSpeedCtrl, ownChargeCtrl,
                                                 ownDestCtrl};
    for (const VehicleControlLine& entry : controlLines) {
        const PathVar* control = controls_[entry.control];
        // A control that is null or void gets no line at all, not a line with an empty value.
        if (control && !control->isVoid()) {
            line({DescriptionLabel::textWithColon, entry.label},
                 DescriptionLines::pathText(control),
                 inherited(static_cast<VehicleFlag>(ownBits[entry.control])));
        }
        // The destination stands after the driving control.
        if (entry.control == driveCtrl && !route_.empty()) {
            // The last route entry is the destination. An entry without an object, or with one
            // that is no TolvaneObject, makes the cast null and the line is left out.
            if (const auto* destination =
                    dynamic_cast<const TolvaneObject*>(routeEntry(route_.size() - 1))) {
                line({DescriptionLabel::textWithColon, 8993},
                     destination->getPath().value_or(std::string()), false);
            }
        }
    }
    line({DescriptionLabel::keyword, batteryWord},
         DocumentationPrinter::labelText((vflags_ & batteryUsed) ? 9077 : 9076),
         inherited(ownBatteryUsed));
    line({DescriptionLabel::text, 8971}, ampereHours(charge_), inherited(ownCharge));
    line({DescriptionLabel::keyword, capacityWord}, ampereHours(capacity_), inherited(ownCapacity));
    line({DescriptionLabel::text, 9105}, ampereHours(reserve_), inherited(ownReserve));
    line({DescriptionLabel::text, 8972}, DescriptionLines::realText(chargeCurrent_) + "A",
         inherited(ownChargeCurrent));
    // The charge control is not in controlLines because its label is a literal text and its place
    // is here among the battery values.
    if (const PathVar* load = controls_[chargeCtrl]; load && !load->isVoid()) {
        line({DescriptionLabel::literal, 0, "Load Control"}, DescriptionLines::pathText(load),
             inherited(ownChargeCtrl));
    }
    line({DescriptionLabel::text, 8962}, DescriptionLines::realText(basicConsumption_) + "A",
         inherited(ownBasicConsumption));
    // The number the driving consumption's label has elsewhere names a broker's service here.
    line({DescriptionLabel::literal, 0, "Driving Cons.:"},
         DescriptionLines::realText(driveConsumption_) + "A", inherited(ownDriveConsumption));
}
