// Integer elements are 32-bit integers and wrap as integer values do; elements of the number
// and unit kinds are doubles. Element (x, y) lies at x + y * (first size).
#include "KorvantCore/script/ArrayArithmetic.h"

#include "KorvantCore/script/TransientObject.h"

#include <cstdint>
#include <limits>

namespace {
namespace arrayRules {

using T = TransientObject;
using Outcome = ArrayArithmetic::Outcome;

constexpr std::uint32_t incompatible = 8048;
constexpr std::uint32_t unitsCombined = 8768;
constexpr std::uint32_t matrixSizes = 8218;
constexpr std::uint32_t sizeMismatch = 9446;
constexpr std::uint32_t typeMismatch = 9447;
constexpr std::uint32_t notNumeric = 9736;

bool isMeasure(std::uint8_t kind) {
    return kind >= T::kindReal && kind <= T::kindMagnitude;
}

// Scaling and products take elements of the number and unit kinds only.
std::uint32_t refusalOf(std::uint8_t elementKind) {
    if (isMeasure(elementKind))
        return 0;
    return elementKind == T::kindInteger ? typeMismatch : notNumeric;
}

const std::int32_t* integers(const T& array) {
    return static_cast<const std::int32_t*>(array.elementBlock());
}

const double* doubles(const T& array) {
    return static_cast<const double*>(array.elementBlock());
}

std::int32_t* integers(T& array) {
    return static_cast<std::int32_t*>(array.elementBlock());
}

double* doubles(T& array) {
    return static_cast<double*>(array.elementBlock());
}

std::int32_t wrapped(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// The elements of the operand added to or subtracted from the target's own.
Outcome addInPlace(T& target, const T& operand, int sign) {
    if (operand.getKind() != T::kindArray)
        return {incompatible, 0};
    if (target.firstSize() != operand.firstSize() || target.secondSize() != operand.secondSize())
        return {sizeMismatch, 0};
    std::uint8_t a = target.elementKind();
    std::uint8_t b = operand.elementKind();
    std::int32_t count = target.elementCount();
    if (a == T::kindInteger && b == T::kindInteger) {
        for (std::int32_t i = 0; i < count; ++i)
            integers(target)[i] = wrapped(static_cast<std::int64_t>(integers(target)[i]) +
                                          static_cast<std::int64_t>(sign) * integers(operand)[i]);
        return {};
    }
    if (a == T::kindInteger || b == T::kindInteger)
        return {incompatible, 0};
    if (!isMeasure(a) || !isMeasure(b))
        return {notNumeric, 0};
    for (std::int32_t i = 0; i < count; ++i)
        doubles(target)[i] += sign * doubles(operand)[i];
    bool mixed = a != b && a != T::kindReal && b != T::kindReal;
    return {0, mixed ? unitsCombined : 0};
}

Outcome scaleInPlace(T& target, const T& operand) {
    if (operand.getKind() > T::kindMagnitude)
        return {incompatible, 0};
    if (std::uint32_t refusal = refusalOf(target.elementKind()))
        return {refusal, 0};
    double factor = operand.numericValue();
    std::int32_t count = target.elementCount();
    for (std::int32_t i = 0; i < count; ++i)
        doubles(target)[i] *= factor;
    return {};
}

} // namespace arrayRules
} // namespace

ArrayArithmetic::Outcome ArrayArithmetic::sum(const TransientObject& left,
                                              const TransientObject& right, int sign,
                                              TransientObject& result) {
    if (left.firstSize() != right.firstSize() || left.secondSize() != right.secondSize())
        return {arrayRules::sizeMismatch, 0};
    if (left.firstSize() <= 0) {
        result.setArray(TransientObject::kindInteger, 0, 0, false);
        return {};
    }
    std::uint8_t a = left.elementKind();
    std::uint8_t b = right.elementKind();
    std::int32_t count = left.elementCount();
    if (a == TransientObject::kindInteger && b == TransientObject::kindInteger) {
        result.setArray(TransientObject::kindInteger, left.firstSize(), left.secondSize(), false);
        for (std::int32_t i = 0; i < count; ++i)
            arrayRules::integers(result)[i] = arrayRules::wrapped(
                static_cast<std::int64_t>(arrayRules::integers(left)[i]) +
                static_cast<std::int64_t>(sign) * arrayRules::integers(right)[i]);
        return {};
    }
    if (a == TransientObject::kindInteger || b == TransientObject::kindInteger)
        return {arrayRules::typeMismatch, 0};
    if (!arrayRules::isMeasure(a) || !arrayRules::isMeasure(b))
        return {arrayRules::notNumeric, 0};
    std::uint8_t kind = a == b ? a : std::uint8_t{TransientObject::kindReal};
    result.setArray(kind, left.firstSize(), left.secondSize(), false);
    for (std::int32_t i = 0; i < count; ++i)
        arrayRules::doubles(result)[i] =
            arrayRules::doubles(left)[i] + sign * arrayRules::doubles(right)[i];
    bool mixed = a != b && a != TransientObject::kindReal && b != TransientObject::kindReal;
    return {0, mixed ? arrayRules::unitsCombined : 0};
}

ArrayArithmetic::Outcome ArrayArithmetic::scale(const TransientObject& array, double factor,
                                                TransientObject& result) {
    if (std::uint32_t refusal = arrayRules::refusalOf(array.elementKind()))
        return {refusal, 0};
    result.setArray(array.elementKind(), array.firstSize(), array.secondSize(), false);
    std::int32_t count = array.elementCount();
    for (std::int32_t i = 0; i < count; ++i)
        arrayRules::doubles(result)[i] = arrayRules::doubles(array)[i] * factor;
    return {};
}

ArrayArithmetic::Outcome ArrayArithmetic::matrixProduct(const TransientObject& left,
                                                        const TransientObject& right,
                                                        TransientObject& result) {
    if (std::uint32_t refusal = arrayRules::refusalOf(left.elementKind()))
        return {refusal, 0};
    if (std::uint32_t refusal = arrayRules::refusalOf(right.elementKind()))
        return {refusal, 0};
    std::int32_t rows = left.firstSize();
    std::int32_t inner = right.firstSize();
    std::int32_t leftColumns = left.secondSize() > 0 ? left.secondSize() : 1;
    if (rows <= 0 || inner <= 0 || leftColumns != inner)
        return {arrayRules::matrixSizes, 0};
    std::int32_t columns = right.secondSize() > 0 ? right.secondSize() : 1;
    // An array counts its elements in 32 bits: a product beyond that has no size to take.
    if (std::int64_t{rows} * columns > std::numeric_limits<std::int32_t>::max())
        return {arrayRules::sizeMismatch, 0};
    result.setArray(right.elementKind(), rows, right.secondSize(), false);
    for (std::int32_t j = 0; j < columns; ++j)
        for (std::int32_t i = 0; i < rows; ++i) {
            double total = 0;
            for (std::int32_t k = 0; k < inner; ++k)
                total += arrayRules::doubles(left)[i + k * rows] *
                         arrayRules::doubles(right)[k + j * inner];
            arrayRules::doubles(result)[i + j * rows] = total;
        }
    return {};
}

ArrayArithmetic::Outcome ArrayArithmetic::negate(const TransientObject& array,
                                                 TransientObject& result) {
    std::uint8_t kind = array.elementKind();
    if (kind != TransientObject::kindInteger && !arrayRules::isMeasure(kind))
        return {arrayRules::notNumeric, 0};
    result.setArray(kind, array.firstSize(), array.secondSize(), false);
    std::int32_t count = array.elementCount();
    for (std::int32_t i = 0; i < count; ++i) {
        if (kind == TransientObject::kindInteger)
            arrayRules::integers(result)[i] =
                arrayRules::wrapped(-static_cast<std::int64_t>(arrayRules::integers(array)[i]));
        else
            arrayRules::doubles(result)[i] = -arrayRules::doubles(array)[i];
    }
    return {};
}

ArrayArithmetic::Outcome ArrayArithmetic::combineInto(ValueArithmetic::Operation operation,
                                                      TransientObject& target,
                                                      const TransientObject& operand) {
    switch (operation) {
    case ValueArithmetic::add:
        return arrayRules::addInPlace(target, operand, 1);
    case ValueArithmetic::subtract:
        return arrayRules::addInPlace(target, operand, -1);
    default:
        return arrayRules::scaleInPlace(target, operand);
    }
}
