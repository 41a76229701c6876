#include "KorvantCore/methods/BuiltinArgument.h"

#include "KorvantCore/events/RandomBuiltins.h"

std::int32_t BuiltinArgument::integer(const TransientObject& value) {
    return value.getKind() == TransientObject::kindInteger
               ? value.getInteger()
               : RandomBuiltins::integerFromReal(value.numericValue());
}

bool BuiltinArgument::isInteger(const TransientObject& value) {
    return value.getKind() == TransientObject::kindInteger ||
           (isNumber(value) && TransientObject::fitsInteger(value.getNumber()));
}
