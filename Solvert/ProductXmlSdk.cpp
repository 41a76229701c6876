/*
 * Writes an error line and returns -1, whichever adapters are named.
 */
#include "Solvert/ProductXmlSdk.h"

#include "Solvert/ConsoleLine.h"

int ProductXmlSdk::initialise(const std::vector<std::string>&) {
    writeConsoleLine(Severity::error, "the product-XML SDK is not available on this system.");
    return notAvailable;
}
