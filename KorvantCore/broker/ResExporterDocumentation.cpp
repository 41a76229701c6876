#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/startup/DescriptionRow.h"

#include <string>

namespace {

constexpr const char* exporterPrefix = "Exp.";
constexpr std::uint32_t availableText = 8961;
constexpr std::uint32_t capacityWord = 198;
constexpr std::uint32_t exporterPriorityWord = 43;
constexpr std::uint32_t orderText = 9082;
constexpr std::uint32_t exporterReleaseText = 9102;
constexpr std::uint32_t exporterBrokerText = 8964;

void printExporterPath(DocumentationPrinter& printer, std::uint32_t label, const PathVar& path) {
    if (!path.isVoid()) {
        DescriptionLines::print(printer, {DescriptionLabel::text, label, "", exporterPrefix},
                                DescribedValue::of(DescriptionLines::pathText(&path)));
    }
}

} // namespace

void ResExporter::printDocumentation(DocumentationPrinter& printer) const {
    DescriptionLines::print(printer, {DescriptionLabel::text, availableText, "", exporterPrefix},
                            DescribedValue::truth(available_));
    DescriptionLines::print(printer,
                            {DescriptionLabel::keywordWithColon, capacityWord, "", exporterPrefix},
                            DescribedValue::of(std::to_string(capacity_)));
    DescriptionLines::print(
        printer, {DescriptionLabel::keywordWithColon, exporterPriorityWord, "", exporterPrefix},
        DescribedValue::of(std::to_string(priority_)));
    for (const ExporterService& service : services_) {
        DescriptionLines::print(printer, {DescriptionLabel::literal},
                                DescribedValue::of(service.text()));
    }
    printControlDocumentation(printer);
    printExporterPath(printer, exporterBrokerText, brokerPath_);
}

void ExpResource::printControlDocumentation(DocumentationPrinter& printer) const {
    printExporterPath(printer, orderText, orderControl());
    printExporterPath(printer, exporterReleaseText, releaseControl());
}
