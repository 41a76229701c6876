// Each operation decides by the kinds of its operands. Integers wrap at 32 bits as the language
// defines (computed on unsigned values, never as a signed overflow), the integer quotient of the
// smallest integer by -1 as well.
#include "KorvantCore/script/ValueArithmetic.h"

#include "KorvantBase/PhysDate.h"
#include "KorvantCore/infoflow/SequenceArithmetic.h"
#include "KorvantCore/script/ArrayArithmetic.h"
#include "KorvantCore/script/PlainNumbers.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {
namespace arithmeticRules {

using T = TransientObject;
using Outcome = ValueArithmetic::Outcome;

constexpr std::uint32_t divisionByZero = 8195;
constexpr std::uint32_t integerDivisionNeedsIntegers = 8525;
// The two unit messages are warnings and travel in the outcome's second member: the result has
// been stored and stands. Errors travel in the first member.
constexpr std::uint32_t unitsCombined = 8768;
constexpr std::uint32_t unitsAssigned = 8769;
constexpr std::uint32_t typeMismatch = 9169;
constexpr std::uint32_t notNumeric = 9736;
constexpr std::uint32_t integerOverflow = 9737;

constexpr double secondsPerDay = 86400.0;

Outcome failure(std::uint32_t message) {
    return {message, 0};
}

Outcome mixed() {
    return {0, unitsCombined};
}

// The value with the kind and unit signature of the model; an integer model gives a real.
void setLike(T& result, const T& model, double value) {
    // The kind of an integer model cannot hold a fraction: 7 / 2 takes the integer 7 as its model
    // and must still give the real 3.5.
    std::uint8_t kind = model.getKind();
    if (kind == T::kindMagnitude)
        result.setMagnitude(value, model.signature());
    else
        result.setNumber(
            static_cast<T::Kind>(kind == T::kindInteger ? std::uint8_t{T::kindReal} : kind), value);
}

// The exponents of a product (sign 1) or quotient (sign -1); none when one leaves the range a
// signature holds, where it would wrap into another unit.
std::optional<T::Signature> sumOf(T::Signature a, T::Signature b, int sign) {
    std::int8_t sums[4];
    const std::int8_t left[] = {a.length, a.time, a.weight, a.money};
    const std::int8_t right[] = {b.length, b.time, b.weight, b.money};
    for (int i = 0; i < 4; ++i) {
        // The sum is formed as an int so that the range test sees it before it is narrowed:
        // exponents 100 and 100 give 200, which is above 127, and the function returns none.
        int sum = left[i] + sign * right[i];
        if (sum < std::numeric_limits<std::int8_t>::min() ||
            sum > std::numeric_limits<std::int8_t>::max())
            return std::nullopt;
        sums[i] = static_cast<std::int8_t>(sum);
    }
    return T::Signature{sums[0], sums[1], sums[2], sums[3]};
}

// A product or quotient of dimensioned operands, reduced to a named kind where it fits one.
Outcome setCombined(T& r, double value, const T& a, const T& b, int sign) {
    // 10 m divided by 2 s comes in with the value 5 and sign -1; the exponents become length 1 - 0
    // and time 0 - 1. When an exponent is out of range, the result is left unwritten.
    std::optional<T::Signature> signature = sumOf(a.signature(), b.signature(), sign);
    if (!signature)
        return failure(CommonMessages::outOfRange);
    r.setReducedMagnitude(value, *signature);
    return {};
}

// A date moved by whole days; the daylight-saving setting corrects it to the day's midnight.
double shiftDate(double date, double days) {
    // Across a change of the clocks a calendar day has 23 or 25 hours, so whole multiples of 86400
    // seconds can land an hour beside midnight.
    double value = date + days * secondsPerDay;
    if (PhysDate::isDayLightSaving())
        PhysDate::makeDate_adjustDaylightSaving(value);
    return value;
}

// The text followed by the number's decimal digits; the text may be the result itself.
void appendDigits(T& result, const T& text, std::int32_t number) {
    // The longest number, -2147483648, takes 11 characters. to_chars writes no terminator, so the
    // last byte is held back for the 0.
    char buffer[16];
    *std::to_chars(buffer, buffer + sizeof buffer - 1, number).ptr = 0;
    T digits;
    digits.setStringShared(buffer);
    result.setConcatenation(text, digits);
}

// Sequence operands combine element by element into a new sequence; an object that holds no
// sequence is refused by what it is combined with.
Outcome sequenceCombination(const T& a, const T& b, TimeSequence::Operation operation, T& r) {
    // The number that combine returns is passed on as the error; 0 makes this the outcome of a
    // success.
    return failure(SequenceArithmetic::combine(a, b, operation, r));
}

// What no rule covers.
Outcome uncovered(const T& a, const T& b, TimeSequence::Operation operation, T& r) {
    // A sequence on the left is combined with whatever stands on the right, but one on the right
    // only with a number before it.
    if (SequenceArithmetic::isSequenceOperand(a) ||
        (T::isNumberKind(a.getKind()) && SequenceArithmetic::isSequenceOperand(b)))
        return sequenceCombination(a, b, operation, r);
    // This relies on the order of the kind numbers. A left operand above kindMagnitude is itself
    // reported as not numeric; otherwise the pair is reported as a mismatch.
    return failure(a.getKind() > T::kindMagnitude ? notNumeric : typeMismatch);
}

// Expects two operands of number kinds. The left one is examined first: a plain number takes on
// the unit of its partner, equal kinds keep theirs, and two different units still give a sum, but
// with a warning.
Outcome addNumbers(const T& a, const T& b, T& r) {
    std::uint8_t x = a.getKind();
    std::uint8_t y = b.getKind();
    double sum = a.numericValue() + b.numericValue();
    if (x == T::kindInteger && y == T::kindInteger) {
        // The double sum is passed over here, because integers have to wrap.
        r.setInteger(PlainNumbers::wrappedSum(a.getInteger(), b.getInteger()));
        return {};
    }
    if (T::isPlainNumberKind(x)) {
        // 2 + 3 m gives 5 m, with the right operand as the model. For 1.5 + 2 the left one is the
        // model, since an integer on the right has no unit or fraction to pass on.
        setLike(r, y == T::kindInteger ? a : b, sum);
        return {};
    }
    if (T::isPlainNumberKind(y) || x == y) {
        setLike(r, a, sum);
        // Two magnitudes share a kind even when their exponents differ, so the signatures are
        // compared too. On a difference the sum keeps the left signature and carries the warning.
        if (x == T::kindMagnitude && y == T::kindMagnitude && !T::signaturesMatch(a, b))
            return mixed();
        return {};
    }
    // A length plus a weight ends here: no unit would be right for the sum, so it becomes a plain
    // real.
    r.setNumber(T::kindReal, sum);
    return mixed();
}

// Tries the pairs from the most specific rule down and leaves the rest to uncovered. The number
// test comes first, so the branches below it can take it that at least one operand is not a
// number.
Outcome add(const T& a, const T& b, T& r) {
    std::uint8_t x = a.getKind();
    std::uint8_t y = b.getKind();
    if (T::isNumberKind(x) && T::isNumberKind(y))
        return addNumbers(a, b, r);
    // A plain number beside a date and time counts seconds, whereas beside a date it counts days.
    if (T::isPlainNumberKind(x) && y == T::kindDateTime) {
        r.setDateTime(a.numericValue() + b.getNumber());
        return {};
    }
    // The kind of the number decides the kind of the sum: 1.5 before a date adds 129600 seconds
    // and needs a date and time to hold the half day.
    if (T::isPlainNumberKind(x) && y == T::kindDate) {
        double value = a.numericValue() * secondsPerDay + b.getNumber();
        r.setNumber(x == T::kindInteger ? T::kindDate : T::kindDateTime, value);
        return {};
    }
    if (x == T::kindTime && T::isDateKind(y)) {
        r.setDateTime(a.getNumber() + b.getNumber());
        return {};
    }
    // An integer moves the date by whole days and leaves it a date. A real or a time can reach
    // into a day, so 0.25 adds 21600 seconds and gives a date and time.
    if (x == T::kindDate) {
        if (y == T::kindInteger)
            r.setDate(shiftDate(a.getNumber(), b.getInteger()));
        else if (y == T::kindReal)
            r.setDateTime(a.getNumber() + b.getNumber() * secondsPerDay);
        else if (y == T::kindTime)
            r.setDateTime(a.getNumber() + b.getNumber());
        else
            return uncovered(a, b, TimeSequence::opAdd, r);
        return {};
    }
    if (x == T::kindDateTime && (T::isPlainNumberKind(y) || y == T::kindTime)) {
        r.setDateTime(a.getNumber() + b.numericValue());
        return {};
    }
    // "Part" + 7 gives "Part7". Only an integer behind the text is taken; 7 + "Part" matches no
    // rule and goes to uncovered.
    if (x == T::kindString && y == T::kindInteger) {
        appendDigits(r, a, b.getInteger());
        return {};
    }
    if (x == T::kindString && y == T::kindString) {
        r.setConcatenation(a, b);
        return {};
    }
    if (x == T::kindArray && y == T::kindArray)
        return ArrayArithmetic::sum(a, b, 1, r);
    return uncovered(a, b, TimeSequence::opAdd, r);
}

Outcome subtract(const T& a, const T& b, T& r) {
    std::uint8_t x = a.getKind();
    std::uint8_t y = b.getKind();
    if (T::isNumberKind(x) && T::isNumberKind(y)) {
        if (x == T::kindInteger && y == T::kindInteger) {
            r.setInteger(PlainNumbers::wrappedDifference(a.getInteger(), b.getInteger()));
            return {};
        }
        // The difference of other numbers is the sum with the negated right operand, so the unit
        // rules and warnings of addNumbers hold for both operations.
        T negated;
        // An integer is negated as a real, because the negation of the smallest integer does not
        // fit 32 bits.
        negated.setNumber(T::kindReal, -b.numericValue());
        // The signature has to go along, or addNumbers could not tell whether the two magnitudes
        // match.
        if (y == T::kindMagnitude)
            negated.setMagnitude(-b.getNumber(), b.signature());
        else if (y != T::kindInteger)
            negated.setNumber(static_cast<T::Kind>(y), -b.getNumber());
        return addNumbers(a, negated, r);
    }
    // Two plain dates must be caught before the general date branch below, which would give a time
    // instead of a number of days.
    if (x == T::kindDate && y == T::kindDate) {
        // Rounding takes out the hour of a clock change: 30 calendar days that last 2588400
        // seconds divide to about 29.96 and still count as 30.
        double days = std::round((a.getNumber() - b.getNumber()) / secondsPerDay);
        if (!T::fitsInteger(days))
            return failure(integerOverflow);
        r.setInteger(static_cast<std::int32_t>(days));
        return {};
    }
    // At least one side has a time of day here, so the difference stays in seconds.
    if (T::isDateKind(x) && T::isDateKind(y)) {
        r.setTime(a.getNumber() - b.getNumber());
        return {};
    }
    if (x == T::kindDate) {
        // The conversion to double comes before the minus sign; negating the smallest integer as
        // an integer would overflow.
        if (y == T::kindInteger)
            r.setDate(shiftDate(a.getNumber(), -static_cast<double>(b.getInteger())));
        else if (y == T::kindReal)
            r.setDateTime(a.getNumber() - b.getNumber() * secondsPerDay);
        else if (y == T::kindTime)
            r.setDateTime(a.getNumber() - b.getNumber());
        else
            return uncovered(a, b, TimeSequence::opSubtract, r);
        return {};
    }
    if (x == T::kindDateTime && (T::isPlainNumberKind(y) || y == T::kindTime)) {
        r.setDateTime(a.getNumber() - b.numericValue());
        return {};
    }
    if (x == T::kindArray && y == T::kindArray)
        return ArrayArithmetic::sum(a, b, -1, r);
    return uncovered(a, b, TimeSequence::opSubtract, r);
}

Outcome multiply(const T& a, const T& b, T& r) {
    std::uint8_t x = a.getKind();
    std::uint8_t y = b.getKind();
    if (T::isNumberKind(x) && T::isNumberKind(y)) {
        if (x == T::kindInteger && y == T::kindInteger) {
            PlainNumbers::setProduct(a.getInteger(), b.getInteger(), r);
            return {};
        }
        double product = a.numericValue() * b.numericValue();
        // A plain factor leaves the unit of the other operand as it is: 2 * 3 m gives 6 m. Two
        // dimensioned factors go to setCombined instead, where 2 m * 3 m gets the length exponent
        // 2.
        if (T::isPlainNumberKind(x))
            setLike(r, y == T::kindInteger ? a : b, product);
        else if (T::isPlainNumberKind(y))
            setLike(r, a, product);
        else
            return setCombined(r, product, a, b, 1);
        return {};
    }
    // Two arrays make a matrix product, not a product element by element. With a number on either
    // side the array is scaled; the order does not matter there, so the array is passed first in
    // both cases.
    if (x == T::kindArray && y == T::kindArray)
        return ArrayArithmetic::matrixProduct(a, b, r);
    if (x == T::kindArray && T::isNumberKind(y))
        return ArrayArithmetic::scale(a, b.numericValue(), r);
    if (T::isNumberKind(x) && y == T::kindArray)
        return ArrayArithmetic::scale(b, a.numericValue(), r);
    return uncovered(a, b, TimeSequence::opMultiply, r);
}

Outcome divide(const T& a, const T& b, T& r) {
    std::uint8_t x = a.getKind();
    std::uint8_t y = b.getKind();
    // The divisor is checked before the left operand, since its numeric value is needed for the
    // zero test and for scaling an array.
    if (!T::isNumberKind(y))
        return uncovered(a, b, TimeSequence::opDivide, r);
    double divisor = b.numericValue();
    // The test stands ahead of the rules for the left operand: a text divided by 0 reports the
    // division by zero, not its kind.
    if (divisor == 0)
        return failure(divisionByZero);
    if (x == T::kindArray)
        return ArrayArithmetic::scale(a, 1.0 / divisor, r);
    if (!T::isNumberKind(x))
        return uncovered(a, b, TimeSequence::opDivide, r);
    double quotient = a.numericValue() / divisor;
    // 10 m / 4 keeps the left unit and gives 2.5 m. A divisor with a unit changes the exponents,
    // even below a plain number. Two integers give a real, so 6 / 3 is the real 2.
    if (T::isPlainNumberKind(y))
        setLike(r, a, quotient);
    else
        return setCombined(r, quotient, a, b, -1);
    return {};
}

Outcome integerDivide(const T& a, const T& b, T& r) {
    if (a.getKind() != T::kindInteger || b.getKind() != T::kindInteger)
        return failure(integerDivisionNeedsIntegers);
    // Unlike divide, this cuts the fraction off toward zero: 7 by 2 gives 3, and -7 by 2 gives -3.
    std::int32_t divisor = b.getInteger();
    if (divisor == 0)
        return failure(divisionByZero);
    // A quotient by -1 is the wrapped negation: the smallest integer would trap.
    r.setInteger(divisor == -1 ? PlainNumbers::wrappedDifference(0, a.getInteger())
                               : a.getInteger() / divisor);
    return {};
}

Outcome modulo(const T& a, const T& b, T& r) {
    std::uint8_t x = a.getKind();
    std::uint8_t y = b.getKind();
    if (!T::isNumberKind(x) || !T::isNumberKind(y))
        return failure(notNumeric);
    // The remainder takes the sign of the left operand, as % and fmod both define it: -7 by 3
    // gives -1.
    if (x == T::kindInteger && y == T::kindInteger) {
        std::int32_t divisor = b.getInteger();
        if (divisor == 0)
            return failure(divisionByZero);
        // Every integer is a multiple of -1; the smallest one divided by it would trap.
        r.setInteger(divisor == -1 ? 0 : a.getInteger() % divisor);
        return {};
    }
    double divisor = b.numericValue();
    if (divisor == 0)
        return failure(divisionByZero);
    // The remainder is a plain real even for operands with units: 7.5 m by 2 m gives 1.5 without a
    // unit.
    r.setNumber(T::kindReal, std::fmod(a.numericValue(), divisor));
    return {};
}

// The date and time scaled by an integer constant keeps its kind.
Outcome scaleDateTime(const T& a, double factor, T& r) {
    r.setDateTime(a.getNumber() * factor);
    return {};
}

// Compound assignment targets.

Outcome combineInteger(ValueArithmetic::Operation operation, T& target, const T& operand) {
    std::int32_t value = target.getInteger();
    if (operand.getKind() == T::kindInteger) {
        std::int32_t c = operand.getInteger();
        if (operation == ValueArithmetic::add) {
            target.setInteger(PlainNumbers::wrappedSum(value, c));
        } else if (operation == ValueArithmetic::subtract) {
            target.setInteger(PlainNumbers::wrappedDifference(value, c));
        } else {
            // Sums and differences wrap, but a product that leaves the range is an error here.
            // 50000 * 50000 is 2500000000 in 64 bits, above 2147483647, so the target keeps its
            // old value.
            std::int64_t product = static_cast<std::int64_t>(value) * c;
            if (!T::fitsInteger(static_cast<double>(product)))
                return failure(integerOverflow);
            target.setInteger(static_cast<std::int32_t>(product));
        }
        return {};
    }
    double c = operand.numericValue();
    double combined = operation == ValueArithmetic::add        ? value + c
                      : operation == ValueArithmetic::subtract ? value - c
                                                               : value * c;
    // An integer target stays an integer and loses the fraction toward zero: 7 plus 0.9 is stored
    // as 7, and -7 times 0.5 as -3. The range is tested after the cut, on the value that would be
    // stored.
    double truncated = std::trunc(combined);
    if (!T::fitsInteger(truncated))
        return failure(integerOverflow);
    target.setInteger(static_cast<std::int32_t>(truncated));
    return {};
}

// Real, unit and dimensioned targets keep their kind and signature.
Outcome combineMeasure(ValueArithmetic::Operation operation, T& target, const T& operand) {
    std::uint8_t kind = target.getKind();
    std::uint8_t other = operand.getKind();
    // A real target takes an operand of any unit, and a plain operand suits any target. Apart from
    // these, only a sum or difference of the same unit fits; for magnitudes that means equal
    // signatures.
    bool fits = kind == T::kindReal || T::isPlainNumberKind(other);
    if (operation != ValueArithmetic::multiply && !fits)
        fits = kind == T::kindMagnitude ? T::signaturesMatch(target, operand) : kind == other;
    double value = target.getNumber();
    double c = operand.numericValue();
    double combined = operation == ValueArithmetic::add        ? value + c
                      : operation == ValueArithmetic::subtract ? value - c
                                                               : value * c;
    // The value is stored whether or not the units fit. A target of 2 m multiplied by 3 m becomes
    // 6 m, still a length, and the outcome carries the warning.
    if (kind == T::kindMagnitude)
        target.setMagnitude(combined, target.signature());
    else
        target.setNumber(static_cast<T::Kind>(kind), combined);
    return {0, fits ? 0 : unitsAssigned};
}

Outcome combineDate(ValueArithmetic::Operation operation, T& target, const T& operand) {
    std::uint8_t other = operand.getKind();
    // With the product refused at once, the sign below has only addition and subtraction to tell
    // apart.
    if (operation == ValueArithmetic::multiply)
        return failure(notNumeric);
    double sign = operation == ValueArithmetic::add ? 1 : -1;
    double value = target.getNumber();
    if (target.getKind() == T::kindDateTime) {
        // A date and time target counts plain numbers as seconds, the same as add does.
        if (!T::isPlainNumberKind(other) && other != T::kindTime)
            return failure(typeMismatch);
        target.setDateTime(value + sign * operand.numericValue());
    } else if (other == T::kindInteger) {
        target.setDate(shiftDate(value, sign * operand.getInteger()));
    } else if (other == T::kindTime) {
        // The target has to remain a date, so the time of day is dropped: a date plus 30 hours
        // becomes the midnight that starts the next day. The add rule would give a date and time
        // instead.
        target.setDate(T::midnightOf(value + sign * operand.getNumber()));
    } else if (other == T::kindReal) {
        // The real counts days, so adding 1.5 moves the date on by one day and loses the half.
        target.setDate(T::midnightOf(value + sign * operand.getNumber() * secondsPerDay));
    } else {
        return failure(typeMismatch);
    }
    return {};
}

// The target's own text grows in place: a loop that appends to a text copies each part once.
Outcome combineString(ValueArithmetic::Operation operation, T& target, const T& operand) {
    if (operation != ValueArithmetic::add)
        return failure(notNumeric);
    // The target is the left operand and the result at once, both here and in appendDigits.
    if (operand.getKind() == T::kindString)
        target.setConcatenation(target, operand);
    else if (operand.getKind() == T::kindInteger)
        appendDigits(target, target, operand.getInteger());
    else
        return failure(typeMismatch);
    return {};
}

Outcome negateValue(const T& operand, T& result) {
    std::uint8_t kind = operand.getKind();
    if (kind == T::kindInteger) {
        // The smallest integer has no positive counterpart in 32 bits and wraps back to itself.
        result.setInteger(PlainNumbers::wrappedDifference(0, operand.getInteger()));
        return {};
    }
    if (T::isNumberKind(kind)) {
        setLike(result, operand, -operand.getNumber());
        return {};
    }
    if (kind == T::kindArray)
        return ArrayArithmetic::negate(operand, result);
    if (SequenceArithmetic::isSequenceOperand(operand)) {
        // A sequence has no negation of its own, so it is multiplied by the integer -1.
        T minusOne;
        minusOne.setInteger(-1);
        return sequenceCombination(operand, minusOne, TimeSequence::opMultiply, result);
    }
    return failure(typeMismatch);
}

Outcome multiplyByConstant(const T& left, std::int32_t factor, T& result) {
    // Only this path scales a date and time; the general multiply has no rule for that kind and
    // hands it to uncovered.
    if (left.getKind() == T::kindDateTime)
        return scaleDateTime(left, factor, result);
    T constant;
    constant.setInteger(factor);
    return arithmeticRules::multiply(left, constant, result);
}

Outcome divideByConstant(const T& left, std::int32_t divisor, T& result) {
    // A divisor of 0 is kept away from the reciprocal and goes on to divide, which reports it as a
    // division by zero.
    if (left.getKind() == T::kindDateTime && divisor != 0)
        return scaleDateTime(left, 1.0 / divisor, result);
    T constant;
    constant.setInteger(divisor);
    return arithmeticRules::divide(left, constant, result);
}

// The kind of the target picks the rule, because a compound assignment must not change it. The
// operation has to be add, subtract or multiply: the number rules treat any other value as a
// product, and the date rule as a subtraction.
Outcome combineInto(ValueArithmetic::Operation operation, T& target, const T& operand) {
    std::uint8_t kind = target.getKind();
    if (kind == T::kindString)
        return combineString(operation, target, operand);
    if (kind == T::kindDate || kind == T::kindDateTime)
        return combineDate(operation, target, operand);
    if (kind == T::kindArray)
        return ArrayArithmetic::combineInto(operation, target, operand);
    // The target is tested before the operand, so when neither is a number the message is about
    // the target.
    if (!T::isNumberKind(kind))
        return failure(notNumeric);
    if (!T::isNumberKind(operand.getKind()))
        return failure(typeMismatch);
    if (kind == T::kindInteger)
        return combineInteger(operation, target, operand);
    return combineMeasure(operation, target, operand);
}

} // namespace arithmeticRules
} // namespace

ValueArithmetic::Outcome ValueArithmetic::apply(Operation operation, const TransientObject& left,
                                                const TransientObject& right,
                                                TransientObject& result) {
    // Inside the class the bare names are the enumerators, so the functions of the same name need
    // their namespace in front. Any value without a case of its own is computed as a modulo.
    switch (operation) {
    case add:
        return arithmeticRules::add(left, right, result);
    case subtract:
        return arithmeticRules::subtract(left, right, result);
    case multiply:
        return arithmeticRules::multiply(left, right, result);
    case divide:
        return arithmeticRules::divide(left, right, result);
    case integerDivide:
        return arithmeticRules::integerDivide(left, right, result);
    default:
        return arithmeticRules::modulo(left, right, result);
    }
}

ValueArithmetic::Outcome ValueArithmetic::negate(const TransientObject& operand,
                                                 TransientObject& result) {
    return arithmeticRules::negateValue(operand, result);
}

ValueArithmetic::Outcome ValueArithmetic::multiplyByConstant(const TransientObject& left,
                                                             std::int32_t factor,
                                                             TransientObject& result) {
    return arithmeticRules::multiplyByConstant(left, factor, result);
}

ValueArithmetic::Outcome ValueArithmetic::divideByConstant(const TransientObject& left,
                                                           std::int32_t divisor,
                                                           TransientObject& result) {
    return arithmeticRules::divideByConstant(left, divisor, result);
}

// The target is read as the left operand and then overwritten. Where the number, date and text
// rules return an error, they have not yet written to it.
ValueArithmetic::Outcome ValueArithmetic::combineInto(Operation operation, TransientObject& target,
                                                      const TransientObject& operand) {
    return arithmeticRules::combineInto(operation, target, operand);
}
