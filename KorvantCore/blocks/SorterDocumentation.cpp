/*
 * Describes a sorter's settings as a table of rows, each pairing a label with a function that
 * reads the value from the sorter. The rows for order, time of sorting and criterion give a value
 * for every sorter. The three indented rows give details of the criterion, and at most one of them
 * has a value for a given sorter. Printing starts with what Node prints and then hands the table
 * to DescriptionLines.
 */
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/DescriptionRow.h"

namespace {

// Keyword numbers, looked up through ClassKeywords::text when a row is evaluated.
constexpr std::uint32_t ascendingWord = 246;
constexpr std::uint32_t descendingWord = 247;
constexpr std::uint32_t onEntranceWord = 248;
constexpr std::uint32_t onSortWord = 249;
constexpr std::uint32_t entryTimeWord = 250;
constexpr std::uint32_t propertyWord = 251;
constexpr std::uint32_t methodWord = 42;

DescribedValue sorterWord(std::uint32_t keyword) {
    return DescribedValue::of(ClassKeywords::text(keyword));
}

using SorterRow = DescriptionRow<Sorter>;
using SorterLabel = DescriptionLabel;

// clang-format off
constexpr SorterRow sorterRows[] = {
    {{SorterLabel::text, 9124}, [](const Sorter& sorter) -> std::optional<DescribedValue> {
        // Any order other than descending reads as ascending.
        return sorterWord(sorter.order() == Sorter::descending ? descendingWord : ascendingWord); }},
    {{SorterLabel::text, 9126}, [](const Sorter& sorter) -> std::optional<DescribedValue> {
        return sorterWord(sorter.timeOfSort() == Sorter::onSort ? onSortWord : onEntranceWord); }},
    {{SorterLabel::text, 9125}, [](const Sorter& sorter) -> std::optional<DescribedValue> {
        // Every criterion besides property and method is described as the entry time.
        switch (sorter.sortCriterion()) {
        case Sorter::byProperty: return sorterWord(propertyWord);
        case Sorter::byMethod: return sorterWord(methodWord);
        default: return sorterWord(entryTimeWord);
        } }},
    {{SorterLabel::keyword, propertyWord, "", "    "}, [](const Sorter& sorter) -> std::optional<DescribedValue> {
        // This row and the next share the property criterion: a listed property is named here, the
        // user's attribute there.
        if (sorter.sortCriterion() != Sorter::byProperty || sorter.sortProperty() == Sorter::userAttributeProperty) return std::nullopt;
        return DescribedValue::of(Sorter::propertyName(sorter.sortProperty())); }},
    {{SorterLabel::keyword, 195, "", "    "}, [](const Sorter& sorter) -> std::optional<DescribedValue> {
        if (sorter.sortCriterion() != Sorter::byProperty || sorter.sortProperty() != Sorter::userAttributeProperty) return std::nullopt;
        // An attribute without text gives an empty value, not a missing one.
        return DescribedValue::of(sorter.customAttribute().getText() ? sorter.customAttribute().getText() : ""); }},
    {{SorterLabel::textWithColon, 8606, "", "    "}, [](const Sorter& sorter) -> std::optional<DescribedValue> {
        if (sorter.sortCriterion() != Sorter::byMethod) return std::nullopt;
        return DescribedValue::of(DescriptionLines::pathText(sorter.sortMethod())); }},
};
// clang-format on

} // namespace

void Sorter::printDocumentation(DocumentationPrinter& printer) {
    Node::printDocumentation(printer);
    DescriptionLines::print(printer, *this, std::span<const SorterRow>(sorterRows));
}
