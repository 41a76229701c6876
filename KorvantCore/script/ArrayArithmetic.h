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
};
