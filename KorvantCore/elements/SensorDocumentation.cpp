#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/startup/DescriptionRow.h"
#include "KorvantCore/startup/DocumentationPrinter.h"

#include <string>

namespace {

constexpr std::uint32_t sensorsText = 9142;
constexpr std::uint32_t sensorPositionText = 9088;
constexpr std::uint32_t sensorControlText = 8981;
constexpr std::uint32_t sensorFrontRearText = 8963;

} // namespace

void Sensor::printDocumentation(DocumentationPrinter& printer) const {
    DescriptionLines::print(printer, {DescriptionLabel::literal, 0, "ID:", "    "},
                            DescribedValue::of(std::to_string(id_)));
    const std::string position = hasFlag(relative)
                                     ? DescriptionLines::realText(position_) + " [0..1] "
                                     : DescriptionLines::lengthText(position_) + " ";
    DescriptionLines::print(printer, {DescriptionLabel::text, sensorPositionText, "", "    "},
                            DescribedValue::of(position, !hasFlag(ownPosition)));
    DescriptionLines::print(
        printer, {DescriptionLabel::textWithColon, sensorControlText, "", "    "},
        DescribedValue::of(DescriptionLines::pathText(control_), !hasFlag(ownControl)));
    DescriptionLines::print(printer, {DescriptionLabel::text, sensorFrontRearText, "", "        "},
                            DescribedValue::frontRear(hasFlag(front), !hasFlag(ownFront),
                                                      hasFlag(rear), !hasFlag(ownRear)));
}

void SensorList::printDocumentation(DocumentationPrinter& printer) const {
    if (sensors_.empty()) {
        return;
    }
    DescriptionLines::print(printer, {DescriptionLabel::textWithColon, sensorsText},
                            DescribedValue::alone());
    for (const Sensor* sensor : sensors_) {
        sensor->printDocumentation(printer);
    }
}
