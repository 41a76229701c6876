/*
 * Adds the variable's value to its printed documentation: the base class prints its part first,
 * then a one-row table supplies the line with the typed value.
 */
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/startup/DescriptionRow.h"

namespace {

using DataRow = DescriptionRow<NwData>;
using DataLabel = DescriptionLabel;

// clang-format off
constexpr DataRow dataRows[] = {
    {{DataLabel::textWithColon, 9186}, [](const NwData& data) -> std::optional<DescribedValue> {
        const FreeAttr& value = data.valueAttribute();
        // The second argument is true while the value is inherited rather than the variable's own.
        return DescribedValue::of(DescriptionLines::typedValueLine(value, data), !value.isValueOwn()); }},
};
// clang-format on

} // namespace

void NwData::printDocumentation(DocumentationPrinter& printer) {
    NwObj::printDocumentation(printer);
    DescriptionLines::print(printer, *this, std::span<const DataRow>(dataRows));
}
