// The method language's arithmetic on values: for each pair of operand kinds the kind and value
// of the result, the unit signature of products and quotients, dates counted in days, text
// concatenation and the array operations. The interpreter's instructions and the compiler's
// folding of constants both compute through these operations, so a constant expression and the
// same expression on variables give one result or one message.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class TransientObject;

class KORVANT_CORE_API ValueArithmetic {
public:
    enum Operation : std::uint8_t {
        add,
        subtract,
        multiply,
        divide,
        integerDivide,
        modulo,
    };

    // What an operation produced. With `error` 0 the result holds the value; otherwise the
    // error's message number, and the result is unspecified. `warning`: the units of the
    // operands differ (8768 combined, 8769 assigned); the result is produced anyway.
    struct Outcome {
        std::uint32_t error = 0;
        std::uint32_t warning = 0;
    };

    // The result must be another record than the operands; its old value is released.
    static Outcome apply(Operation operation, const TransientObject& left,
                         const TransientObject& right, TransientObject& result);
    static Outcome negate(const TransientObject& operand, TransientObject& result);
    // The forms with an integer constant: a date and time may be scaled too.
    static Outcome multiplyByConstant(const TransientObject& left, std::int32_t factor,
                                      TransientObject& result);
    static Outcome divideByConstant(const TransientObject& left, std::int32_t divisor,
                                    TransientObject& result);

    // Compound assignment into a variable's own value: `operation` is add, subtract or
    // multiply. The target keeps its kind; the operand is converted or refused.
    static Outcome combineInto(Operation operation, TransientObject& target,
                               const TransientObject& operand);
};
