#include "KorvantCore/startup/DescriptionRow.h"
#include "KorvantCore/units/MatToken.h"

namespace {

constexpr std::uint32_t lengthWord = 196;

using UnitRow = DescriptionRow<MatToken>;
using UnitLabel = DescriptionLabel;

// clang-format off
constexpr UnitRow unitRows[] = {
    {{UnitLabel::keywordWithColon, lengthWord}, [](const MatToken& unit) -> std::optional<DescribedValue> {
        return DescribedValue::of(DescriptionLines::lengthText(unit.length())); }},
    {{UnitLabel::textWithColon, 8967}, [](const MatToken& unit) -> std::optional<DescribedValue> {
        return DescribedValue::of(DescriptionLines::realText(unit.bookPntLRel())); }},
};
// clang-format on

} // namespace

void MatToken::printDocumentation(DocumentationPrinter& printer) {
    Node::printDocumentation(printer);
    DescriptionLines::print(printer, *this, std::span<const UnitRow>(unitRows));
}
