/*
 * Checks names one UTF-16 unit at a time and offers the same two checks to the edit field, so
 * typing and the finished text follow one rule.
 */
#include "KorvantUI/framework/ObjectNameRule.h"

#include <algorithm>

namespace {

bool isAsciiDigit(char16_t character) {
    return character >= u'0' && character <= u'9';
}

bool isValidNameText(std::u16string_view name) {
    return ObjectNameRule::isValidName(name);
}

} // namespace

bool ObjectNameRule::isNameCharacter(char16_t character) {
    // Surrogate halves lie above 127, so characters outside the basic plane pass as pairs.
    if (character > 127)
        return character != u'«' && character != u'»';
    return isAsciiDigit(character) || character == u'_' ||
           (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z');
}

bool ObjectNameRule::isValidName(std::u16string_view name) {
    // An empty name is valid here; a caller that needs one must test for that. "Line_2" passes,
    // "2Line" and "Line-2" fail.
    return (name.empty() || !isAsciiDigit(name.front())) &&
           std::all_of(name.begin(), name.end(), isNameCharacter);
}

const CVisValidEdit::ValidateFuncInfo& ObjectNameRule::validation() {
    static const CVisValidEdit::ValidateFuncInfo info{
        isNameCharacter, 0, u"Letters, digits and \"_\"; no digit first.", isValidNameText};
    return info;
}
