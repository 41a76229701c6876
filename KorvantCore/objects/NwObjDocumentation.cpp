#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/util/PathVar.h"

namespace {

constexpr std::uint32_t originLabel = 9087;
constexpr std::size_t controlTextLimit = 256;

} // namespace

void NwObj::printDocumentation(DocumentationPrinter& printer) {
    printer.printHeading(getPath().value_or(std::string()));
    if (origin_) {
        printer.printLabelLine(DocumentationPrinter::labelWithColon(originLabel),
                               origin_->getPath().value_or(std::string()), false);
    }
    printer.newLine();
    if (!controls_) {
        return;
    }
    for (int index = 0; index < IntActList::controlCount; ++index) {
        const PathVar* entry = controls_->entry(index);
        const std::optional<std::string> method = entry ? entry->getPath() : std::nullopt;
        if (!method || method->empty()) {
            continue;
        }
        printer.printLabelLine(
            DocumentationPrinter::labelText(IntActList::controlNameMessage(index)),
            std::string_view(*method).substr(0, controlTextLimit), !controls_->isOwn(index));
    }
}

bool NwObj::printDescription(const char* printerName) {
    return DocumentationPrinter::processContext().printInOwnJob(
        printerName, [this](DocumentationPrinter& printer) { printDocumentation(printer); });
}
