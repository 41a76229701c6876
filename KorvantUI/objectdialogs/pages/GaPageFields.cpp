/*
 * Makes the drop-down lists first and the edit fields second, in the order given, and stops at the
 * first failure; controls made before it stay made.
 */
#include "KorvantUI/objectdialogs/pages/GaPageFields.h"

#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

bool GaPageFields::create(QWidget& page, std::initializer_list<GaChoiceField> choices,
                          std::initializer_list<GaNumberField> numbers) {
    for (const GaChoiceField& choice : choices)
        if (!choice.list.createControl(page, choice.id, 0))
            return false;
    for (const GaNumberField& number : numbers) {
        if (!number.field.createControl(page, number.id, 0))
            return false;
        // Reached only for a field whose control exists, so a failed field gets no character set.
        number.field.SetCharSet(number.characters);
    }
    return true;
}
