// Storing a value into a variable of the method language: the target keeps its kind and the
// value is converted to it or refused. Variables of kind void or any instead take a copy of the
// value that outlives it. The interpreter's assignment instructions and the stores into local
// variables decide through these operations.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/ValueArithmetic.h"

#include <cstdint>

class NwObj;
class TransientObject;

class KORVANT_CORE_API ValueAssignment {
public:
    using Outcome = ValueArithmetic::Outcome;

    enum class Form : std::uint8_t {
        assignment, // into a variable's own record; a target kind without a rule refuses with 8049
        local,      // into a local slot: path values are also accepted by path targets; 8048
    };

    // A path value is resolved relative to `location`. Refusals: 8048 (the value does not fit
    // the target) and 8049 (the target takes no value); `warning` 8769 when the units differ.
    // A refused target is unchanged, except a void or any target, which becomes void.
    static Outcome store(TransientObject& target, const TransientObject& value, Form form,
                         NwObj* location);
    // The target takes the value's kind with a copy that outlives the value: objects and paths
    // become links, texts and arrays are copied. Kinds that cannot be kept make it void (8048).
    static Outcome storeCopy(TransientObject& target, const TransientObject& value,
                             NwObj* location);
    // One local into another, by the target's kind; other target kinds are left unchanged.
    static Outcome copyLocal(TransientObject& target, const TransientObject& source,
                             NwObj* location);
    // Element `position` of the array takes the value, converted to the array's element kind:
    // numbers within their kind's range, texts copied, paths linked, any-elements a kept copy.
    // 8048 refuses; the element is then unchanged.
    static Outcome storeElement(TransientObject& array, std::int32_t position,
                                const TransientObject& value, NwObj* location);
    // Compound assignment into element `position`: add, subtract or multiply, as a variable of
    // the element's kind would take it. 9736 refuses the element's kind, 8048 the operand.
    static Outcome combineElement(ValueArithmetic::Operation operation, TransientObject& array,
                                  std::int32_t position, const TransientObject& operand);
    // A constant of the code into a local whose kind the compiler matched to it.
    static void storeConstant(TransientObject& target, const TransientObject& constant);
};
