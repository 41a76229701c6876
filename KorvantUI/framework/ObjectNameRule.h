// What an object's name may hold: ASCII letters, digits and "_", and every character above 127
// but « and »; a name does not begin with a digit. The name field of an object dialog checks
// its text by this rule.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CVisValidEdit.h"

#include <string_view>

class KORVANT_UI_API ObjectNameRule {
public:
    static bool isNameCharacter(char16_t character);
    static bool isValidName(std::u16string_view name);
    // The rule as a validating field's function.
    static const CVisValidEdit::ValidateFuncInfo& validation();
};
