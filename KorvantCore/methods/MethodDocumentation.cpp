/*
 * Prints a method's documentation: first what the base class prints, then a label line and the
 * source in the comment font, its tabs turned into blanks.
 */
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/startup/Preferences.h"

#include <string>

namespace {

constexpr std::uint32_t programLabel = 9091;

// Each tab up to the next multiple of the editor's tab size, counted from the line's start.
std::u16string sourceWithTabsExpanded(std::u16string_view text, int tabSize) {
    // A tab size of zero or less counts as 1, which also keeps the modulo below from dividing by
    // zero.
    const std::size_t width = tabSize > 0 ? static_cast<std::size_t>(tabSize) : 1;
    std::u16string out;
    out.reserve(text.size());
    std::size_t column = 0;
    for (const char16_t character : text) {
        if (character == u'\t') {
            // With a width of 4, a tab at column 5 gives 4 - 1 = 3 blanks and ends at column 8; a
            // tab at column 8 gives four.
            const std::size_t blanks = width - column % width;
            out.append(blanks, u' ');
            column += blanks;
            continue;
        }
        out.push_back(character);
        column = character == u'\n' || character == u'\r' ? 0 : column + 1;
    }
    return out;
}

} // namespace

void Method::printDocumentation(DocumentationPrinter& printer) {
    NwIcon::printDocumentation(printer);
    printer.printLabelLine(DocumentationPrinter::labelText(programLabel), {}, !core_.ownsSource());
    printer.selectFont(DocumentationPrinter::commentFont);
    printer.printLines(sourceWithTabsExpanded(BaseDLL::toUnicodeString(core_.source()),
                                              Preferences::live().tabSize));
    printer.newLine();
    // The body font is set again for whatever is printed next.
    printer.selectFont(DocumentationPrinter::bodyFont);
}
