/*
 * Prints an importer's settings as description lines, pairing most values with an inherited mark
 * that is the opposite of the importer's own-flag for that value. The base printing writes the
 * priority, a text without a value, the services and then the rows of a constant table, whose
 * functions read one path each. The derived place importer runs that whole sequence first and adds
 * its common-resources line at the end. The importer itself is only read.
 */
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/startup/DescriptionRow.h"
#include "KorvantCore/startup/DocumentationPrinter.h"

#include <string>

namespace {

constexpr const char* importerPrefix = "Imp.";
constexpr std::uint32_t priorityWord = 43;
constexpr std::uint32_t processText = 9097;
constexpr std::uint32_t commonResourcesText = 8980;

using ImporterRow = DescriptionRow<ResImporter>;
using ImporterLabel = DescriptionLabel;

// The control is a template argument, so each instantiation is a plain function that a constexpr
// row can hold. A void control gives nullopt, leaving the row without a value.
template <ResImporter::Control which>
std::optional<DescribedValue> importerControl(const ResImporter& importer) {
    const PathVar& control = importer.control(which);
    if (control.isVoid()) {
        return std::nullopt;
    }
    return DescribedValue::of(DescriptionLines::pathText(&control),
                              !importer.hasFlag(ResImporter::ownControlBit(which)));
}

// clang-format off
constexpr ImporterRow importerLinks[] = {
    {{ImporterLabel::text, 8964, "", importerPrefix}, [](const ResImporter& importer) -> std::optional<DescribedValue> {
        if (importer.brokerPath().isVoid()) return std::nullopt;
        return DescribedValue::of(DescriptionLines::pathText(&importer.brokerPath()),
                                  !importer.hasFlag(ResImporter::ownBrokerPath)); }},
    {{ImporterLabel::text, 9104, "", importerPrefix}, importerControl<ResImporter::requestControl>},
    {{ImporterLabel::text, 9100, "", importerPrefix}, importerControl<ResImporter::receiveControl>},
    {{ImporterLabel::text, 9102, "", importerPrefix}, importerControl<ResImporter::releaseControl>},
};
// clang-format on

} // namespace

void ResImporter::printDocumentation(DocumentationPrinter& printer) const {
    DescriptionLines::print(printer,
                            {ImporterLabel::keywordWithColon, priorityWord, "", importerPrefix},
                            DescribedValue::of(std::to_string(priority_), !hasFlag(ownPriority)));
    DescriptionLines::print(printer, {ImporterLabel::text, processText, "", importerPrefix},
                            DescribedValue::alone());
    // One flag covers all sets, because the alternatives are owned or inherited as a whole.
    const bool inheritedSets = !hasFlag(ownAlternatives);
    // Services of successive sets follow each other without a line for the set. A service "Drill"
    // with amount 2 becomes "Drill 2".
    for (const ServiceAlternative& set : alternatives()) {
        for (const ImporterService& service : set.services()) {
            DescriptionLines::print(printer, {ImporterLabel::literal},
                                    DescribedValue::of(std::string(service.text()) + " " +
                                                           std::to_string(service.amount),
                                                       inheritedSets));
        }
    }
    DescriptionLines::print(printer, *this, std::span<const ImporterRow>(importerLinks));
}

void ImpPlace::printDocumentation(DocumentationPrinter& printer) const {
    ResImporter::printDocumentation(printer);
    DescriptionLines::print(
        printer, {ImporterLabel::text, commonResourcesText, "", importerPrefix},
        DescribedValue::truth(hasCommonResources(), !hasFlag(ownCommonResources)));
}
