#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/objects/Node.h"

void Node::printDocumentation(DocumentationPrinter& printer) {
    NwIcon::printDocumentation(printer);
    if (const MatCarrier* station = MatCarrier::carrierOf(this)) {
        station->printDocumentation(printer);
    }
}
