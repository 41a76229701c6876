// Arithmetic on array values: element-wise sums and differences, scaling by a number, the
// matrix product and negation. Every result is a new array that the result value owns.
#pragma once

#include "KorvantCore/script/ValueArithmetic.h"

class TransientObject;

class ArrayArithmetic {
public:
    using Outcome = ValueArithmetic::Outcome;

    // sign 1 adds the right array's elements, -1 subtracts them.
    static Outcome sum(const TransientObject& left, const TransientObject& right, int sign,
                       TransientObject& result);
    static Outcome scale(const TransientObject& array, double factor, TransientObject& result);
    static Outcome matrixProduct(const TransientObject& left, const TransientObject& right,
                                 TransientObject& result);
    static Outcome negate(const TransientObject& array, TransientObject& result);
    // Compound assignment into the array in place: add and subtract take an array of the same
    // shape, multiply a number. The target keeps its element kind.
    static Outcome combineInto(ValueArithmetic::Operation operation, TransientObject& target,
                               const TransientObject& operand);
};
