/*
 * Checks script values directly, without running a script: values are built on the spot, sent
 * through unit signatures, result writing, argument binding, coercion and type naming, and read
 * back by kind, storage and payload. A declared parameter or local is itself a value record,
 * filled through a small helper and passed to the binding calls as the description of the target.
 * By-value binding hands back a new value that has to be recycled, by-reference binding hands back
 * the caller's own variable, and null stands for a refusal. The last tests run on the object model
 * fixture, whose root holds the objects they bind.
 */
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using T = TransientObject;

// Integers need their own setter, so the tables can hold a plain double whatever the kind is. The
// cast to 32 bits is defined just for numbers that fit, so an integer case must stay in that
// range; the tables pass 1, 2 and 5.
void setNumber(T& value, std::uint8_t kind, double number) {
    if (kind == T::kindInteger)
        value.setInteger(static_cast<std::int32_t>(number));
    else
        value.setNumber(static_cast<T::Kind>(kind), number);
}

// Declarations are records in the layout of a value.
struct Declaration {
    // For arrays, a size of 0 leaves the length open: such a declaration takes an array of 3
    // elements, while one with a first size of 4 refuses it.
    explicit Declaration(std::uint8_t kind, bool byReference = false, std::uint8_t elementKind = 0,
                         std::int32_t firstSize = 0, std::int32_t secondSize = 0) {
        T::initDeclaration(record, kind, byReference, elementKind, firstSize, secondSize);
    }
    T record;
};

} // namespace

// The kind of a product or quotient follows from its signature. Speed {1, -1, 0, 0} times time {0,
// 1, 0, 0} adds up to {1, 0, 0, 0}, which is a length again; length times length gives {2, 0, 0,
// 0}, which has no kind of its own and becomes a magnitude.
TEST(ValueUnits, ProductsAndQuotientsCarryUnitSignatures) {
    struct Case {
        const char* name;
        std::uint8_t left;
        std::uint8_t right;
        bool divide;
        std::uint8_t kind;
        // Exponents of length, time, weight and money, in this order.
        T::Signature signature;
    };
    const Case cases[] = {
        {"length * length", T::kindLength, T::kindLength, false, T::kindMagnitude, {2, 0, 0, 0}},
        {"speed * time", T::kindSpeed, T::kindTime, false, T::kindLength, {1, 0, 0, 0}},
        {"length / time", T::kindLength, T::kindTime, true, T::kindSpeed, {1, -1, 0, 0}},
        {"speed / time", T::kindSpeed, T::kindTime, true, T::kindAcceleration, {1, -2, 0, 0}},
        {"length / length", T::kindLength, T::kindLength, true, T::kindReal, {0, 0, 0, 0}},
        {"integer * weight", T::kindInteger, T::kindWeight, false, T::kindWeight, {0, 0, 1, 0}},
        {"real * time", T::kindReal, T::kindTime, false, T::kindTime, {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T left;
        setNumber(left, c.left, 2);
        T right;
        setNumber(right, c.right, 4);
        T result;
        // The number stays 8 for the quotients too, since the loop checks just the kind and the
        // signature.
        result.setNumber(T::kindReal, 8);
        // Loads the left operand's signature into the result. It has to come first, because the
        // next call combines the right operand with what the result already carries.
        T::startSignature(result, left);
        if (c.divide)
            T::divSignature(result, right);
        else
            T::mulSignature(result, right);
        EXPECT_EQ(result.getKind(), c.kind);
        EXPECT_TRUE(result.signature() == c.signature);
    }

    // An area divided by a length is a length again; money stays a magnitude.
    T area;
    area.setMagnitude(6, {2, 0, 0, 0});
    T length;
    length.setLength(3);
    T quotient;
    quotient.setNumber(T::kindReal, 2);
    T::startSignature(quotient, area);
    T::divSignature(quotient, length);
    EXPECT_EQ(quotient.getKind(), T::kindLength);
    T money;
    money.setMagnitude(5, {0, 0, 0, 1});
    T perTime;
    perTime.setNumber(T::kindReal, 1);
    T::startSignature(perTime, money);
    // The divisor is the length from above, so money {0, 0, 0, 1} becomes {-1, 0, 0, 1}, and the
    // value stays a magnitude.
    T::divSignature(perTime, length);
    EXPECT_EQ(perTime.getKind(), T::kindMagnitude);
    EXPECT_FALSE(T::signaturesMatch(money, area));
}

TEST(ValueUnits, DisplayUnitFactorsStartAtOne) {
    for (std::uint8_t kind = 0; kind < 8; ++kind)
        EXPECT_EQ(T::displayUnitFactor(kind), 1.0);
    // The factors belong to the class, not to a value, so a change outlives this test. The length
    // factor is therefore set back to 1, or a later reader in the same process would still get
    // 0.001.
    T::setDisplayUnitFactor(T::kindLength, 0.001);
    EXPECT_EQ(T::displayUnitFactor(T::kindLength), 0.001);
    T::setDisplayUnitFactor(T::kindLength, 1.0);
    EXPECT_STREQ(T::moneyUnitText(), "$");
}

// A written real takes on the kind the variable already has. For an integer, 3.9 becomes 3 and
// -3.9 becomes -3, so the fraction is cut toward zero, and 1e10, which does not fit 32 bits, is
// stored as 0. Real and length variables take the number as it is.
TEST(ValueResults, WriteRealResultKeepsTheVariablesKind) {
    struct Case {
        std::uint8_t kind;
        double written;
        double read;
    };
    const Case cases[] = {
        {T::kindInteger, 3.9, 3}, {T::kindInteger, -3.9, -3},  {T::kindInteger, 1e10, 0},
        {T::kindReal, 3.9, 3.9},  {T::kindLength, 1e10, 1e10},
    };
    for (const Case& c : cases) {
        T variable;
        setNumber(variable, c.kind, 1);
        // Without this the write would be ignored, as the loop over the other storages shows.
        variable.setStorage(T::storageVariable);
        variable.writeRealResult(c.written);
        EXPECT_EQ(variable.getKind(), c.kind);
        EXPECT_EQ(variable.numericValue(), c.read) << c.written;
    }
    // Neither a temporary nor a constant takes a result.
    for (std::uint8_t storage : {T::storageTemporary, T::storageConstant}) {
        T value;
        value.setInteger(1);
        value.setStorage(storage);
        value.writeRealResult(5);
        value.writeStringResult("no");
        // Both writes are dropped silently, so the unchanged kind and number are the evidence.
        EXPECT_EQ(value.getKind(), T::kindInteger);
        EXPECT_EQ(value.getInteger(), 1);
    }
    T text;
    text.setStorage(T::storageVariable);
    text.writeStringResult("written");
    EXPECT_STREQ(text.getString(), "written");
}

// By value, the argument is converted into a new variable of the declared kind. An integer has no
// unit and may become a length, but a time may not. A datetime loses its time of day when it
// becomes a date: 172805 seconds turn into 172800. A real beyond 32 bits is refused for an
// integer, not clipped.
TEST(ValueBinding, ArgumentsBindByValueWithTheAllowedConversions) {
    struct Case {
        const char* name;
        std::uint8_t argumentKind;
        double argument;
        std::uint8_t declared;
        std::optional<double> bound; // none: the argument does not bind
    };
    const Case cases[] = {
        {"3.7 to integer", T::kindReal, 3.7, T::kindInteger, 3},
        {"-3.7 to integer", T::kindReal, -3.7, T::kindInteger, -3},
        {"3e10 to integer", T::kindReal, 3e10, T::kindInteger, std::nullopt},
        {"5 to length", T::kindInteger, 5, T::kindLength, 5},
        {"real to length", T::kindReal, 2.5, T::kindLength, 2.5},
        {"time to length", T::kindTime, 5, T::kindLength, std::nullopt},
        {"length to real", T::kindLength, 2, T::kindReal, 2},
        {"datetime to date", T::kindDateTime, 86400 * 2 + 5, T::kindDate, 86400 * 2},
        {"date to datetime", T::kindDate, 86400, T::kindDateTime, 86400},
        {"integer to boolean", T::kindInteger, 1, T::kindBoolean, std::nullopt},
        {"integer to string", T::kindInteger, 1, T::kindString, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T argument;
        setNumber(argument, c.argumentKind, c.argument);
        Declaration parameter(c.declared);
        T* bound = T::bindArgument(&argument, parameter.record);
        // Asserted rather than expected: if a value were bound where none is due, going on would
        // dereference the empty optional further down.
        ASSERT_EQ(bound != nullptr, c.bound.has_value());
        if (!bound)
            continue;
        // The parameter must be a separate value, or the called method could change the caller's
        // argument through it.
        EXPECT_NE(bound, &argument);
        EXPECT_EQ(bound->getKind(), c.declared);
        EXPECT_EQ(bound->storage(), T::storageVariable);
        EXPECT_EQ(bound->numericValue(), *c.bound);
        T::recycle(bound);
    }
}

// A by-reference parameter is the caller's variable itself, so the same pointer comes back and
// there is nothing to recycle. A constant or a temporary is refused although its kind fits, and a
// real variable is refused for an integer because writes to a converted copy would not reach the
// caller.
TEST(ValueBinding, ByReferenceTakesOnlyTheCallersVariable) {
    Declaration parameter(T::kindInteger, true);
    T constant;
    constant.setInteger(4);
    constant.setStorage(T::storageConstant);
    EXPECT_EQ(T::bindArgument(&constant, parameter.record), nullptr);
    T temporary;
    temporary.setInteger(4);
    EXPECT_EQ(T::bindArgument(&temporary, parameter.record), nullptr);
    T variable;
    variable.setInteger(4);
    variable.setStorage(T::storageVariable);
    EXPECT_EQ(T::bindArgument(&variable, parameter.record), &variable);
    T real;
    real.setNumber(T::kindReal, 4);
    real.setStorage(T::storageVariable);
    EXPECT_EQ(T::bindArgument(&real, parameter.record), nullptr) << "no conversion by reference";
}

// Reals widen to lengths in an element block of their own, so the caller's array is not shared.
// The open declaration takes the 3 elements and the bound array reports itself as open; a fixed
// size of 4 and string elements are both refused.
TEST(ValueBinding, ArraysBindWithWideningAndMatchingSizes) {
    T reals;
    reals.setArray(T::kindReal, 3, 0, false);
    // The block is untyped, so the cast has to match the element kind: double for reals and
    // lengths, std::int32_t for integers.
    static_cast<double*>(reals.elementBlock())[2] = 1.5;
    Declaration openLengths(T::kindArray, false, T::kindLength, 0);
    T* bound = T::bindArgument(&reals, openLengths.record);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->elementKind(), T::kindLength);
    EXPECT_EQ(bound->firstSize(), 3);
    EXPECT_TRUE(bound->openSize());
    EXPECT_NE(bound->elementBlock(), reals.elementBlock());
    EXPECT_EQ(static_cast<double*>(bound->elementBlock())[2], 1.5);
    T::recycle(bound);

    Declaration fourLengths(T::kindArray, false, T::kindLength, 4);
    EXPECT_EQ(T::bindArgument(&reals, fourLengths.record), nullptr);
    Declaration strings(T::kindArray, false, T::kindString, 0);
    EXPECT_EQ(T::bindArgument(&reals, strings.record), nullptr);
}

// The fast form checks that the kinds go together but converts nothing: the integer 3 passed for a
// real stays an integer and a temporary, where bindArgument answers with a variable of the
// declared kind. A time for a length is still refused.
TEST(ValueBinding, FastBindingKeepsTheArgumentsKind) {
    T integer;
    integer.setInteger(3);
    Declaration real(T::kindReal);
    T* bound = T::bindArgumentFast(&integer, real.record);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->getKind(), T::kindInteger);
    EXPECT_EQ(bound->storage(), T::storageTemporary);
    T::recycle(bound);

    T time;
    time.setTime(3);
    Declaration length(T::kindLength);
    EXPECT_EQ(T::bindArgumentFast(&time, length.record), nullptr);
}

// Assignability has a direction: an object fits an access declaration, but an access does not fit
// an object. A yes speaks for the kinds, not for the number, so a later conversion can still fail
// on its range, as binding 3e10 to an integer does.
TEST(ValueTypes, AssignabilityMatrix) {
    struct Case {
        std::uint8_t value;
        std::uint8_t declared;
        bool assignable;
    };
    const Case cases[] = {
        {T::kindInteger, T::kindLength, true}, {T::kindMagnitude, T::kindInteger, true},
        {T::kindDate, T::kindDateTime, true},  {T::kindDate, T::kindReal, false},
        {T::kindObject, T::kindAccess, true},  {T::kindPathVar, T::kindObject, true},
        {T::kindVoid, T::kindList, true},      {T::kindListVar, T::kindList, true},
        {T::kindAccess, T::kindObject, false}, {T::kindMethod, T::kindAny, true},
        {T::kindMethod, T::kindObject, false}, {T::kindString, T::kindInteger, false},
    };
    for (const Case& c : cases) {
        // A record of the kind without payload: the matrix looks at kinds only.
        T value;
        T::initDeclaration(value, c.value);
        // Cast to int because a stream prints a std::uint8_t as a character.
        EXPECT_EQ(value.isAssignableTo(c.declared), c.assignable)
            << int(c.value) << " -> " << int(c.declared);
    }
}

// Coercion changes the value itself and has its own answer for a real outside 32 bits: it succeeds
// with INT32_MIN, where writeRealResult stores 0 and bindArgument refuses. Code that moves from
// one of these calls to another changes what scripts see.
TEST(ValueTypes, CoercionForTypedOperations) {
    T value;
    value.setNumber(T::kindReal, -7.9);
    EXPECT_TRUE(value.coerceTo(T::kindInteger));
    EXPECT_EQ(value.getInteger(), -7);
    value.setNumber(T::kindReal, 1e12);
    EXPECT_TRUE(value.coerceTo(T::kindInteger));
    EXPECT_EQ(value.getInteger(), INT32_MIN);
    value.setInteger(2);
    EXPECT_TRUE(value.coerceTo(T::kindTime));
    EXPECT_EQ(value.getKind(), T::kindTime);
    EXPECT_EQ(value.getNumber(), 2.0);
    value.setString("x");
    EXPECT_FALSE(value.coerceTo(T::kindReal));
    // The text that could not become a real can still become void, which discards it.
    EXPECT_TRUE(value.coerceTo(T::kindVoid));
    EXPECT_EQ(value.getKind(), T::kindVoid);
}

// The sizes stand in brackets after the element type. A second size of 0 means one dimension, and
// a first size of 0 leaves the brackets empty. A magnitude goes by the name real, so its signature
// does not show.
TEST(ValueTypes, TypeNames) {
    T array;
    array.setArray(T::kindInteger, 3, 0, false);
    EXPECT_STREQ(array.typeName(), "integer[3]");
    EXPECT_STREQ(T::arrayTypeName(T::kindInteger, 3, 4), "integer[3,4]");
    EXPECT_STREQ(T::arrayTypeName(T::kindReal, 5, 0), "real[5]");
    EXPECT_STREQ(T::arrayTypeName(T::kindString, 0, 0), "string[]");
    T magnitude;
    magnitude.setMagnitude(1, {0, 0, 0, 1});
    EXPECT_STREQ(magnitude.typeName(), "real");
}

// A fresh variable starts with the empty value of its type: 0 in the elements, an empty text for a
// string, void for any. Declared as 2 by 3, the array has 6 elements, the last at index 5.
TEST(ValueTypes, FreshVariablesOfDeclaredTypes) {
    Declaration integers(T::kindArray, false, T::kindInteger, 2, 3);
    T* array = T::newForType(integers.record);
    EXPECT_EQ(array->getKind(), T::kindArray);
    EXPECT_EQ(array->storage(), T::storageVariable);
    EXPECT_EQ(array->elementCount(), 6);
    EXPECT_FALSE(array->openSize());
    EXPECT_EQ(static_cast<std::int32_t*>(array->elementBlock())[5], 0);
    T::recycle(array);

    Declaration text(T::kindString);
    T* local = T::newLocalFromDecl(text.record);
    EXPECT_STREQ(local->getString(), "");
    EXPECT_EQ(local->storage(), T::storageVariable);
    T::recycle(local);

    Declaration any(T::kindAny);
    T* anything = T::newLocalFromDecl(any.record);
    EXPECT_EQ(anything->getKind(), T::kindVoid);
    T::recycle(anything);
}

// Adds nothing to the fixture. GoogleTest does not let TEST and TEST_F share a suite name, so
// these tests cannot join ValueBinding.
class ValueObjectBindingTest : public ObjectModelTest {};

// A string is parsed as a path and arrives as a path variable; this happens before the test makes
// its Station object. Void binds as well, to a path variable that is void itself, so a null answer
// keeps its meaning of a refusal.
TEST_F(ValueObjectBindingTest, ObjectParametersTakePaths) {
    Declaration parameter(T::kindObject);
    T text;
    text.setString(".Models.Station");
    T* fromText = T::bindArgument(&text, parameter.record);
    ASSERT_NE(fromText, nullptr);
    EXPECT_EQ(fromText->getKind(), T::kindPathVar);
    EXPECT_EQ(fromText->getPathVar()->getPath().value_or(""), ".Models.Station");
    T::recycle(fromText);

    T none;
    T* fromVoid = T::bindArgument(&none, parameter.record);
    ASSERT_NE(fromVoid, nullptr);
    EXPECT_TRUE(fromVoid->getPathVar()->isVoid());
    T::recycle(fromVoid);

    TestObject* station = object(root, "Station");
    T objectValue;
    objectValue.setObject(station);
    T* fromObject = T::bindArgument(&objectValue, parameter.record);
    ASSERT_NE(fromObject, nullptr);
    EXPECT_EQ(fromObject->getObjectIfObject(), station);
    T::recycle(fromObject);
}

// The conversion works in place and turns the value into a variable. It keeps to the range rule of
// binding: 3e10 is refused for an integer, while 3.5 becomes 3.
TEST_F(ValueObjectBindingTest, ConvertingAStringToAnObjectLocalParsesIt) {
    Declaration local(T::kindObject);
    T value;
    value.setString(".Models.Station");
    EXPECT_TRUE(value.convertToLocal(local.record));
    EXPECT_EQ(value.getKind(), T::kindPathVar);
    EXPECT_EQ(value.storage(), T::storageVariable);

    Declaration integer(T::kindInteger);
    T real;
    real.setNumber(T::kindReal, 3e10);
    EXPECT_FALSE(real.convertToLocal(integer.record));
    // Set anew, so the second conversion does not depend on what the refused one left behind.
    real.setNumber(T::kindReal, 3.5);
    EXPECT_TRUE(real.convertToLocal(integer.record));
    EXPECT_EQ(real.getInteger(), 3);
}

// The object passed in decides the kind: a production element is stored as an access and supplies
// its own type name, an object of the tree is stored as an object.
TEST_F(ValueObjectBindingTest, ProductionElementsShowTheirOwnTypeName) {
    ProdElement element;
    T value;
    value.setObjectOrAccess(&element);
    EXPECT_EQ(value.getKind(), T::kindAccess);
    EXPECT_STREQ(value.typeName(), "prodelem");
    TestObject* station = object(root, "Station");
    value.setObjectOrAccess(station);
    EXPECT_EQ(value.getKind(), T::kindObject);
    EXPECT_STREQ(value.typeName(), "object");
}
