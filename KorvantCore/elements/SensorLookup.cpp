#include "KorvantCore/elements/SensorLookup.h"

#include "KorvantCore/script/Interpreter.h"

std::int32_t SensorLookup::firstArgument(const MemberAccess& request) {
    return request.argumentCount > 0
               ? static_cast<std::int32_t>(request.arguments[0]->numericValue())
               : 0;
}

bool SensorLookup::refusedInFormula(TransientObject& result) {
    if (!Interpreter::statementsForbidden())
        return false;
    result.setErrorIdString(notInFormulasMessage, "deleteSensor");
    return true;
}
