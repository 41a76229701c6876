/*
 * Moves value pointers, not values, from the stack to the call.
 */
#include "KorvantCore/script/CallArguments.h"

#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/InlinePtrVector.h"

InlinePtrVector& CallArguments::pop(CallFrame& frame, std::uint32_t count) {
    static InlinePtrVector arguments;
    arguments.reserve(count);
    ValueStack& values = frame.values();
    // With count 3, i = 0 takes fromTop(2), pushed first.
    for (std::uint32_t i = 0; i < count; ++i)
        arguments.items()[i] = values.fromTop(count - 1 - i);
    values.cutTo(values.count() - count);
    return arguments;
}
