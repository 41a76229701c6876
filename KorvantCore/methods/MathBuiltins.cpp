/*
 * Implements the numeric script functions as handlers that read their arguments from a
 * BuiltinArguments view and leave a value or an error in result. The constant tables near the end
 * tie each handler to its script name, argument kinds and result kind, one table per argument
 * count, and the spans of MathBuiltins publish them. Small templates take the operation as a
 * parameter, so that similar functions share one handler body. The handlers keep no state between
 * calls.
 */
#include "KorvantCore/methods/MathBuiltins.h"

#include "KorvantCore/methods/BuiltinArgument.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/SpecialFunctions.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {
namespace math {

using T = TransientObject;
using A = BuiltinArgument;

constexpr std::uint32_t roundDigitsNegative = 8059;
constexpr std::uint32_t incompleteBetaA = 8061;
constexpr std::uint32_t incompleteBetaB = 8062;
constexpr std::uint32_t incompleteBetaX = 8063;
constexpr std::uint32_t betaA = 8064;
constexpr std::uint32_t betaB = 8065;
constexpr std::uint32_t gammaOutside = 8073;
constexpr std::uint32_t logarithmNotPositive = 8081;
constexpr std::uint32_t squareRootNegative = 8090;
constexpr std::uint32_t floatingOverflow = 8347;

double x0(BuiltinArguments a) {
    return A::number(a[0]);
}

// Makes a handler of a plain function of a double. The value goes to setNumber as it comes,
// without a domain check: asin(2) hands over a NaN.
template <double (*f)(double)> void unary(T& result, BuiltinArguments a) {
    result.setNumber(T::kindReal, f(x0(a)));
}

// The range of a double ends near exp(709.78), so exp(710) is infinite and becomes an error. Its
// text names the function and the argument in front of the general overflow message.
void callExp(T& result, BuiltinArguments a) {
    double x = x0(a);
    double y = std::exp(x);
    // Underflow to 0 is finite and passes; infinity and NaN both take the error path.
    if (std::isfinite(y)) {
        result.setNumber(T::kindReal, y);
        return;
    }
    // "%.15g" needs at most 22 characters and the terminating zero: sign, 15 digits, point and an
    // exponent such as e+308.
    char argument[40];
    std::snprintf(argument, sizeof argument, "%.15g", x);
    std::string text = std::string(Interpreter::currentFunctionName()) + "(" + argument +
                       "): " + ResMessage::loadUtf8(floatingOverflow).formatUtf8();
    result.setError(floatingOverflow, text.c_str());
}

template <double (*f)(double)> void logarithm(T& result, BuiltinArguments a) {
    // Written as a negated comparison so that NaN is refused along with 0 and negative numbers.
    if (!(x0(a) > 0)) {
        result.setErrorId(logarithmNotPositive);
        return;
    }
    result.setNumber(T::kindReal, f(x0(a)));
}

void callSqrt(T& result, BuiltinArguments a) {
    // NaN is not less than 0 and so passes this test; std::sqrt then gives NaN again.
    if (x0(a) < 0) {
        result.setErrorId(squareRootNegative);
        return;
    }
    result.setNumber(T::kindReal, std::sqrt(x0(a)));
}

// An integer stays an integer (its minimum wraps to itself), any other kind keeps its kind.
void callAbs(T& result, BuiltinArguments a) {
    if (a[0].getKind() == T::kindInteger) {
        // Negating as unsigned avoids signed overflow: 0u - 0x80000000 is 0x80000000 again, where
        // -(-2147483648) would be undefined.
        auto n = static_cast<std::uint32_t>(a[0].getInteger());
        result.setInteger(static_cast<std::int32_t>(a[0].getInteger() < 0 ? 0u - n : n));
        return;
    }
    result.setNumber(static_cast<T::Kind>(a[0].getKind()), std::fabs(a[0].getNumber()));
}

// Two integers give an integer; otherwise a double of the arguments' kind when they share it.
template <bool smallest> void extreme(T& result, BuiltinArguments a) {
    const T& x = a[0];
    const T& y = a[1];
    if (x.getKind() == T::kindInteger && y.getKind() == T::kindInteger) {
        std::int32_t p = x.getInteger();
        std::int32_t q = y.getInteger();
        result.setInteger(smallest ? (q < p ? q : p) : (q > p ? q : p));
        return;
    }
    double p = A::number(x);
    double q = A::number(y);
    // Mixed kinds fall back to real, an integer beside a real included.
    T::Kind kind = x.getKind() == y.getKind() ? static_cast<T::Kind>(x.getKind()) : T::kindReal;
    // q wins only when it is strictly beyond p, and comparisons with NaN are false, so a NaN on
    // either side gives p: min(1, NaN) is 1, min(NaN, 1) is NaN.
    result.setNumber(kind, smallest ? (q < p ? q : p) : (q > p ? q : p));
}

void callPow(T& result, BuiltinArguments a) {
    result.setNumber(T::kindReal, std::pow(A::number(a[0]), A::number(a[1])));
}

void callAtan2(T& result, BuiltinArguments a) {
    // The first argument is y, as in std::atan2: atan2(1, 0) is pi / 2.
    result.setNumber(T::kindReal, std::atan2(A::number(a[0]), A::number(a[1])));
}

// 10^n, exact up to 14 and by repeated multiplication above.
double powerOfTen(std::int32_t n) {
    static constexpr double exact[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    // n must not be negative, as it indexes the table; callRound refuses negative digits before it
    // calls.
    if (n <= 14)
        return exact[n];
    double c = exact[14];
    // Stopping at infinity bounds the loop: 10^309 is beyond a double, so even n = 2000000000 ends
    // after about 300 steps.
    for (std::int32_t i = 14; i < n && std::isfinite(c); ++i)
        c *= 10;
    return c;
}

// Scales by 10^n, rounds half away from zero and scales back: round(1.26, 1) takes 12.6 to
// floor(13.1) = 13 and gives 1.3. With one argument there is no scaling: round(-2.5) is ceil(-3.0)
// = -3.
void callRound(T& result, BuiltinArguments a) {
    if (!A::isNumber(a[0])) {
        result.setArgTypeError(Interpreter::currentFunctionName(), 1, "real");
        return;
    }
    double x = A::number(a[0]);
    if (a.count < 2) {
        result.setNumber(T::kindReal, x >= 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5));
        return;
    }
    if (!A::isNumber(a[1])) {
        result.setArgTypeError(Interpreter::currentFunctionName(), 2, "integer");
        return;
    }
    std::int32_t n = A::integer(a[1]);
    if (n < 0) {
        result.setErrorId(roundDigitsNegative);
        return;
    }
    double c = powerOfTen(n);
    double y = x * c;
    // More decimals than a double holds leave nothing to round; the quotient would be NaN.
    if (!std::isfinite(y)) {
        // This also serves x = 0 with 400 decimals, where 0 times infinity is NaN: the result is
        // 0.
        result.setNumber(T::kindReal, x);
        return;
    }
    result.setNumber(T::kindReal, (y >= 0 ? std::floor(y + 0.5) : std::ceil(y - 0.5)) / c);
}

// Goes through the logarithm, so whole-number results are exact only up to the rounding of exp:
// gamma(5) is exp(ln 24).
void callGamma(T& result, BuiltinArguments a) {
    double x = x0(a);
    if (!(x > 0 && x < 172)) {
        result.setErrorId(gammaOutside);
        return;
    }
    result.setNumber(T::kindReal, std::exp(SpecialFunctions::logGamma(x)));
}

// gamma(p) * gamma(q) / gamma(p + q), summed as logarithms because the single factors overflow
// long before the quotient does: gamma(200) is beyond a double, beta(200, 200) is not.
void callBeta(T& result, BuiltinArguments a) {
    double p = A::number(a[0]);
    double q = A::number(a[1]);
    // Checked in argument order, so that with two bad arguments the first is reported; the negated
    // form refuses NaN too.
    if (!(p > 0)) {
        result.setErrorId(betaA);
        return;
    }
    if (!(q > 0)) {
        result.setErrorId(betaB);
        return;
    }
    using S = SpecialFunctions;
    result.setNumber(T::kindReal, std::exp(S::logGamma(p) + S::logGamma(q) - S::logGamma(p + q)));
}

void callBetai(T& result, BuiltinArguments a) {
    double p = A::number(a[0]);
    double q = A::number(a[1]);
    double x = A::number(a[2]);
    if (!(p > 0)) {
        result.setErrorId(incompleteBetaA);
        return;
    }
    if (!(q > 0)) {
        result.setErrorId(incompleteBetaB);
        return;
    }
    // Both ends of the interval are allowed; NaN fails the comparison and is refused.
    if (!(x >= 0 && x <= 1)) {
        result.setErrorId(incompleteBetaX);
        return;
    }
    result.setNumber(T::kindReal, SpecialFunctions::incompleteBeta(p, q, x));
}

// Bits count modulo 32.
std::uint32_t bitOf(const T& n) {
    // Bit 33 is bit 1 and bit -1 is bit 31. The mask also keeps the shift below the width of the
    // type, beyond which C++ leaves it undefined.
    return 1u << (static_cast<std::uint32_t>(A::integer(n)) & 31u);
}

void callBitTest(T& result, BuiltinArguments a) {
    // Bit 0 is the lowest: bitTest(5, 2) checks 5 & 4 and is true.
    result.setBoolean((static_cast<std::uint32_t>(A::integer(a[0])) & bitOf(a[1])) != 0);
}

void callBitSet(T& result, BuiltinArguments a) {
    result.setInteger(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(A::integer(a[0])) | bitOf(a[1])));
}

// The operation works on the bit patterns as unsigned, and the conversion back keeps the pattern:
// bitAND(-1, 255) is 255.
template <std::uint32_t (*f)(std::uint32_t, std::uint32_t)>
void bitwise(T& result, BuiltinArguments a) {
    result.setInteger(static_cast<std::int32_t>(f(static_cast<std::uint32_t>(A::integer(a[0])),
                                                  static_cast<std::uint32_t>(A::integer(a[1])))));
}

std::uint32_t bitAnd(std::uint32_t p, std::uint32_t q) {
    return p & q;
}
std::uint32_t bitOr(std::uint32_t p, std::uint32_t q) {
    return p | q;
}
std::uint32_t bitXor(std::uint32_t p, std::uint32_t q) {
    return p ^ q;
}

// Left by n, or arithmetically right by -n, each modulo 32.
void callBitShift(T& result, BuiltinArguments a) {
    std::int32_t value = A::integer(a[0]);
    std::int32_t n = A::integer(a[1]);
    if (n >= 0) {
        // Bits pushed out at the top are lost, and a bit that lands on top makes the result
        // negative: 1 shifted by 31 is -2147483648.
        auto shifted = static_cast<std::uint32_t>(value) << (static_cast<std::uint32_t>(n) & 31u);
        result.setInteger(static_cast<std::int32_t>(shifted));
    } else {
        // Negated as unsigned, so that n = -2147483648 has a defined count, 0. The sign bit is
        // copied in from the left: -8 by -1 gives -4.
        result.setInteger(value >> ((0u - static_cast<std::uint32_t>(n)) & 31u));
    }
}

// The lowest byte of each component counts, so 256 becomes 0 and -1 becomes 255. Red is the low
// byte: (1, 2, 3) gives 1 + 512 + 196608 = 197121.
void callMakeRGBValue(T& result, BuiltinArguments a) {
    auto component = [&](std::int32_t i) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(A::integer(a[i])) & 0xFFu);
    };
    result.setInteger(component(0) + 256 * component(1) + 65536 * component(2));
}

// The standard functions are overloaded; these wrappers give unary and logarithm one function of
// exactly the type their template parameter asks for.
double sine(double x) {
    return std::sin(x);
}
double cosine(double x) {
    return std::cos(x);
}
double tangent(double x) {
    return std::tan(x);
}
double arcSine(double x) {
    return std::asin(x);
}
double arcCosine(double x) {
    return std::acos(x);
}
double arcTangent(double x) {
    return std::atan(x);
}
double naturalLog(double x) {
    return std::log(x);
}
double decimalLog(double x) {
    return std::log10(x);
}
double floorOf(double x) {
    return std::floor(x);
}
double ceilOf(double x) {
    return std::ceil(x);
}

using namespace BuiltinRows;

constexpr std::uint8_t roundKinds[] = {kReal, kInteger, endOfKinds};

// clang-format off
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(unary<sine>, "sin", both, kReal, {kReal}, foldConstant).describe("Sine of radians."),
    builtin(unary<cosine>, "cos", both, kReal, {kReal}, foldConstant).describe("Cosine of radians."),
    builtin(unary<tangent>, "tan", both, kReal, {kReal}, foldConstant).describe("Tangent of radians."),
    builtin(unary<arcSine>, "asin", both, kReal, {kReal}, foldConstant).describe("Arc sine in radians."),
    builtin(unary<arcCosine>, "acos", both, kReal, {kReal}, foldConstant).describe("Arc cosine in radians."),
    builtin(unary<arcTangent>, "atan", both, kReal, {kReal}, foldConstant).describe("Arc tangent in radians."),
    builtin(callExp, "exp", both, kReal, {kReal}, foldConstant).describe("e to the power of the number."),
    builtin(callGamma, "gamma", both, kReal, {kReal}, foldConstant).describe("The gamma function for 0 < x < 172."),
    builtin(logarithm<naturalLog>, "log", both, kReal, {kReal}, foldConstant).describe("Natural logarithm."),
    builtin(logarithm<decimalLog>, "log10", both, kReal, {kReal}, foldConstant).describe("Decimal logarithm."),
    builtin(callSqrt, "sqrt", both, kReal, {kReal}, foldConstant).describe("Square root."),
    builtin(callAbs, "abs", both, kNumeric, {kReal}, foldConstant).describe("Absolute value, of the argument's kind."),
    builtin(unary<floorOf>, "floor", both, kReal, {kReal}, foldConstant).describe("The largest whole number not above the number."),
    builtin(unary<ceilOf>, "ceil", both, kReal, {kReal}, foldConstant).describe("The smallest whole number not below the number."),
};
constinit const BuiltinRow<2> twoArgumentRows[] = {
    builtin(extreme<true>, "min", both, kNumeric, {kReal, kReal}, foldConstant).describe("The smaller of two numbers."),
    builtin(extreme<false>, "max", both, kNumeric, {kReal, kReal}, foldConstant).describe("The larger of two numbers."),
    builtin(callPow, "pow", both, kReal, {kReal, kReal}, foldConstant).describe("A base to the power of an exponent."),
    builtin(callBeta, "beta", both, kReal, {kReal, kReal}, foldConstant).describe("The beta function."),
    builtin(callBitTest, "bitTest", both, kBoolean, {kInteger, kInteger}, foldConstant).describe("Whether a bit of an integer is set."),
    builtin(callBitSet, "bitSet", both, kInteger, {kInteger, kInteger}, foldConstant).describe("An integer with one more bit set."),
    builtin(bitwise<bitAnd>, "bitAND", both, kInteger, {kInteger, kInteger}, foldConstant).describe("Bitwise and."),
    builtin(bitwise<bitOr>, "bitOR", both, kInteger, {kInteger, kInteger}, foldConstant).describe("Bitwise or."),
    builtin(bitwise<bitXor>, "bitXOR", both, kInteger, {kInteger, kInteger}, foldConstant).describe("Bitwise exclusive or."),
    builtin(callBitShift, "bitShift", both, kInteger, {kInteger, kInteger}, foldConstant).describe("An integer shifted left, or right for a negative count."),
    builtin(callAtan2, "atan2", both, kReal, {kReal, kReal}).describe("The angle of a point y, x in radians."),
};
constinit const BuiltinRow<3> threeArgumentRows[] = {
    builtin(callBetai, "betai", both, kReal, {kReal, kReal, kReal}, foldConstant).describe("The regularised incomplete beta function."),
    builtin(callMakeRGBValue, "makeRGBValue", both, kInteger, {kInteger, kInteger, kInteger}, foldConstant).describe("A colour from red, green and blue."),
};
// One or two arguments are accepted; callRound tells the two forms apart by a.count.
constinit const BuiltinVarRow variadicRows[] = {
    builtinVar(callRound, "round", both, kReal, 1, 2, roundKinds, foldConstant).describe("A number rounded half away from zero, to a number of decimals."),
};
// clang-format on

} // namespace math
} // namespace

// The spans view the tables above. constinit sets them at compile time, so code that runs during
// static initialisation elsewhere can already read them.
constinit const std::span<const BuiltinRow<1>> MathBuiltins::rows1{math::oneArgumentRows};
constinit const std::span<const BuiltinRow<2>> MathBuiltins::rows2{math::twoArgumentRows};
constinit const std::span<const BuiltinRow<3>> MathBuiltins::rows3{math::threeArgumentRows};
constinit const std::span<const BuiltinVarRow> MathBuiltins::rowsVar{math::variadicRows};
