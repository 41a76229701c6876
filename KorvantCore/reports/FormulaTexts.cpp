/*
 * Evaluates interface texts that start with "=" or "?" and hands back their string value. Each
 * step that fails, from compiling to the length check, returns the text as it came, marker
 * included.
 */
#include "KorvantCore/reports/FormulaTexts.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"

namespace {

// The object itself is tried first; a null object gives null.
NwObj* nearestFrameOrFolder(NwObj* object) {
    for (NwObj* at = object; at; at = at->location())
        if (at->isFrameOrFolder())
            return at;
    return nullptr;
}

} // namespace

std::u16string FormulaTexts::computeUiStringFromFormula(std::u16string_view text, NwObj* object) {
    if (text.empty() || (text.front() != u'=' && text.front() != u'?'))
        return std::u16string(text);
    Formula formula(BaseDLL::toUtf8String(text.substr(1)).c_str(), TransientObject::kindString);
    formula.compile();
    if (!formula.isCompiled())
        return std::u16string(text);
    const TransientObject* value =
        Formula::evaluate(formula, nearestFrameOrFolder(object), object, nullptr);
    const char* string =
        value && value->getKind() == TransientObject::kindString ? value->getString() : nullptr;
    if (!string)
        return std::u16string(text);
    std::u16string computed = BaseDLL::toUnicodeString(string);
    // Counted in UTF-16 units: 255 units pass, 256 bring back the formula text.
    return computed.size() > maxLength ? std::u16string(text) : computed;
}
