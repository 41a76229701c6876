// Binding the values passed to a method to its parameters: each argument is tested against its
// parameter's declaration, converted where the language allows it, or refused with an error that
// names it; parameters without argument take their defaults. A frame set up for a call from
// outside running code is stopped when the call is wrong; a call made by running code is refused
// and stops the calling frame.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class CallFrame;
class TransientObject;
struct TypeSpec;

class KORVANT_CORE_API ArgumentBinding {
public:
    // A frame whose stack holds its result slot alone. The arguments are taken over, except those
    // bound to by-reference parameters, which stay their owner's.
    static void bindArguments(CallFrame& frame, TransientObject* const* arguments,
                              std::uint32_t count);
    // The same without arguments: every default when the first parameter has one.
    static void bindDefaults(CallFrame& frame);

    // The value a parameter takes without an argument: its default, else a fresh value of its
    // kind. Owned by the caller.
    static TransientObject* parameterDefault(const TypeSpec& parameter);

    // A call from running code into the callee, whose stack holds its result slot: by-value
    // arguments are copied, by-reference ones must be the caller's variables. False when the
    // call is refused: the caller is stopped with the reason and the callee's parameter slots
    // are released again (the caller gives the callee back).
    static bool bindCall(CallFrame& caller, CallFrame& callee, TransientObject* const* arguments,
                         std::uint32_t count);
};
