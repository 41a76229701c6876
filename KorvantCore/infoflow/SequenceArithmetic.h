// The method language's operators on time sequences: a sum, difference, product, quotient,
// negation, and, or and not with a sequence on either side gives a new sequence, a copy of the
// sequence operand (the left one when both are) combined element by element with the other
// operand, a number, a boolean or a sequence. Sequence operands are sequence values and objects
// whose list is a sequence.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/infoflow/TimeSequence.h"

#include <cstdint>

class TransientObject;

class KORVANT_CORE_API SequenceArithmetic {
public:
    static constexpr std::uint32_t incompatibleMessage = 8048;
    static constexpr std::uint32_t typeMismatchMessage = 9169;

    // Whether the value takes part as a sequence: a sequence value or an object.
    static bool isSequenceOperand(const TransientObject& value);
    // The result, an owned sequence value, or the message number that refuses the pair.
    static std::uint32_t combine(const TransientObject& left, const TransientObject& right,
                                 TimeSequence::Operation operation, TransientObject& result);
    // The operand's sequence with every value negated (not); the message number when the
    // operand holds no sequence.
    static std::uint32_t negate(const TransientObject& operand, TransientObject& result);
};
