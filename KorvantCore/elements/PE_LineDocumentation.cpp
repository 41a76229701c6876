/*
 * Prints a line's part of the documentation: a plain line leaves its position rows to its sensors,
 * while an active line prints speed and then acceleration, each with a flag telling whether the
 * value is inherited. The label numbers are text ids, resolved by the printing code.
 */
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/startup/DescriptionRow.h"

namespace {

constexpr std::uint32_t finalSpeedText = 9127;
constexpr std::uint32_t accelerationText = 8957;

} // namespace

void PE_Line::printPositionDocumentation(DocumentationPrinter& printer) const {
    sensors_.printDocumentation(printer);
}

void PE_ActiveLine::printDocumentation(DocumentationPrinter& printer) const {
    DescriptionLines::print(
        printer, {DescriptionLabel::text, finalSpeedText},
        DescribedValue::of(DescriptionLines::speedText(v_), !ownsValue(ownSpeed)));
    DescriptionLines::print(printer, {DescriptionLabel::textWithColon, accelerationText},
                            DescribedValue::of(DescriptionLines::accelerationText(acceleration_),
                                               !ownsValue(ownAcceleration)));
}
