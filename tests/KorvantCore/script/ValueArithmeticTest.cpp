/*
 * Runs the operators on script values through tables of cases: operands are made from short
 * descriptions, combined, and the outcome is compared by error number, warning number and result.
 * Plain operators write to a separate result, while compound assignment changes its left operand
 * and lets it keep its kind. An error leaves no result to compare, whereas a warning comes with a
 * full result. Separate tests cover text that grows in its own block, arrays by element and as
 * matrices, and refusals that must leave the target or result as it was.
 */
#include "KorvantCore/script/ValueArithmetic.h"

#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/script/ValueCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// Inside the helpers' namespace: the file shares a compilation batch with other tables of cases.
namespace valueCases::arithmeticTest {

using A = ValueArithmetic;

// Dates are stored in seconds, so a date at midnight is a whole multiple of this, and 10.5 * day
// is noon of a day.
constexpr double day = 86400.0;
constexpr std::int32_t smallest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();

struct Case {
    const char* name;
    Value left;
    A::Operation operation;
    Value right;
    Value result; // unused when error is set
    std::uint32_t error = 0;
    std::uint32_t warning = 0;
};

// Exponents of length, time and weight, with the fourth place unused here. One divided by a time
// gives {0, -1, 0, 0}; a length cubed divided by a weight gives {3, 0, -1, 0}.
const T::Signature area{2, 0, 0, 0};
const T::Signature perSecond{0, -1, 0, 0};
const T::Signature volumeOverWeight{3, 0, -1, 0};

// An integer product becomes a real just when it leaves 32 bits: 65536 * 65536 gives 4294967296.0,
// while -65536 * 32768 is exactly the smallest integer and stays one. Sums wrap instead. The
// smallest integer div -1 wraps to itself, since 2147483648 has no 32-bit form. Two dates differ
// by whole days, so 10 - 6.5 = 3.5 rounds to 4 and the reverse to -4, while two datetimes differ
// by a time. Adding half a day to a date gives a datetime, because the result no longer falls on
// midnight.
const Case binaryCases[] = {
    // Integers wrap; products that leave 32 bits become reals.
    {"max + 1 wraps", integer(largest), A::add, integer(1), integer(smallest)},
    {"min - 1 wraps", integer(smallest), A::subtract, integer(1), integer(largest)},
    {"65536 * 65536 is real", integer(65536), A::multiply, integer(65536), real(4294967296.0)},
    {"-65536 * 32768 fits", integer(-65536), A::multiply, integer(32768), integer(smallest)},
    {"7 / 2 is real", integer(7), A::divide, integer(2), real(3.5)},
    {"7 div 2", integer(7), A::integerDivide, integer(2), integer(3)},
    {"-7 div 2 truncates", integer(-7), A::integerDivide, integer(2), integer(-3)},
    {"min div -1 wraps", integer(smallest), A::integerDivide, integer(-1), integer(smallest)},
    {"7 div -1 negates", integer(7), A::integerDivide, integer(-1), integer(-7)},
    {"div by zero", integer(5), A::integerDivide, integer(0), none, 8195},
    {"div of a real", real(7.5), A::integerDivide, integer(2), none, 8525},
    {"-7 mod 2 keeps the sign", integer(-7), A::modulo, integer(2), integer(-1)},
    {"min mod -1", integer(smallest), A::modulo, integer(-1), integer(0)},
    {"mod zero", integer(1), A::modulo, integer(0), none, 8195},
    {"7.5 mod 2", real(7.5), A::modulo, integer(2), real(1.5)},
    {"length mod drops the unit", of(T::kindLength, 7.5), A::modulo, integer(2), real(1.5)},
    {"real mod 0.0", real(1), A::modulo, real(0), none, 8195},
    {"text mod", text("a"), A::modulo, integer(1), none, 9736},
    {"1 / 0", integer(1), A::divide, integer(0), none, 8195},
    {"1 / 0.0", integer(1), A::divide, real(0), none, 8195},
    {"length / 0", of(T::kindLength, 1), A::divide, integer(0), none, 8195},
    // Units.
    {"length * length", of(T::kindLength, 2), A::multiply, of(T::kindLength, 3),
     magnitude(6, area)},
    {"area / length", magnitude(6, area), A::divide, of(T::kindLength, 3), of(T::kindLength, 2)},
    {"speed * time", of(T::kindSpeed, 2), A::multiply, of(T::kindTime, 3), of(T::kindLength, 6)},
    {"time * acceleration", of(T::kindTime, 2), A::multiply, of(T::kindAcceleration, 3),
     of(T::kindSpeed, 6)},
    {"length / time", of(T::kindLength, 6), A::divide, of(T::kindTime, 3), of(T::kindSpeed, 2)},
    {"speed / acceleration", of(T::kindSpeed, 6), A::divide, of(T::kindAcceleration, 3),
     of(T::kindTime, 2)},
    {"time / time", of(T::kindTime, 6), A::divide, of(T::kindTime, 3), real(2)},
    {"1 / time", integer(1), A::divide, of(T::kindTime, 4), magnitude(0.25, perSecond)},
    {"length / real keeps the unit", of(T::kindLength, 6), A::divide, real(4),
     of(T::kindLength, 1.5)},
    {"area * length / weight", magnitude(6, {3, 0, 0, 0}), A::divide, of(T::kindWeight, 2),
     magnitude(3, volumeOverWeight)},
    {"real * weight", real(2), A::multiply, of(T::kindWeight, 3), of(T::kindWeight, 6)},
    {"weight * integer", of(T::kindWeight, 3), A::multiply, integer(2), of(T::kindWeight, 6)},
    {"length + weight warns", of(T::kindLength, 1), A::add, of(T::kindWeight, 2), real(3), 0, 8768},
    {"length + area warns", of(T::kindLength, 1), A::add, magnitude(2, area), real(3), 0, 8768},
    {"length + length", of(T::kindLength, 1), A::add, of(T::kindLength, 2), of(T::kindLength, 3)},
    {"2 + length", integer(2), A::add, of(T::kindLength, 1), of(T::kindLength, 3)},
    {"length - 0.5", of(T::kindLength, 1), A::subtract, real(0.5), of(T::kindLength, 0.5)},
    {"area + 1", magnitude(2, area), A::add, integer(1), magnitude(3, area)},
    {"area - per second warns", magnitude(2, area), A::subtract, magnitude(1, perSecond),
     magnitude(1, area), 0, 8768},
    // Dates count days.
    {"date + 1", of(T::kindDate, 10 * day), A::add, integer(1), of(T::kindDate, 11 * day)},
    {"1 + date", integer(1), A::add, of(T::kindDate, 10 * day), of(T::kindDate, 11 * day)},
    {"date + 0.5", of(T::kindDate, 10 * day), A::add, real(0.5), of(T::kindDateTime, 10.5 * day)},
    {"0.5 + date", real(0.5), A::add, of(T::kindDate, 10 * day), of(T::kindDateTime, 10.5 * day)},
    {"date + time", of(T::kindDate, 10 * day), A::add, of(T::kindTime, 60),
     of(T::kindDateTime, 10 * day + 60)},
    {"time + datetime", of(T::kindTime, 60), A::add, of(T::kindDateTime, 100),
     of(T::kindDateTime, 160)},
    {"datetime + 5 seconds", of(T::kindDateTime, 100), A::add, integer(5),
     of(T::kindDateTime, 105)},
    {"date - date rounds half away", of(T::kindDate, 10 * day), A::subtract,
     of(T::kindDate, 6.5 * day), integer(4)},
    {"date - later date", of(T::kindDate, 6.5 * day), A::subtract, of(T::kindDate, 10 * day),
     integer(-4)},
    {"datetime - datetime is a time", of(T::kindDateTime, 500), A::subtract,
     of(T::kindDateTime, 200), of(T::kindTime, 300)},
    {"date - 1", of(T::kindDate, 10 * day), A::subtract, integer(1), of(T::kindDate, 9 * day)},
    {"1 - date", integer(1), A::subtract, of(T::kindDate, 10 * day), none, 9169},
    {"time - date", of(T::kindTime, 1), A::subtract, of(T::kindDate, 10 * day), none, 9169},
    {"date + date", of(T::kindDate, 1), A::add, of(T::kindDate, 1), none, 9736},
    // Texts.
    {"text + integer", text("ab"), A::add, integer(12), text("ab12")},
    {"text + negative", text("x"), A::add, integer(smallest), text("x-2147483648")},
    {"text + text", text("ab"), A::add, text("cd"), text("abcd")},
    {"integer + text", integer(12), A::add, text("ab"), none, 9169},
    {"text + real", text("ab"), A::add, real(1), none, 9736},
    {"text - integer", text("ab"), A::subtract, integer(1), none, 9736},
    {"boolean + integer", boolean(true), A::add, integer(1), none, 9736},
    {"integer * text", integer(2), A::multiply, text("a"), none, 9169},
    {"text / 2", text("a"), A::divide, integer(2), none, 9736},
};

// The error number depends on which operand spoils the pair: a number on the left with an
// unsuitable right side gives 9169, as in integer + text or 1 - date, while a text, date or
// boolean on the left that does not take the operation gives 9736. Unlike units are still added,
// with a warning: length 1 plus weight 2 is the plain real 3. Two magnitudes keep the left
// signature instead, so area 2 minus 1 per second is area 1.
TEST(ValueArithmetic, BinaryOperatorsByOperandKinds) {
    for (const Case& c : binaryCases) {
        SCOPED_TRACE(c.name);
        T left;
        make(left, c.left);
        T right;
        make(right, c.right);
        T result;
        A::Outcome outcome = A::apply(c.operation, left, right, result);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.warning, c.warning);
        if (!c.error)
            expectValue(result, c.result);
    }
}

// Negating the smallest integer gives it back, because its positive counterpart does not fit 32
// bits. A unit or signature passes through negation unchanged, while dates and texts refuse it.
TEST(ValueArithmetic, NegationAndConstantForms) {
    struct Unary {
        const char* name;
        Value operand;
        Value result;
        std::uint32_t error = 0;
    };
    const Unary negations[] = {
        {"integer", integer(5), integer(-5)},
        {"smallest integer wraps", integer(smallest), integer(smallest)},
        {"length", of(T::kindLength, 2), of(T::kindLength, -2)},
        {"area keeps its signature", magnitude(2, area), magnitude(-2, area)},
        {"date", of(T::kindDate, day), none, 9169},
        {"text", text("a"), none, 9169},
    };
    for (const Unary& c : negations) {
        SCOPED_TRACE(c.name);
        T operand;
        make(operand, c.operand);
        T result;
        EXPECT_EQ(A::negate(operand, result).error, c.error);
        if (!c.error)
            expectValue(result, c.result);
    }

    // The constant forms scale the seconds of a datetime, 100 by 3 to 300, although a compound
    // assignment refuses to multiply a date. For integers they follow the general operators: 7 by
    // 2 gives the real 3.5, and 65536 times 65536 leaves the integers for a real.
    T dateTime;
    dateTime.setDateTime(100);
    // Reused by the calls that follow, so a call has to replace the kind as well as the number: a
    // datetime first, then a real.
    T result;
    ASSERT_EQ(A::multiplyByConstant(dateTime, 3, result).error, 0u);
    expectValue(result, of(T::kindDateTime, 300));
    ASSERT_EQ(A::divideByConstant(dateTime, 4, result).error, 0u);
    expectValue(result, of(T::kindDateTime, 25));
    T seven;
    seven.setInteger(7);
    ASSERT_EQ(A::divideByConstant(seven, 2, result).error, 0u);
    expectValue(result, real(3.5));
    T big;
    big.setInteger(65536);
    ASSERT_EQ(A::multiplyByConstant(big, 65536, result).error, 0u);
    expectValue(result, real(4294967296.0));
    T word;
    word.setString("a");
    EXPECT_EQ(A::multiplyByConstant(word, 2, result).error, 9736u);
}

TEST(ValueArithmetic, CompoundAssignmentKeepsTheTargetKind) {
    struct Compound {
        const char* name;
        Value target;
        A::Operation operation;
        Value operand;
        Value result;
        std::uint32_t error = 0;
        std::uint32_t warning = 0;
    };
    // An integer target wraps on adding an integer but reports 9737 when a product or a real sum
    // leaves 32 bits, since it cannot turn into a real as a separate result does. A target with a
    // unit keeps it and warns with 8769, not the 8768 of the plain operators: length 3 times
    // length 2 is stored as length 6. A real target drops the operand's unit without a warning.
    const Compound cases[] = {
        {"integer += 1 wraps", integer(largest), A::add, integer(1), integer(smallest)},
        {"integer += 3e10 overflows", integer(1), A::add, real(3e10), none, 9737},
        {"integer += 2.7 truncates", integer(1), A::add, real(2.7), integer(3)},
        {"integer -= 0.5 truncates toward zero", integer(0), A::subtract, real(0.5), integer(0)},
        {"integer *= overflows", integer(65536), A::multiply, integer(65536), none, 9737},
        {"integer *= fits", integer(-65536), A::multiply, integer(32768), integer(smallest)},
        {"integer += text", integer(1), A::add, text("a"), none, 9169},
        {"real += length drops the unit", real(1), A::add, of(T::kindLength, 2), real(3)},
        {"length += weight warns", of(T::kindLength, 1), A::add, of(T::kindWeight, 2),
         of(T::kindLength, 3), 0, 8769},
        {"length *= 2", of(T::kindLength, 3), A::multiply, integer(2), of(T::kindLength, 6)},
        {"length *= length warns", of(T::kindLength, 3), A::multiply, of(T::kindLength, 2),
         of(T::kindLength, 6), 0, 8769},
        {"area += area", magnitude(1, area), A::add, magnitude(2, area), magnitude(3, area)},
        {"date += 1", of(T::kindDate, day), A::add, integer(1), of(T::kindDate, 2 * day)},
        {"date += 1.5 days stays at midnight", of(T::kindDate, day), A::add, real(1.5),
         of(T::kindDate, 2 * day)},
        {"date -= time", of(T::kindDate, 2 * day), A::subtract, of(T::kindTime, 60),
         of(T::kindDate, day)},
        {"datetime += time", of(T::kindDateTime, 10), A::add, of(T::kindTime, 5),
         of(T::kindDateTime, 15)},
        {"date *= 2", of(T::kindDate, day), A::multiply, integer(2), none, 9736},
        {"text += integer", text("n"), A::add, integer(7), text("n7")},
        {"text += text", text("n"), A::add, text("m"), text("nm")},
        {"text -= text", text("n"), A::subtract, text("m"), none, 9736},
        {"text += real", text("n"), A::add, real(1), none, 9169},
        {"boolean += 1", boolean(true), A::add, integer(1), none, 9736},
    };
    for (const Compound& c : cases) {
        SCOPED_TRACE(c.name);
        T target;
        make(target, c.target);
        // The target plays a script's variable. It must still be one afterwards, since values of
        // other storage ignore results written to them.
        target.setStorage(T::storageVariable);
        T operand;
        make(operand, c.operand);
        A::Outcome outcome = A::combineInto(c.operation, target, operand);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.warning, c.warning);
        if (!c.error) {
            expectValue(target, c.result);
            EXPECT_EQ(target.storage(), T::storageVariable);
        }
    }
}

// A loop that appends to a text must not copy the whole text at each pass.
TEST(ValueArithmetic, TextCompoundAdditionGrowsTheTargetInPlace) {
    T target;
    target.setString("ab");
    target.setStorage(T::storageVariable);
    T tail;
    tail.setString("cd");
    T number;
    number.setInteger(-42);
    struct Step {
        const T* operand; // null: the target itself
        const char* text;
        bool inPlace; // false: the text outgrew its block, which may move
    };
    // The text grows to 4, 7, 14, 28 and 30 characters. The step to 28 outgrows the block, and the
    // block it gets must have room to spare, because the last step adds two more characters and
    // expects the same address.
    const Step steps[] = {
        {&tail, "abcd", true},
        {&number, "abcd-42", true},
        {nullptr, "abcd-42abcd-42", true},
        {nullptr, "abcd-42abcd-42abcd-42abcd-42", false},
        {&tail, "abcd-42abcd-42abcd-42abcd-42cd", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        // Taken before the append. Where the block may move, this pointer can be stale afterwards,
        // so it is compared but not read.
        const char* before = target.getString();
        // For a null operand both arguments are one value, so the text is read and extended at the
        // same time. The append has to work with the old length and must not read from a block it
        // has just given up: 7 characters become exactly 14, then 14 become 28 while the block may
        // move.
        A::Outcome outcome = A::combineInto(A::add, target, step.operand ? *step.operand : target);
        EXPECT_EQ(outcome.error, 0u);
        EXPECT_STREQ(target.getString(), step.text);
        EXPECT_EQ(target.textLength(), std::strlen(step.text));
        // The opposite is not checked, because a block that had to grow may still keep its
        // address.
        if (step.inPlace) {
            EXPECT_EQ(target.getString(), before);
        }
        EXPECT_EQ(target.storage(), T::storageVariable);
    }
    // The operand was appended twice and must not have been changed by it.
    EXPECT_STREQ(tail.getString(), "cd");
}

// Arrays are added and subtracted element by element, scaled by a single number, or multiplied as
// matrices. A sum needs equal shapes, a matrix product needs the left second size to equal the
// right first size, and the element kinds decide the kind of the result.
TEST(ValueArithmetic, ArraysElementWiseScaledAndMultiplied) {
    T a;
    makeArray(a, T::kindInteger, 2, 3, {1, 2, 3, 4, 5, largest});
    T b;
    makeArray(b, T::kindInteger, 2, 3, {10, 20, 30, 40, 50, 1});
    T result;
    ASSERT_EQ(A::apply(A::add, a, b, result).error, 0u);
    EXPECT_EQ(result.elementKind(), T::kindInteger);
    EXPECT_EQ(result.secondSize(), 3);
    // Integer elements wrap one by one: the last pair, the largest integer plus 1, gives the
    // smallest, and its neighbours are not affected.
    EXPECT_EQ(elementsOf(result), (std::vector<double>{11, 22, 33, 44, 55, smallest}));

    T transposed;
    // Holds 6 elements like the first array but as 3 by 2, so comparing element counts alone would
    // let it through.
    makeArray(transposed, T::kindInteger, 3, 2, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(A::apply(A::add, a, transposed, result).error, 9446u);

    T lengths;
    makeArray(lengths, T::kindLength, 2, 3, {1, 1, 1, 1, 1, 1});
    T weights;
    makeArray(weights, T::kindWeight, 2, 3, {2, 2, 2, 2, 2, 2});
    // Integer elements do not mix with length elements, although a single integer can be added to
    // a length.
    EXPECT_EQ(A::apply(A::add, a, lengths, result).error, 9447u);
    // The numbers are subtracted in spite of the unlike units, 1 - 2 = -1. The warning comes once
    // for the whole array, and the elements become plain reals.
    A::Outcome mixed = A::apply(A::subtract, lengths, weights, result);
    EXPECT_EQ(mixed.error, 0u);
    EXPECT_EQ(mixed.warning, 8768u);
    EXPECT_EQ(result.elementKind(), T::kindReal);
    EXPECT_EQ(elementsOf(result), (std::vector<double>(6, -1)));

    T factor;
    factor.setInteger(3);
    ASSERT_EQ(A::apply(A::multiply, factor, lengths, result).error, 0u);
    EXPECT_EQ(result.elementKind(), T::kindLength);
    EXPECT_EQ(elementsOf(result), (std::vector<double>(6, 3)));
    // An integer array is not scaled, not even by an integer, while the same factor scales lengths
    // and weights.
    EXPECT_EQ(A::apply(A::multiply, a, factor, result).error, 9447u);
    ASSERT_EQ(A::apply(A::divide, weights, factor, result).error, 0u);
    EXPECT_DOUBLE_EQ(elementsOf(result)[0], 2.0 / 3);

    // (2 by 3) times (3 by 2): element (i, j) sums left(i, k) * right(k, j).
    T left;
    // The lists run column by column. The left rows are therefore 1 3 5 and 2 4 6, and the right
    // columns are 1 0 1 and 0 1 0. The first result column is 1 + 5 = 6 and 2 + 6 = 8, the second
    // is 3 and 4, which gives the expected 6, 8, 3, 4. Reals times lengths give lengths.
    makeArray(left, T::kindReal, 2, 3, {1, 2, 3, 4, 5, 6});
    T right;
    makeArray(right, T::kindLength, 3, 2, {1, 0, 1, 0, 1, 0});
    ASSERT_EQ(A::apply(A::multiply, left, right, result).error, 0u);
    EXPECT_EQ(result.elementKind(), T::kindLength);
    EXPECT_EQ(result.firstSize(), 2);
    EXPECT_EQ(result.secondSize(), 2);
    EXPECT_EQ(elementsOf(result), (std::vector<double>{6, 8, 3, 4}));
    // Two by three times two by three: the inner sizes 3 and 2 differ, and this has an error
    // number of its own, unlike the shape mismatch of a sum.
    EXPECT_EQ(A::apply(A::multiply, left, lengths, result).error, 8218u);

    ASSERT_EQ(A::negate(a, result).error, 0u);
    // The largest integer can be negated without a wrap; the result is one above the smallest.
    EXPECT_EQ(elementsOf(result), (std::vector<double>{-1, -2, -3, -4, -5, -largest}));
    T empty;
    makeArray(empty, T::kindReal, 0, 0, {});
    T otherEmpty;
    makeArray(otherEmpty, T::kindString, 0, 0, {});
    // With no elements to combine, the kinds do not matter: reals and strings add up to an empty
    // integer array, though strings and reals do not add otherwise.
    ASSERT_EQ(A::apply(A::add, empty, otherEmpty, result).error, 0u);
    EXPECT_EQ(result.elementKind(), T::kindInteger);
    EXPECT_EQ(result.elementCount(), 0);
}

// A column of x reals times a row of y reals has x * y elements; where that is more than an
// array counts in 32 bits, the product is refused as of the wrong size before anything is
// allocated, and the result keeps what it held.
TEST(ValueArithmetic, AMatrixProductTooLargeToCountIsRefused) {
    struct Shape {
        std::int32_t rows;
        std::int32_t columns;
    };
    // 46341 is the first side whose square leaves 32 bits: 46340 squared is 2147395600, 46341
    // squared is 2147488281. The other two would slip past a test of the sign after a 32-bit
    // product: 65536 squared wraps to 0, and 100000 squared wraps to the positive 1410065408. The
    // count therefore has to be checked in a wider type or before multiplying.
    for (Shape shape : {Shape{46341, 46341}, Shape{65536, 65536}, Shape{100000, 100000}}) {
        SCOPED_TRACE(std::to_string(shape.rows) + " x " + std::to_string(shape.columns));
        T column;
        // A second size of 0 makes a one-dimensional array, which the product treats as a column.
        // The row needs an explicit first size of 1.
        column.setArray(T::kindReal, shape.rows, 0, false);
        T row;
        row.setArray(T::kindReal, 1, shape.columns, false);
        T result;
        result.setInteger(7);
        EXPECT_EQ(A::apply(A::multiply, column, row, result).error, 9446u);
        EXPECT_EQ(result.getKind(), T::kindInteger);
    }
}

// Subtracting the smallest integer element wraps like the integer difference does, both into a
// new array and into the target itself.
TEST(ValueArithmetic, IntegerArraysSubtractTheSmallestElementWithWrap) {
    T left;
    makeArray(left, T::kindInteger, 2, 0, {1, smallest});
    T right;
    makeArray(right, T::kindInteger, 2, 0, {smallest, smallest});
    // 1 minus the smallest integer is 2147483649, which wraps to -2147483647, the negated largest
    // integer; the smallest minus itself is 0.
    const std::vector<double> expected{-largest, 0};
    T result;
    ASSERT_EQ(A::apply(A::subtract, left, right, result).error, 0u);
    EXPECT_EQ(elementsOf(result), expected);
    // Comes last because it overwrites the left array, which the call before still has to read.
    ASSERT_EQ(A::combineInto(A::subtract, left, right).error, 0u);
    EXPECT_EQ(elementsOf(left), expected);
}

// The steps build on each other, so their order counts: the target goes from 1, 2 to 11, 22, then
// to 10, 21 and last to 5, 10.5.
TEST(ValueArithmetic, CompoundAssignmentChangesArraysInPlace) {
    T target;
    makeArray(target, T::kindLength, 2, 0, {1, 2});
    T lengths;
    makeArray(lengths, T::kindLength, 2, 0, {10, 20});
    ASSERT_EQ(A::combineInto(A::add, target, lengths).error, 0u);
    EXPECT_EQ(elementsOf(target), (std::vector<double>{11, 22}));
    EXPECT_EQ(target.elementKind(), T::kindLength);
    T weights;
    makeArray(weights, T::kindWeight, 2, 0, {1, 1});
    // Where a separate result would get real elements, the target keeps its lengths. The warning
    // is 8768 as for plain operators, not the 8769 that single targets get.
    A::Outcome mixed = A::combineInto(A::subtract, target, weights);
    EXPECT_EQ(mixed.error, 0u);
    EXPECT_EQ(mixed.warning, 8768u);
    EXPECT_EQ(elementsOf(target), (std::vector<double>{10, 21}));
    EXPECT_EQ(target.elementKind(), T::kindLength) << "the target keeps its element kind";
    T factor;
    factor.setNumber(T::kindReal, 0.5);
    ASSERT_EQ(A::combineInto(A::multiply, target, factor).error, 0u);
    EXPECT_EQ(elementsOf(target), (std::vector<double>{5, 10.5}));

    T integers;
    makeArray(integers, T::kindInteger, 2, 0, {largest, 1});
    T ones;
    makeArray(ones, T::kindInteger, 2, 0, {1, 1});
    ASSERT_EQ(A::combineInto(A::add, integers, ones).error, 0u);
    EXPECT_EQ(elementsOf(integers), (std::vector<double>{smallest, 2})) << "elements wrap";

    T longer;
    makeArray(longer, T::kindLength, 3, 0, {1, 2, 3});
    T texts;
    makeArray(texts, T::kindString, 2, 0, {});
    T word;
    word.setString("x");
    // Target and operand are references to the arrays prepared above, so rows share them: a
    // refusal that changed its target would also spoil the rows after it. The row of texts uses
    // one array on both sides.
    struct Refusal {
        const char* name;
        T& target;
        A::Operation operation;
        const T& operand;
        std::uint32_t error;
    };
    // A number may scale an array but not be added to it. Adding lengths to integers gives 8048
    // here, where the plain operator answers 9447 for the same pair of element kinds; scaling an
    // integer array gives 9447 in both.
    const Refusal refusals[] = {
        {"a number added", target, A::add, factor, 8048},
        {"another shape", target, A::add, longer, 9446},
        {"integer and length elements", integers, A::add, lengths, 8048},
        {"text elements", texts, A::add, texts, 9736},
        {"an integer array scaled", integers, A::multiply, factor, 9447},
        {"scaled by a text", target, A::multiply, word, 8048},
    };
    for (const Refusal& c : refusals) {
        SCOPED_TRACE(c.name);
        // A copy of the elements, so a refusal that came after some of them had been written would
        // show in the comparison.
        std::vector<double> before = elementsOf(c.target);
        EXPECT_EQ(A::combineInto(c.operation, c.target, c.operand).error, c.error);
        EXPECT_STRNE(loadResourceStringUtf8(c.error), "") << "the refusal has its text";
        EXPECT_EQ(elementsOf(c.target), before) << "a refused target stays unchanged";
    }
}

} // namespace valueCases::arithmeticTest
