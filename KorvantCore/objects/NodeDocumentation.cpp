/*
 * Documents a node by passing one printer through the parts it holds, each of which writes its own
 * section.
 */
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListPrintout.h"
#include "KorvantCore/objects/Node.h"

void Node::printDocumentation(DocumentationPrinter& printer) {
    NwIcon::printDocumentation(printer);
    // Without a carrier the cast below yields null too, so neither branch prints.
    if (const MatCarrier* station = MatCarrier::carrierOf(this)) {
        station->printDocumentation(printer);
    } else if (auto* list = dynamic_cast<List*>(getCarrier())) {
        ListPrintout(printer).print(*list);
    }
    if (importers_) {
        importers_->printDocumentation(printer);
    }
    // Node stores no exporter itself; its virtual default answers null, which skips this section.
    if (const ResExporter* exporter = resourceExporter()) {
        exporter->printDocumentation(printer);
    }
}
