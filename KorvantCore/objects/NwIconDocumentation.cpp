/*
 * Prints the icon section of an object's documentation. After the base class's part come the
 * current icon's picture and name, then the label, then the attributes from sortedAttributes(). A
 * part the object lacks is left out, while the line breaks around picture and name are printed
 * regardless, so the layout below them keeps its place.
 */
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/startup/DescriptionRow.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/util/ZYQ_String.h"

#include <string>

namespace {

constexpr std::uint32_t iconLabelLabel = 9047;
constexpr std::uint32_t userDefinedLabel = 9162;

} // namespace

void NwIcon::printDocumentation(DocumentationPrinter& printer) {
    NwObj::printDocumentation(printer);
    // An object can show an index its own list lacks: then no picture and no name.
    const IconTable::Icon* icon = icons().hasCurrent() ? &icons().currentIcon() : nullptr;
    if (icon && icon->bitmap) {
        printer.printPicture(icon->bitmap->drawnPicture());
    }
    printer.newLine();
    if (icon)
        printer.printUtf8(icon->name.getText());
    printer.newLine();
    printer.newLine();
    if (label_ && *label_) {
        ZYQ_String text;
        wideToUtf8String(text, label_);
        printer.printLabelLine(DocumentationPrinter::labelText(iconLabelLabel), text.getText(),
                               !hasLabel());
    }
    // The heading below would stand over nothing, so without attributes the method ends here.
    if (userAttributes_.count() == 0) {
        return;
    }
    printer.printUtf8(DocumentationPrinter::labelText(userDefinedLabel).c_str());
    for (const FreeAttr* attribute : sortedAttributes()) {
        printer.tabToColumn(1);
        printer.printUtf8(DescriptionLines::typedValueLine(*attribute, *this).c_str());
        printer.newLine();
    }
}
