#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/util/ZYQ_String.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::uint32_t iconLabelLabel = 9047;
constexpr std::uint32_t userDefinedLabel = 9162;
constexpr std::size_t attributeValueLimit = 255;

// One attribute as a line: name, value, type and its flags ("C" for an own name or type,
// "ni" for an own value, else "i"), formatted to a fixed name width and then freed of its leading
// blanks.
std::string iconAttributeLine(const FreeAttr& attribute) {
    const std::uint32_t type = attribute.type();
    const char constant =
        (attribute.flags() & (FreeAttr::ownName | FreeAttr::ownType)) != 0 ? 'C' : ' ';
    char line[640];
    if ((type >= FreeAttr::typeTable && type <= FreeAttr::typeQueue) ||
        type == FreeAttr::typeMethod) {
        std::snprintf(line, sizeof line, "%20s (%s) %c", attribute.nameText(),
                      FreeAttr::typeName(type), constant);
    } else if (type >= FreeAttr::typeBoolean && type <= FreeAttr::typeRandTime) {
        const std::string value = attribute.asString().substr(0, attributeValueLimit);
        std::snprintf(line, sizeof line, "%20s=%s (%s) %c %s", attribute.nameText(), value.c_str(),
                      FreeAttr::typeName(type), constant,
                      (attribute.flags() & FreeAttr::ownValue) != 0 ? "ni" : "i");
    } else {
        std::snprintf(line, sizeof line, "%20s: %20s", attribute.nameText(), "Unknown Type!");
    }
    const std::string text(line);
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

void NwIcon::printDocumentation(DocumentationPrinter& printer) {
    NwObj::printDocumentation(printer);
    printer.printUtf8(icons().currentIcon().name.getText());
    printer.newLine();
    printer.newLine();
    if (label_ && *label_) {
        ZYQ_String text;
        wideToUtf8String(text, label_);
        printer.printLabelLine(DocumentationPrinter::labelText(iconLabelLabel), text.getText(),
                               !hasLabel());
    }
    if (userAttributes_.count() == 0) {
        return;
    }
    printer.printUtf8(DocumentationPrinter::labelText(userDefinedLabel).c_str());
    for (const FreeAttr* attribute : sortedAttributes()) {
        printer.tabToColumn(1);
        printer.printUtf8(iconAttributeLine(*attribute).c_str());
        printer.newLine();
    }
}
