#include "KorvantCore/methods/BuiltinArgument.h"

#include "KorvantCore/events/RandomBuiltins.h"
#include "KorvantCore/script/Interpreter.h"

std::int32_t BuiltinArgument::integer(const TransientObject& value) {
    return value.getKind() == TransientObject::kindInteger
               ? value.getInteger()
               : RandomBuiltins::integerFromReal(value.numericValue());
}

bool BuiltinArgument::isInteger(const TransientObject& value) {
    return value.getKind() == TransientObject::kindInteger ||
           (isNumber(value) && TransientObject::fitsInteger(value.getNumber()));
}

bool BuiltinArgument::given(TransientObject& result, BuiltinArguments arguments, std::int32_t i,
                            std::uint8_t kind, const char* typeText) {
    if (i >= arguments.count || arguments[i].getKind() == kind)
        return true;
    result.setArgTypeError(Interpreter::currentFunctionName(), i + 1, typeText);
    return false;
}
