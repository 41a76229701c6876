// Integers and reals without unit, inline for the interpreter's hot handlers: the results of
// ValueArithmetic and ValueAssignment for these kinds, without their dispatch by kind. Integers
// wrap at 32 bits (computed on unsigned values, never a signed overflow); an integer product
// that leaves 32 bits becomes a real. Every other kind is left to those classes.
#pragma once

#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/ValueArithmetic.h"

#include <cstdint>

class PlainNumbers {
public:
    using T = TransientObject;

    static std::int32_t wrappedSum(std::int32_t a, std::int32_t b) noexcept {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) +
                                         static_cast<std::uint32_t>(b));
    }
    static std::int32_t wrappedDifference(std::int32_t a, std::int32_t b) noexcept {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) -
                                         static_cast<std::uint32_t>(b));
    }
    // The wrapped difference when `subtract`, else the wrapped sum.
    template <bool subtract> static std::int32_t wrapped(std::int32_t a, std::int32_t b) noexcept {
        return subtract ? wrappedDifference(a, b) : wrappedSum(a, b);
    }

    // The product of two integers into the result: an integer where 32 bits hold it, else
    // the real.
    static void setProduct(std::int32_t a, std::int32_t b, T& result) noexcept {
        const std::int64_t product = static_cast<std::int64_t>(a) * b;
        if (product == static_cast<std::int32_t>(product))
            result.setInteger(static_cast<std::int32_t>(product));
        else
            result.setNumber(T::kindReal, static_cast<double>(product));
    }

    // Both operands integers or reals without unit.
    static bool arePlain(const T& a, const T& b) noexcept {
        return T::isPlainNumberKind(a.getKind()) && T::isPlainNumberKind(b.getKind());
    }

    // Sum, difference or product of two plain numbers into the result, which may be one of the
    // operands. False, with nothing written, for another operation or another kind.
    static bool apply(ValueArithmetic::Operation operation, const T& a, const T& b,
                      T& result) noexcept {
        if (!arePlain(a, b) || operation > ValueArithmetic::multiply)
            return false;
        if (a.getKind() == T::kindInteger && b.getKind() == T::kindInteger) {
            std::int32_t x = a.getInteger();
            std::int32_t y = b.getInteger();
            if (operation == ValueArithmetic::add) {
                result.setInteger(wrappedSum(x, y));
            } else if (operation == ValueArithmetic::subtract) {
                result.setInteger(wrappedDifference(x, y));
            } else {
                setProduct(x, y, result);
            }
            return true;
        }
        double x = a.numericValue();
        double y = b.numericValue();
        result.setNumber(T::kindReal, operation == ValueArithmetic::add        ? x + y
                                      : operation == ValueArithmetic::subtract ? x - y
                                                                               : x * y);
        return true;
    }

    // The sum of a plain number and an integer.
    static void addInteger(const T& a, std::int32_t b, T& result) noexcept {
        if (a.getKind() == T::kindInteger)
            result.setInteger(wrappedSum(a.getInteger(), b));
        else
            result.setNumber(T::kindReal, a.numericValue() + b);
    }

    // A plain number stored into an integer or real variable, when nothing is converted but
    // integer to real. False, with nothing written, otherwise.
    static bool store(T& target, const T& value) noexcept {
        if (target.getKind() == T::kindInteger && value.getKind() == T::kindInteger) {
            target.setInteger(value.getInteger());
            return true;
        }
        if (target.getKind() == T::kindReal && T::isPlainNumberKind(value.getKind())) {
            target.setNumber(T::kindReal, value.numericValue());
            return true;
        }
        return false;
    }

    // A plain number bound to an integer or real parameter as the general binding converts it:
    // as stored, or a real that fits an integer cut to it. False, with nothing written,
    // otherwise (the general binding then decides and reports). The parameter's record is a
    // fresh copy of its first value, which owns nothing: nothing is released.
    static bool bind(T& parameter, const T& argument) noexcept {
        if (parameter.ownsValue())
            __builtin_unreachable();
        if (store(parameter, argument))
            return true;
        if (parameter.getKind() != T::kindInteger || argument.getKind() != T::kindReal ||
            !T::fitsInteger(argument.getNumber()))
            return false;
        parameter.setInteger(static_cast<std::int32_t>(argument.getNumber()));
        return true;
    }

    // bind of an integer into an integer parameter, the common case, inline where a call binds
    // it; false, with nothing written, for other kinds.
    static bool bindInteger(T& parameter, const T& argument) noexcept {
        if (parameter.ownsValue())
            __builtin_unreachable();
        if (parameter.getKind() != T::kindInteger || argument.getKind() != T::kindInteger)
            return false;
        parameter.setInteger(argument.getInteger());
        return true;
    }

    // The sum of a plain number and an integer bound as bind binds it. Integers wrap as the
    // sum does in code.
    static bool bindSum(T& parameter, const T& a, std::int32_t b) noexcept {
        return bindIntegerSum(parameter, a, b) || bindRealSum(parameter, a, b);
    }
    // bindSum of an integer into an integer parameter; false, with nothing written, for other
    // kinds.
    static bool bindIntegerSum(T& parameter, const T& a, std::int32_t b) noexcept {
        if (parameter.ownsValue())
            __builtin_unreachable();
        if (parameter.getKind() != T::kindInteger || a.getKind() != T::kindInteger)
            return false;
        parameter.setInteger(wrappedSum(a.getInteger(), b));
        return true;
    }

private:
    // The other kinds of bindSum, out of line: the sum's own record stays off the call's path.
    [[gnu::cold]] [[gnu::noinline]] static bool bindRealSum(T& parameter, const T& a,
                                                            std::int32_t b) noexcept {
        T sum;
        addInteger(a, b, sum);
        return bind(parameter, sum);
    }
};
