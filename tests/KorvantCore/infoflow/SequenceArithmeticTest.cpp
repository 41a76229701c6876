#include "KorvantCore/infoflow/SequenceArithmetic.h"

#include "KorvantCore/infoflow/ActiveTimeSequence.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/infoflow/NwTimeSequence.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/ValueArithmetic.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace sequence_arithmetic_test {

using Value = TransientObject;
using Row = std::pair<double, std::string>;

class SequenceArithmeticTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        object = add<NwTimeSequence>("Seq");
        sequence().setValueType(ldtReal);
        for (const auto& [time, value] : std::vector<std::pair<double, double>>{{0, 1}, {10, 2}}) {
            Value v;
            v.setNumber(Value::kindReal, value);
            sequence().insertAt(time, v, false);
        }
        operand.setObject(object);
    }
    ActiveTimeSequence& sequence() const { return *object->recorder(); }
    static std::vector<Row> rowsOf(const Value& value) {
        std::vector<Row> rows;
        const TimeSequence* held = TimeSequence::of(value);
        for (std::int32_t r = 1; held && r <= held->rowCount(); ++r) {
            Value cell;
            held->getCell(2, r, cell);
            std::string text;
            cell.printOn(text);
            rows.emplace_back(held->storedTime(r), text);
        }
        return rows;
    }
    static const Value& real(double value) {
        static Value v;
        v.setNumber(Value::kindReal, value);
        return v;
    }

    NwTimeSequence* object = nullptr;
    Value operand;
};

struct OperatorCase {
    const char* name;
    ValueArithmetic::Operation operation;
    bool sequenceLeft;
    double number;
    std::vector<Row> rows;
};

class SequenceOperatorTest : public SequenceArithmeticTest,
                             public testing::WithParamInterface<OperatorCase> {};

TEST_P(SequenceOperatorTest, GivesANewSequenceAndLeavesTheOperandAsItWas) {
    const OperatorCase& c = GetParam();
    const Value& number = real(c.number);
    Value result;
    const ValueArithmetic::Outcome outcome =
        c.sequenceLeft ? ValueArithmetic::apply(c.operation, operand, number, result)
                       : ValueArithmetic::apply(c.operation, number, operand, result);
    ASSERT_EQ(outcome.error, 0u);
    EXPECT_EQ(result.getKind(), Value::kindTimeSequence);
    EXPECT_EQ(rowsOf(result), c.rows);
    EXPECT_EQ(rowsOf(operand), (std::vector<Row>{{0, "1"}, {10, "2"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Operators, SequenceOperatorTest,
    testing::Values(
        OperatorCase{"add", ValueArithmetic::add, true, 5, {{0, "6"}, {10, "7"}}},
        OperatorCase{"numberPlusSequence", ValueArithmetic::add, false, 5, {{0, "6"}, {10, "7"}}},
        OperatorCase{"subtract", ValueArithmetic::subtract, true, 1, {{0, "0"}, {10, "1"}}},
        OperatorCase{"multiply", ValueArithmetic::multiply, true, 3, {{0, "3"}, {10, "6"}}},
        OperatorCase{"multiplyByZero", ValueArithmetic::multiply, true, 0, {{0, "0"}}},
        OperatorCase{"divide", ValueArithmetic::divide, true, 2, {{0, "0.5"}, {10, "1"}}}),
    ParamName<&OperatorCase::name>());

TEST_F(SequenceArithmeticTest, NegationMultipliesByMinusOne) {
    Value result;
    ASSERT_EQ(ValueArithmetic::negate(operand, result).error, 0u);
    EXPECT_EQ(rowsOf(result), (std::vector<Row>{{0, "-1"}, {10, "-2"}}));
}

TEST_F(SequenceArithmeticTest, TwoSequencesCombineAsStepFunctions) {
    auto* other = add<NwTimeSequence>("Other");
    other->recorder()->setValueType(ldtReal);
    other->recorder()->insertAt(5, real(10), false);
    Value right;
    right.setObject(other);
    Value result;
    ASSERT_EQ(ValueArithmetic::apply(ValueArithmetic::add, operand, right, result).error, 0u);
    EXPECT_EQ(rowsOf(result), (std::vector<Row>{{0, "1"}, {5, "11"}, {10, "12"}}));
}

TEST_F(SequenceArithmeticTest, MembersTakeSequenceObjectsAsOperands) {
    auto* other = add<NwTimeSequence>("Other");
    other->recorder()->setValueType(ldtReal);
    other->recorder()->insertAt(5, real(10), false);
    Value argument;
    argument.setObject(other);
    Request include("include");
    ASSERT_EQ(include.value(argument).call(sequence()).getErrorNumber(), 0u);
    EXPECT_EQ(rowsOf(operand), (std::vector<Row>{{0, "1"}, {5, "10"}, {10, "2"}}));
    Request join("join");
    const Value& joined = join.value(argument).call(sequence());
    ASSERT_EQ(joined.getErrorNumber(), 0u);
    EXPECT_EQ(rowsOf(joined), (std::vector<Row>{{0, "1"}, {5, "10"}, {10, "2"}}))
        << "merged: the other's row repeats the value in force";
}

struct RefusalCase {
    const char* name;
    ValueArithmetic::Operation operation;
    bool objectWithoutSequence;
    std::uint32_t message;
};

class SequenceRefusalTest : public SequenceArithmeticTest,
                            public testing::WithParamInterface<RefusalCase> {};

TEST_P(SequenceRefusalTest, RaisesItsMessage) {
    const RefusalCase& c = GetParam();
    Value right;
    right.assign(real(0));
    if (c.objectWithoutSequence)
        right.setObject(add<NwData>("Variable"));
    Value result;
    EXPECT_EQ(ValueArithmetic::apply(c.operation, operand, right, result).error, c.message);
    if (c.objectWithoutSequence) {
        Value left;
        left.setObject(frame->findChild("Variable"));
        EXPECT_EQ(ValueArithmetic::apply(c.operation, left, real(1), result).error,
                  SequenceArithmetic::typeMismatchMessage)
            << "an object without a sequence with a number";
    }
    EXPECT_EQ(rowsOf(operand), (std::vector<Row>{{0, "1"}, {10, "2"}}));
}

INSTANTIATE_TEST_SUITE_P(Refusals, SequenceRefusalTest,
                         testing::Values(RefusalCase{"divisionByZero", ValueArithmetic::divide,
                                                     false, TimeSequence::divisionByZeroMessage},
                                         RefusalCase{"objectWithoutSequence", ValueArithmetic::add,
                                                     true,
                                                     SequenceArithmetic::incompatibleMessage}),
                         ParamName<&RefusalCase::name>());

TEST_F(SequenceArithmeticTest, ADivisorSequenceHoldingZeroIsRefused) {
    auto* divisor = add<NwTimeSequence>("Divisor");
    divisor->recorder()->setValueType(ldtReal);
    divisor->recorder()->insertAt(5, real(0), false);
    Value right;
    right.setObject(divisor);
    Value result;
    EXPECT_EQ(ValueArithmetic::apply(ValueArithmetic::divide, operand, right, result).error,
              TimeSequence::divisionByZeroMessage);
}

TEST_F(SequenceArithmeticTest, MethodsComputeWithSequenceObjects) {
    const Answer product = evaluate("-> any\nreturn .Model.Seq * 2\n");
    EXPECT_EQ(product.error, "");
    const Answer sum = evaluate("-> any\nreturn 3 + .Model.Seq - 1\n");
    EXPECT_EQ(sum.error, "");
    const Answer quotient = evaluate("-> any\nvar zero := 0.0\nreturn .Model.Seq / zero\n");
    EXPECT_NE(quotient.error.find(loadResourceStringUtf8(TimeSequence::divisionByZeroMessage)),
              std::string::npos)
        << quotient.error;
}

TEST_F(SequenceArithmeticTest, NotTurnsABooleanSequenceAndRefusesOtherObjects) {
    auto* flags = add<NwTimeSequence>("Flags");
    flags->recorder()->setValueType(ldtBoolean);
    Value on;
    on.setBoolean(true);
    flags->recorder()->insertAt(0, on, false);
    Value flagsValue;
    flagsValue.setObject(flags);
    Value result;
    ASSERT_EQ(SequenceArithmetic::negate(flagsValue, result), 0u);
    EXPECT_EQ(rowsOf(result), (std::vector<Row>{{0, "false"}}));
    EXPECT_EQ(evaluate("-> any\nreturn not .Model.Flags\n").error, "");
    add<NwData>("Variable");
    EXPECT_NE(evaluate("-> any\nreturn not .Model.Variable\n").error, "");
}

} // namespace sequence_arithmetic_test
