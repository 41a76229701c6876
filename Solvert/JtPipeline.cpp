/*
 * Starts the product-XML SDK with its three adapters and turns the result into the exit code of
 * the conversion.
 */
#include "Solvert/JtPipeline.h"

#include "Solvert/ConsoleLine.h"
#include "Solvert/ProductXmlSdk.h"

int convertToJt(const std::string&, const std::string&, const std::string&) {
    const int result = ProductXmlSdk::initialise(
        {"ProdxmlAdapterXT60", "ProdxmlAdapterJT60", "ProdxmlAdapterDX70"});
    // The SDK's own code appears only in the message; the caller gets 94 whatever it was.
    if (result != 0) {
        writeConsoleLine(Severity::fatal,
                         "Failed to initialize Solvert adapter libraries (Error code " +
                             std::to_string(result) + ").");
        return JtPipelineCode::sdkNotInitialised;
    }
    return JtPipelineCode::written;
}
