#include "KorvantCore/attributes/AttributeCellText.h"

#include "KorvantCore/script/TransientObject.h"

namespace {

// Cut before a UTF-8 character the limit would split.
void cutAtLimit(std::string& text) {
    std::size_t end = AttributeCellText::printedLimit;
    if (text.size() <= end)
        return;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
}

} // namespace

void AttributeCellText::show(const TransientObject& value, std::string& shown) {
    shown.clear();
    switch (value.getKind()) {
    case TransientObject::kindVoid:
        return;
    case TransientObject::kindString:
        shown.assign(value.getString());
        return;
    case TransientObject::kindListVar: {
        char name[TransientObject::displayTextSize];
        value.displayText(name);
        shown.assign(name);
        return;
    }
    default:
        // The whole print, then the cut: a fixed buffer would make arrays end early in "…".
        value.printOn(shown);
        cutAtLimit(shown);
    }
}
