// Texts of the user interface that users may write as formulas of the method language: menu
// entries, ribbon captions, labels. A text starting with "=" or "?" stands for the string its
// rest evaluates to.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <string_view>

class NwObj;

class KORVANT_CORE_API FormulaTexts {
public:
    // The longest evaluated text, terminator excluded; a longer result keeps the formula text.
    static constexpr std::size_t maxLength = 255;

    // The text, or for a formula text its value: evaluated at once with the object as "?" and
    // the nearest frame or folder from the object on as location. A text whose evaluation fails
    // or gives no string comes back unchanged.
    static std::u16string computeUiStringFromFormula(std::u16string_view text, NwObj* object);
};
