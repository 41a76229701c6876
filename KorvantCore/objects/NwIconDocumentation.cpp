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
    const IconTable::Icon& icon = icons().currentIcon();
    if (icon.bitmap) {
        printer.printPicture(icon.bitmap->drawnPicture());
    }
    printer.newLine();
    printer.printUtf8(icon.name.getText());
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
        printer.printUtf8(DescriptionLines::typedValueLine(*attribute, *this).c_str());
        printer.newLine();
    }
}
