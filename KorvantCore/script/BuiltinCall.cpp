/*
 * Forwards argument errors to the result value of the call, adding the member name and, for a
 * wrong count, the number of arguments passed.
 */
#include "KorvantCore/script/BuiltinCall.h"

#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

void BuiltinCall::argTypeError(MemberAccess& call, std::int32_t argument, std::uint8_t dataType) {
    call.result->setArgTypeErrorFor(call.name, argument, dataType);
}

void BuiltinCall::argEitherTypeError(MemberAccess& call, std::int32_t argument, std::uint8_t first,
                                     std::uint8_t second) {
    call.result->setArgEitherTypeError(call.name, argument, first, second);
}

void BuiltinCall::paramCountError(MemberAccess& call, std::int32_t expected) {
    // A call without a name reports an empty text, since there is no entry to ask.
    call.result->setParamCountError(call.name ? call.name->getText() : "", call.argumentCount,
                                    expected);
}
