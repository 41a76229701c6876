/*
 * Exercises time sequences, lists of time and value rows read as step functions, through direct
 * calls, named member requests and their saved text. The base fixture turns pairs of numbers into
 * a sequence and a sequence back into pairs, so a case can state its rows before and after an
 * operation. Stored times are relative to a reference, which is added for shown times and for the
 * time limit. Many refusals are followed by a look at the rows, because a refused operation has to
 * leave them as they were. Two parameterized fixtures run one body over time ranges and over both
 * kinds of reference.
 */
#include "KorvantBase/PhysDate.h"
#include "KorvantCore/infoflow/PassiveTimeSequence.h"
#include "KorvantCore/infoflow/Trigger.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListTextFile.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"
#include "tests/support/ScopedSetting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Value = TransientObject;
using Rows = std::vector<std::pair<double, double>>;

// Column 1 of a sequence holds the times and column 2 the values, and rows count from 1.
// sequenceOf and rowsOf both work with stored times, so a reference set on a sequence does not
// change the pairs a test compares.
class TimeSequenceTest : public ModelTest {
protected:
    // The value type is set before the first insertion, so the column is already typed when the
    // numbers arrive as reals. insertAt places a row by its time, so the pairs may be given out of
    // order.
    static std::unique_ptr<PassiveTimeSequence> sequenceOf(std::uint8_t type, const Rows& rows) {
        std::unique_ptr<PassiveTimeSequence> sequence(
            new PassiveTimeSequence(nullptr, List::copyMode));
        sequence->setValueType(type);
        for (const auto& [time, number] : rows) {
            Value value;
            if (type == ldtBoolean)
                value.setBoolean(number != 0);
            else
                value.setNumber(Value::kindReal, number);
            sequence->insertAt(time, value, false);
        }
        return sequence;
    }
    // The rows as (time, number); booleans as 0 and 1.
    static Rows rowsOf(const TimeSequence& sequence) {
        // A cell holding neither a boolean nor a number becomes -999, which no case uses as a real
        // value, so an empty cell can be told from one holding 0.
        Rows rows;
        Value value;
        for (std::int32_t row = 1; row <= sequence.rowCount(); ++row) {
            sequence.getCell(2, row, value);
            const double number = value.getKind() == Value::kindBoolean  ? value.getBoolean()
                                  : Value::isNumberKind(value.getKind()) ? value.numericValue()
                                                                         : -999;
            rows.emplace_back(sequence.storedTime(row), number);
        }
        return rows;
    }
    // The method language's index access, reading or, with a value, writing the cell.
    const Value& cellAccess(TimeSequence& sequence, std::int32_t column, std::int32_t row,
                            const Value* assigned = nullptr) {
        // The index values live in this function and the request merely points at them, which is
        // enough because accessMember has returned before they go. The answer is kept in the
        // member accessed_, so the reference handed back outlives the call; the next cellAccess
        // overwrites it, so one answer must be read before another is asked for.
        Value indexes[2];
        indexes[0].setInteger(column);
        indexes[1].setInteger(row);
        TransientObject* arguments[2] = {&indexes[0], &indexes[1]};
        Value& result = accessed_;
        // Without this, an error or number of the previous access could still stand in the result
        // after an access that sets nothing.
        result.setVoid();
        MemberAccess request;
        request.mode = assigned ? MemberAccess::assignment : 0;
        request.result = &result;
        request.assigned = assigned;
        request.arguments = arguments;
        request.argumentCount = 2;
        EXPECT_TRUE(sequence.accessMember(request));
        return result;
    }

private:
    Value accessed_;
};

TEST_F(TimeSequenceTest, ValueBeforeTheFirstPointIsTheDefaultAndAnInsertAtAnExistingTimeWins) {
    // The default 7 is in force before the first point at 10, so 5 reads 7. The last row stays in
    // force after its time, so 25 reads the 2 that began at 20.
    auto sequence = sequenceOf(ldtInteger, {{10, 1}, {20, 2}});
    Value fallback;
    fallback.setInteger(7);
    sequence->setDefaultValue(fallback);
    Value value;
    sequence->valueAt(5, value);
    EXPECT_EQ(value.getInteger(), 7);
    sequence->valueAt(25, value);
    EXPECT_EQ(value.getInteger(), 2);

    Value newer;
    newer.setInteger(9);
    // insertAt answers the number of the row it made. A new row goes behind one of equal time, and
    // a lookup takes the last row that is not later than the time asked for, so 10 reads 9 from
    // now on although the 1 is still stored.
    EXPECT_EQ(sequence->insertAt(10, newer, false), 2) << "a second row after the first";
    EXPECT_EQ(rowsOf(*sequence), (Rows{{10, 1}, {10, 9}, {20, 2}}));
    sequence->valueAt(10, value);
    EXPECT_EQ(value.getInteger(), 9);
}

TEST_F(TimeSequenceTest, CombinationWithAValueDropsTheRowsThatComeToRepeatTheOneBefore) {
    struct Case {
        TimeSequence::Operation operation;
        double operand;
        Rows before;
        Rows after;
    };
    // Adding 5 to 1, 2, 2 gives 6, 7, 7, and the second 7 goes. Multiplying by 0 makes three equal
    // values, of which the first row alone remains. The other two cases end with differing values
    // and keep their rows.
    const Case cases[] = {
        {TimeSequence::opAdd, 5, {{0, 1}, {1, 2}, {2, 2}}, {{0, 6}, {1, 7}}},
        {TimeSequence::opMultiply, 0, {{0, 1}, {1, 2}, {2, 3}}, {{0, 0}}},
        {TimeSequence::opSubtract, 1, {{0, 3}, {4, 2}}, {{0, 2}, {4, 1}}},
        {TimeSequence::opDivide, 2, {{0, 4}, {1, 8}}, {{0, 2}, {1, 4}}},
    };
    for (const Case& c : cases) {
        auto sequence = sequenceOf(ldtInteger, c.before);
        Value operand;
        operand.setNumber(Value::kindReal, c.operand);
        Value result;
        // checkOperand puts the reason of a refusal into result. combineWithValue answers with a
        // bare number, 0 when done and -1 when refused, so a caller that wants the error has to
        // ask checkOperand first.
        ASSERT_TRUE(sequence->checkOperand(result, "op", operand, c.operation));
        EXPECT_EQ(sequence->combineWithValue(operand, c.operation), 0);
        EXPECT_EQ(rowsOf(*sequence), c.after) << "operation " << c.operation;
    }
}

TEST_F(TimeSequenceTest, NotNegatesABooleanSequenceAndIsATypeMismatchOnNumbers) {
    auto flags = sequenceOf(ldtBoolean, {{0, 1}, {3, 0}});
    // The operation not works on the sequence alone; an empty value fills the operand's place in
    // both calls.
    Value none;
    Value result;
    ASSERT_TRUE(flags->checkOperand(result, "not", none, TimeSequence::opNot));
    EXPECT_EQ(flags->combineWithValue(none, TimeSequence::opNot), 0);
    EXPECT_EQ(rowsOf(*flags), (Rows{{0, 0}, {3, 1}}));

    auto numbers = sequenceOf(ldtInteger, {{0, 1}});
    EXPECT_FALSE(numbers->checkOperand(result, "not", none, TimeSequence::opNot));
    EXPECT_EQ(result.getErrorNumber(), 9169u);
}

TEST_F(TimeSequenceTest, OperandTableRefusesWhatDoesNotCombine) {
    struct Case {
        std::uint8_t valueType;
        std::uint8_t operandType;
        TimeSequence::Operation operation;
        bool allowed;
    };
    // A length can be subtracted from a length or multiplied by a plain number, but a plain number
    // cannot be added to it. Likewise a time may be added to a date with time, while multiplying a
    // date is refused. Booleans combine with booleans, not with integers.
    const Case cases[] = {
        {ldtInteger, ldtReal, TimeSequence::opAdd, true},
        {ldtLength, ldtLength, TimeSequence::opSubtract, true},
        {ldtLength, ldtReal, TimeSequence::opAdd, false},
        {ldtLength, ldtInteger, TimeSequence::opMultiply, true},
        {ldtDateTime, ldtTime, TimeSequence::opAdd, true},
        {ldtDate, ldtReal, TimeSequence::opMultiply, false},
        {ldtString, ldtString, TimeSequence::opAdd, false},
        {ldtBoolean, ldtBoolean, TimeSequence::opAnd, true},
        {ldtBoolean, ldtInteger, TimeSequence::opOr, false},
    };
    for (const Case& c : cases) {
        // The answer depends on the two types and the operation, so no sequence is needed. The
        // casts to int matter for a failure message: a std::uint8_t would be printed as a
        // character instead of a number.
        EXPECT_EQ(TimeSequence::operandTypesAllowed(c.valueType, c.operandType, c.operation),
                  c.allowed)
            << int(c.valueType) << " with " << int(c.operandType) << " by " << c.operation;
    }
}

TEST_F(TimeSequenceTest, DivisionByZeroIsRefusedBeforeAnythingChanges) {
    auto sequence = sequenceOf(ldtInteger, {{0, 4}, {2, 6}});
    Value zero;
    zero.setInteger(0);
    Value result;
    // checkOperand names the error, but combineWithValue can be called without it and so has to
    // turn down the zero itself, with -1.
    EXPECT_FALSE(sequence->checkOperand(result, "divide", zero, TimeSequence::opDivide));
    EXPECT_EQ(result.getErrorNumber(), 8195u);
    EXPECT_EQ(sequence->combineWithValue(zero, TimeSequence::opDivide), -1);
    EXPECT_EQ(rowsOf(*sequence), (Rows{{0, 4}, {2, 6}}));

    // The zero lies in the divisor sequence after the first row was already combined.
    auto divisor = sequenceOf(ldtInteger, {{0, 2}, {1, 0}});
    // At 0 the quotient 4 / 2 = 2 is already known when the walk meets the 0 at 1. The combined
    // rows therefore may not replace the old ones until the walk has reached its end.
    EXPECT_EQ(sequence->combineWith(*divisor, TimeSequence::opDivide), -1);
    EXPECT_EQ(rowsOf(*sequence), (Rows{{0, 4}, {2, 6}})) << "nothing half rewritten";
}

TEST_F(TimeSequenceTest, CombinationWithASequenceWalksBothStepFunctions) {
    // Each time at which either side changes yields a point. At 6 the other sequence has not begun
    // and its default, true, counts: 1 and 1 is 1. At 10 its 0 switches the result off, at 12 its
    // 1 switches it on again, and at 14 the 0 of the shifts ends it.
    auto shifts = sequenceOf(ldtBoolean, {{6, 1}, {14, 0}});
    auto available = sequenceOf(ldtBoolean, {{10, 0}, {12, 1}});
    Value on;
    on.setBoolean(true);
    available->setDefaultValue(on);
    ASSERT_EQ(shifts->combineWith(*available, TimeSequence::opAnd), 0);
    EXPECT_EQ(rowsOf(*shifts), (Rows{{6, 1}, {10, 0}, {12, 1}, {14, 0}}));

    // The addend has no default here, so before its first point at 5 the 1 stays as it is. After
    // that the values in force are added: 1 + 10 = 11 at 5, 2 + 10 = 12 at 10 and 2 + 20 = 22 at
    // 20.
    auto numbers = sequenceOf(ldtInteger, {{0, 1}, {10, 2}});
    auto addend = sequenceOf(ldtInteger, {{5, 10}, {20, 20}});
    ASSERT_EQ(numbers->combineWith(*addend, TimeSequence::opAdd), 0);
    EXPECT_EQ(rowsOf(*numbers), (Rows{{0, 1}, {5, 11}, {10, 12}, {20, 22}}));
}

TEST_F(TimeSequenceTest, RowsBeyondTheTimeLimitAreNotUsed) {
    auto numbers = sequenceOf(ldtInteger, {{0, 1}, {10, 2}, {30, 3}});
    // The row at 30 lies past the limit of 20 and drops out of the combined sequence altogether;
    // it is not carried along with its old 3.
    numbers->setTimeLimit(20);
    auto addend = sequenceOf(ldtInteger, {{0, 1}});
    ASSERT_EQ(numbers->combineWith(*addend, TimeSequence::opAdd), 0);
    EXPECT_EQ(rowsOf(*numbers), (Rows{{0, 2}, {10, 3}}));
}

// The time limit is a time like the points it is compared with, their stored times with the
// reference added: of a sequence whose points count from 50, a limit of 70 keeps the point
// stored at 10 (60) and ends before the one stored at 30 (80).
TEST_F(TimeSequenceTest, TheTimeLimitEndsTheRowsByTheirTimesWithTheReferenceAdded) {
    struct Case {
        const char* limited;
        Rows mine;
        Rows other;
        Rows combined;
    };
    // Limited itself, the sequence counts 0 and 10 as 50 and 60, where the other's 1 is in force:
    // 1 + 1 = 2 and 2 + 1 = 3, while the row at 30 counts as 80 and goes. With the other one
    // limited, its 5 counts as 80 and is left out, and at 90 neither its 5 nor its 1 is added, so
    // the 1 there stays 1.
    const Case cases[] = {
        {"this", {{0, 1}, {10, 2}, {30, 3}}, {{50, 1}}, {{0, 2}, {10, 3}}},
        {"the other", {{0, 1}, {90, 1}}, {{0, 1}, {30, 5}}, {{0, 2}, {90, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limited: " << c.limited);
        auto numbers = sequenceOf(ldtReal, c.mine);
        auto addend = sequenceOf(ldtReal, c.other);
        // The comparison goes through std::string because == on two character pointers would
        // compare addresses, not texts. The reference then gives the limit to one of the two
        // sequences without copying it.
        TimeSequence& limited = std::string(c.limited) == "this" ? *numbers : *addend;
        limited.setReferenceTime(50);
        limited.setTimeLimit(70);
        Value zero;
        zero.setNumber(Value::kindReal, 0);
        addend->setDefaultValue(zero);
        ASSERT_EQ(numbers->combineWith(*addend, TimeSequence::opAdd), 0);
        EXPECT_EQ(rowsOf(*numbers), c.combined);
    }
}

TEST_F(TimeSequenceTest, RepeatFillsPeriodsUpToTheEndAndRefusesANegativeIncrement) {
    auto source = sequenceOf(ldtInteger, {{0, 1}, {5, 2}});
    auto target = sequenceOf(ldtInteger, {{3, 9}});
    // The arguments after the source are the start, the period taken from it, the increment
    // between copies and the end. Copies begin at 0, 10, 20 and 30; the end is included, so the
    // row at 30 is written and the one at 35 is not. The target's earlier row at 3 is replaced,
    // not merged.
    ASSERT_TRUE(target->repeatFrom(*source, 0, 10, 10, 3 * 10));
    EXPECT_EQ(rowsOf(*target), (Rows{{0, 1}, {5, 2}, {10, 1}, {15, 2}, {20, 1}, {25, 2}, {30, 1}}));

    auto kept = sequenceOf(ldtInteger, {{3, 9}});
    // With an increment of -10 the copies would move away from the end at 30. The answer false
    // comes with the old row still in place.
    EXPECT_FALSE(kept->repeatFrom(*source, 0, 10, -10, 30));
    EXPECT_EQ(rowsOf(*kept), (Rows{{3, 9}}));
}

// A source row whose time cell was emptied has no time point: it is passed over, not taken as a
// point one second before each period.
TEST_F(TimeSequenceTest, RepeatPassesOverSourceRowsWithoutATime) {
    auto source = sequenceOf(ldtInteger, {{0, 1}, {5, 2}, {7, 3}});
    // The empty value clears the time of the second row and leaves its 2 standing. That 2 is
    // absent from the result, while the row behind it is still copied, to 7 and 17; its next copy,
    // at 27, would lie past the end.
    source->setCell(1, 2, Value(), false);
    auto target = sequenceOf(ldtInteger, {});
    ASSERT_TRUE(target->repeatFrom(*source, 0, 10, 10, 20));
    EXPECT_EQ(rowsOf(*target), (Rows{{0, 1}, {7, 3}, {10, 1}, {17, 3}, {20, 1}}));
}

// A source row before the reference lies before every period, as one after the period lies
// beyond it: it is passed over, not written a period later among the rows before it.
TEST_F(TimeSequenceTest, RepeatPassesOverSourceRowsBeforeThePeriod) {
    // Moved by one increment, the 3 at -5 would land at 5, between the rows at 0 and 8 of the
    // period before.
    auto source = sequenceOf(ldtInteger, {{-5, 3}, {0, 1}, {8, 2}});
    auto target = sequenceOf(ldtInteger, {});
    ASSERT_TRUE(target->repeatFrom(*source, 0, 10, 10, 20));
    EXPECT_EQ(rowsOf(*target), (Rows{{0, 1}, {8, 2}, {10, 1}, {18, 2}, {20, 1}}));

    auto before = sequenceOf(ldtInteger, {{-5, 3}});
    auto kept = sequenceOf(ldtInteger, {{3, 9}});
    // Having nothing to copy is a success, not a refusal: the call answers true and the target
    // still loses its old row at 3.
    ASSERT_TRUE(kept->repeatFrom(*before, 0, 10, 10, 20));
    EXPECT_EQ(rowsOf(*kept), Rows{}) << "no row inside the period, none written";
}

// A repetition that would write more rows than a list holds, or never reach its end, is
// refused before anything changes; one whose period holds no row of the source writes none, at
// once.
TEST_F(TimeSequenceTest, RepeatRefusesMoreRowsThanAListHoldsAndEndsWithoutRowsToWrite) {
    struct Case {
        double firstRow;
        double period;
        double end;
        bool done;
        Rows rows;
    };
    // A period of 1e-3 up to 1e9 would mean 1e12 copies, 1e-300 up to 1 far more, and an infinite
    // end is not reached by any number of them. In the last case the rows at 2 and 5 both lie
    // outside a period of 1, so nothing is to be written and the 1e12 periods need not be walked.
    const Case cases[] = {
        {0, 1e-3, 1e9, false, {{3, 9}}},
        {0, 1e-300, 1, false, {{3, 9}}},
        {0, 10, std::numeric_limits<double>::infinity(), false, {{3, 9}}},
        {2, 1, 1e12, true, {}},
    };
    for (const Case& c : cases) {
        auto source = sequenceOf(ldtInteger, {{c.firstRow, 1}, {5, 2}});
        auto target = sequenceOf(ldtInteger, {{3, 9}});
        EXPECT_EQ(target->repeatFrom(*source, 0, c.period, c.period, c.end), c.done)
            << c.period << " " << c.end;
        EXPECT_EQ(rowsOf(*target), c.rows) << c.period << " " << c.end;
    }
}

// Far from 0 an increment of a second does not move the start: a repetition over a few periods
// there is refused before anything changes instead of writing its first period without end.
TEST_F(TimeSequenceTest, RepeatRefusesAnIncrementTooSmallToMoveTheStart) {
    // Doubles near 1e20 are 16384 apart, so adding 1 gives the same number back, while start +
    // 65536 is four such steps further and a true end. The difference between end and start alone,
    // 65536 periods, would not reveal this.
    auto source = sequenceOf(ldtInteger, {{0, 1}, {0.5, 2}});
    for (const double start : {1e20, -1e20}) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        auto target = sequenceOf(ldtInteger, {{3, 9}});
        EXPECT_FALSE(target->repeatFrom(*source, start, 1, 1, start + 65536));
        EXPECT_EQ(rowsOf(*target), (Rows{{3, 9}}));
    }
    auto nearZero = sequenceOf(ldtInteger, {});
    // Near 1e6 a step of 1 is exact: the first period gives 1e6 and 1e6 + 0.5, the second starts
    // on the end itself, which is still written, and its half step lies beyond.
    ASSERT_TRUE(nearZero->repeatFrom(*source, 1e6, 1, 1, 1e6 + 1));
    EXPECT_EQ(rowsOf(*nearZero), (Rows{{1e6, 1}, {1e6 + 0.5, 2}, {1e6 + 1, 1}}));
}

// A source time that is no finite number never passes the end: the repetition is refused before
// anything changes, instead of writing that time into every period without end.
TEST_F(TimeSequenceTest, RepeatRefusesASourceTimeThatIsNoFiniteNumber) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
    // Comparing a NaN by < or > is false whatever the other side, and minus infinity stays minus
    // infinity however much is added, so waiting for either to pass 30 would not end. Plus
    // infinity is past the end at once but is refused too. The bad time stands in the first row in
    // some cases and in the second in others, so looking at one row is not enough.
    const Rows sources[] = {
        {{-infinity, 1}, {5, 2}}, {{0, 1}, {notANumber, 2}}, {{notANumber, 1}},
        {{0, 1}, {infinity, 2}},  {{-infinity, 1}},
    };
    for (const Rows& rows : sources) {
        SCOPED_TRACE(testing::Message() << "first source time " << rows.front().first);
        auto source = sequenceOf(ldtInteger, {});
        Value time;
        Value value;
        // Written cell by cell: an insertion by time would not place a NaN.
        for (std::int32_t row = 1; row <= static_cast<std::int32_t>(rows.size()); ++row) {
            time.setTime(rows[static_cast<std::size_t>(row - 1)].first);
            value.setInteger(
                static_cast<std::int32_t>(rows[static_cast<std::size_t>(row - 1)].second));
            // Writing the time cell makes the row directly after the last one, and the value then
            // goes into a row that exists. The rows have to be written in ascending order of their
            // numbers, since a sequence takes no write beyond the row after the last.
            source->setCell(1, row, time, false);
            source->setCell(2, row, value, false);
        }
        auto target = sequenceOf(ldtInteger, {{3, 9}});
        EXPECT_FALSE(target->repeatFrom(*source, 0, 10, 10, 30));
        EXPECT_EQ(rowsOf(*target), (Rows{{3, 9}}));
    }
}

TEST_F(TimeSequenceTest, SortByTimeKeepsRowsOfEqualTimeInTheirOrder) {
    auto sequence = sequenceOf(ldtInteger, {{0, 1}, {5, 2}, {5, 3}, {9, 4}});
    Value late;
    late.setTime(1);
    // Times written over, out of order.
    sequence->setCell(1, 1, late, false);
    late.setTime(7);
    sequence->setCell(1, 4, late, false);
    late.setTime(5);
    sequence->setCell(1, 2, late, false);
    // The times now stand as 1, 5, 5, 7, already in order, so this sort has nothing to move and
    // must leave the two rows at 5 with 2 before 3.
    sequence->sortByTime();
    EXPECT_EQ(rowsOf(*sequence), (Rows{{1, 1}, {5, 2}, {5, 3}, {7, 4}}));
    // Now the first row has to travel: 6, 5, 5, 7 becomes 5, 5, 6, 7. The pair at 5 moves up
    // together and keeps its order, which matters because the later of two equal times is the one
    // a lookup takes.
    late.setTime(6);
    sequence->setCell(1, 1, late, false);
    sequence->sortByTime();
    EXPECT_EQ(rowsOf(*sequence), (Rows{{5, 2}, {5, 3}, {6, 1}, {7, 4}}));
}

TEST_F(TimeSequenceTest, DataTypeNamesTheValueColumnAndEmptyValuesTakeTheDefault) {
    auto sequence = sequenceOf(ldtInteger, {{0, 1}, {5, 2}});
    {
        Request read("DataType");
        EXPECT_STREQ(read.call(*sequence).getString(), "integer");
    }
    EXPECT_EQ(Request("DataType").text("Real").assign(*sequence).getErrorNumber(), 0u);
    EXPECT_EQ(sequence->valueType(), ldtReal);
    // Both names are refused with the same error, and the column stays real as set just before.
    EXPECT_EQ(Request("DataType").text("table").assign(*sequence).getErrorNumber(), 8634u);
    EXPECT_EQ(Request("DataType").text("colour").assign(*sequence).getErrorNumber(), 8634u);
    EXPECT_EQ(sequence->valueType(), ldtReal);

    Value fallback;
    fallback.setNumber(Value::kindReal, 9);
    sequence->setDefaultValue(fallback);
    // fillEmptyValues writes the default 9 into the emptied cell itself. Without that call rowsOf
    // would show -999 here, since it reads the cell and does not put the default in its place.
    sequence->clearCell(2, 2, false);
    sequence->fillEmptyValues();
    EXPECT_EQ(rowsOf(*sequence), (Rows{{0, 1}, {5, 9}}));
}

TEST_F(TimeSequenceTest, JoinMergesIntoANewSequenceAggregateKeepsEveryRowIncludeAddsATable) {
    auto sequence = sequenceOf(ldtInteger, {{0, 1}, {10, 2}});
    auto other = sequenceOf(ldtInteger, {{5, 1}, {10, 3}});
    Request join("join");
    // In time order the rows of both are 1 at 0, 1 at 5, 2 at 10 and 3 at 10. The second 1 repeats
    // the value before it and goes, while both rows at 10 stay because their values differ, this
    // sequence's own first.
    const List* joined = join.list(other.get()).call(*sequence).getList();
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(rowsOf(static_cast<const TimeSequence&>(*joined)), (Rows{{0, 1}, {10, 2}, {10, 3}}))
        << "the repeated 1 at 5 is merged away";
    // Called with a list, this member puts the rows of both together and keeps repeated values.
    // The method aggregate, called directly and without arguments in a later test, does the
    // reverse and removes them.
    Request aggregate("aggregate");
    const List* kept = aggregate.list(other.get()).call(*sequence).getList();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(rowsOf(static_cast<const TimeSequence&>(*kept)),
              (Rows{{0, 1}, {5, 1}, {10, 2}, {10, 3}}));
    EXPECT_EQ(rowsOf(*sequence), (Rows{{0, 1}, {10, 2}})) << "unchanged";

    auto* table = new Table(nullptr, List::copyMode);
    table->setColumnDataType(1, ldtTime);
    table->setColumnDataType(2, ldtInteger);
    // The tuples are row, time and number. Included, the 1 at 3 repeats the 1 already in force
    // since 0 and goes, while the 7 at 4 changes the value and stays.
    for (const auto& [row, time, number] :
         std::vector<std::tuple<std::int32_t, double, std::int32_t>>{{1, 3, 1}, {2, 4, 7}}) {
        Value cell;
        cell.setTime(time);
        ASSERT_TRUE(table->setCell(1, row, cell, false));
        cell.setInteger(number);
        ASSERT_TRUE(table->setCell(2, row, cell, false));
    }
    Request include("include");
    // Unlike join, include changes the sequence it is called on, so the rows are read from
    // sequence and not from an answer.
    EXPECT_EQ(include.list(table).call(*sequence).getErrorNumber(), 0u);
    EXPECT_EQ(rowsOf(*sequence), (Rows{{0, 1}, {4, 7}, {10, 2}})) << "the repeated 1 goes";
    Request refused("include");
    EXPECT_EQ(refused.integer(3).call(*sequence).getErrorNumber(), 8541u);
    // The table was made with new and no smart pointer holds it, so the test gives it up itself
    // once both requests are done.
    table->releaseFrom(nullptr);
}

TEST_F(TimeSequenceTest, JoinAndAggregateRefuseASequenceOfValuesThisOneDoesNotTake) {
    auto sequence = sequenceOf(ldtInteger, {{0, 1}});
    std::unique_ptr<PassiveTimeSequence> texts(new PassiveTimeSequence(nullptr, List::copyMode));
    Value text;
    text.setString("many");
    texts->insertAt(5, text, false);
    Value expected;
    // The expected error is taken from the value column's own check, not written down as a number.
    // Both members have to report that same error for a sequence holding a text.
    ASSERT_FALSE(sequence->checkValueForCell(expected, text, 2, 1));
    for (const char* member : {"join", "aggregate"}) {
        Request request(member);
        const Value& result = request.list(texts.get()).call(*sequence);
        EXPECT_EQ(result.getErrorNumber(), expected.getErrorNumber()) << member;
        // A refusal hands out no list, not even one holding the rows that would have fitted.
        EXPECT_EQ(result.getList(), nullptr) << member;
    }
    EXPECT_EQ(rowsOf(*sequence), (Rows{{0, 1}}));
}

TEST_F(TimeSequenceTest, ASequenceIncludingItselfKeepsItsSteps) {
    auto sequence = sequenceOf(ldtInteger, {{0, 1}, {10, 2}});
    Request include("include");
    // Source and target are one list, so the rows being read are also the ones being changed. With
    // each row present twice the values would run 1, 1, 2, 2; the repeats are merged away and the
    // two old steps remain.
    EXPECT_EQ(include.list(sequence.get()).call(*sequence).getErrorNumber(), 0u);
    EXPECT_EQ(rowsOf(*sequence), (Rows{{0, 1}, {10, 2}})) << "each repeated row merged away";
}

TEST_F(TimeSequenceTest, InsertAndIncludeTakeOnlyTimesAndValuesTheirColumnsTake) {
    auto sequence = sequenceOf(ldtInteger, {{0, 1}});
    Value text;
    text.setString("soon");
    Value expected;
    // Column 1 is asked here, the times, where the test before asked column 2. The 2 given as
    // value is acceptable, so the error has to come from the time.
    ASSERT_FALSE(sequence->checkValueForCell(expected, text, 1, 1));
    Request insert("insert");
    EXPECT_EQ(insert.value(text).integer(2).call(*sequence).getErrorNumber(),
              expected.getErrorNumber())
        << "the time column's own error";
    EXPECT_EQ(rowsOf(*sequence), (Rows{{0, 1}}));

    // Each table: (column 1 type, column 2 type, first time cell, first value cell).
    struct Case {
        std::uint8_t timeType;
        std::uint8_t valueType;
        const char* time;
        const char* value;
    };
    // One cell of each table is wrong for the sequence, and a null pointer marks the other one,
    // which gets an acceptable 5 or 3. The table's own columns are typed to take both, so the
    // refusal can come from include alone.
    for (const Case& c : {Case{ldtString, ldtInteger, "early", nullptr},
                          Case{ldtTime, ldtString, nullptr, "many"}}) {
        auto* table = new Table(nullptr, List::copyMode);
        table->setColumnDataType(1, c.timeType);
        table->setColumnDataType(2, c.valueType);
        Value cell;
        if (c.time)
            cell.setString(c.time);
        else
            cell.setTime(5);
        ASSERT_TRUE(table->setCell(1, 1, cell, false));
        if (c.value)
            cell.setString(c.value);
        else
            cell.setInteger(3);
        ASSERT_TRUE(table->setCell(2, 1, cell, false));
        Request include("include");
        // The choice avoids streaming a null pointer: exactly one of the two texts is set in each
        // case.
        EXPECT_NE(include.list(table).call(*sequence).getErrorNumber(), 0u)
            << (c.time ? c.time : c.value);
        EXPECT_EQ(rowsOf(*sequence), (Rows{{0, 1}})) << "nothing included";
        table->releaseFrom(nullptr);
    }
}

TEST_F(TimeSequenceTest, AggregateAndDeleteIntervalRemoveRowsByValueAndTime) {
    // Rows go where they repeat the value directly before them, so those at 1 and 3 disappear. The
    // 1 at 4 equals the first value but follows a 2, and stays.
    auto sequence = sequenceOf(ldtInteger, {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 1}});
    sequence->aggregate();
    EXPECT_EQ(rowsOf(*sequence), (Rows{{0, 1}, {2, 2}, {4, 1}}));
    // Both bounds belong to the interval: the rows at 2 and at 4 go.
    sequence->deleteInterval(2, 4);
    EXPECT_EQ(rowsOf(*sequence), (Rows{{0, 1}}));
    sequence->deleteInterval(7, 7);
    EXPECT_EQ(rowsOf(*sequence), (Rows{{0, 1}})) << "no row at 7";
}

// An empty value cell stands for the default value: it goes where that is in force already and
// ends any other value before it; without a default value it equals only another empty cell.
// -999 marks the empty cells.
TEST_F(TimeSequenceTest, AggregateTakesAnEmptyValueForTheDefaultValue) {
    struct Case {
        bool zeroByDefault;
        Rows rows;
    };
    // The values are 1, empty, empty, 0. With 0 as default the first empty cell ends the 1 and
    // counts as 0, so the second empty cell and the 0 at 30 both repeat it and go. Without a
    // default the second empty cell still repeats the first, but the 0 is something new and stays.
    const Case cases[] = {
        {true, {{0, 1}, {10, -999}}},
        {false, {{0, 1}, {10, -999}, {30, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.zeroByDefault ? "0 by default" : "no default"));
        auto sequence = sequenceOf(ldtInteger, {{0, 1}, {10, 1}, {20, 1}, {30, 0}});
        Value byDefault;
        // Left unset, the value is empty, and handing it to setDefaultValue means having no
        // default.
        if (c.zeroByDefault)
            byDefault.setInteger(0);
        sequence->setDefaultValue(byDefault);
        const Value empty;
        sequence->setCell(2, 2, empty, false);
        sequence->setCell(2, 3, empty, false);
        sequence->aggregate();
        EXPECT_EQ(rowsOf(*sequence), c.rows);
    }
}

TEST_F(TimeSequenceTest, PointsBeforeTheReferenceAreFoundAndKeptInOrder) {
    // Relative to a reference of 100, the points at 50 and 60 lie before it.
    auto sequence = sequenceOf(ldtInteger, {{-50, 1}, {50, 2}, {-40, 3}});
    // The pair given last, at -40, is placed between the two inserted before it, so negative times
    // are ordered by value and not by distance from 0.
    EXPECT_EQ(rowsOf(*sequence), (Rows{{-50, 1}, {-40, 3}, {50, 2}}));
    struct Case {
        double x;
        double value;
    };
    // -45 lies after -50 and before -40, so the 1 is still in force. -40 is itself the start of
    // the 3, which lasts past 0 until 50.
    for (const Case& c : {Case{-45, 1}, Case{-40, 3}, Case{0, 3}, Case{60, 2}}) {
        Value value;
        sequence->valueAt(c.x, value);
        EXPECT_EQ(value.numericValue(), c.value) << c.x;
    }
    bool exact = false;
    EXPECT_EQ(sequence->findRow(-50, &exact), 1);
    EXPECT_TRUE(exact);
    // Equal bounds name a single time point and remove the row standing exactly there.
    sequence->deleteInterval(-40, -40);
    EXPECT_EQ(rowsOf(*sequence), (Rows{{-50, 1}, {50, 2}}));
}

TEST_F(TimeSequenceTest, MembersReadInsertCombineAndRepeat) {
    auto sequence = sequenceOf(ldtInteger, {});
    Value fallback;
    fallback.setInteger(4);
    ASSERT_EQ(Request("DefaultValue").value(fallback).assign(*sequence).getErrorNumber(), 0u);
    for (const auto& [time, number] : Rows{{10, 1}, {20, 2}, {30, 2}}) {
        Request insert("insert");
        ASSERT_EQ(insert.number(time, Value::kindTime)
                      .integer(static_cast<std::int32_t>(number))
                      .call(*sequence)
                      .getErrorNumber(),
                  0u);
    }
    {
        Request value("Value");
        EXPECT_EQ(value.number(5, Value::kindTime).call(*sequence).getInteger(), 4)
            << "the default before the first point";
    }
    // 1, 2, 2 become 6, 7, 7, and the row at 30 goes as a repeat, just as when combineWithValue is
    // called directly.
    Request add("add");
    ASSERT_EQ(add.integer(5).call(*sequence).getErrorNumber(), 0u);
    EXPECT_EQ(rowsOf(*sequence), (Rows{{10, 6}, {20, 7}}));

    Request divide("divide");
    EXPECT_EQ(divide.integer(0).call(*sequence).getErrorNumber(), 8195u);
    EXPECT_EQ(rowsOf(*sequence), (Rows{{10, 6}, {20, 7}}));

    // With one time instead of two, the row at that time goes and the later row at 20 stays.
    Request remove("deleteInterval");
    ASSERT_EQ(remove.number(10, Value::kindTime).call(*sequence).getErrorNumber(), 0u);
    EXPECT_EQ(rowsOf(*sequence), (Rows{{20, 7}}));

    Request dialog("openDialogBox");
    EXPECT_EQ(dialog.call(*sequence).getErrorNumber(), 0u);
    EXPECT_EQ(rowsOf(*sequence), (Rows{{20, 7}})) << "no effect";

    Request refused("insert");
    EXPECT_NE(refused.number(30, Value::kindTime).text("abc").call(*sequence).getErrorNumber(), 0u);
    EXPECT_NE(Request("DefaultValue").text("abc").assign(*sequence).getErrorNumber(), 0u);
    EXPECT_EQ(rowsOf(*sequence), (Rows{{20, 7}})) << "the refused value is not inserted";

    // An empty value given as the time is refused as an argument; it does not stand for time 0.
    Request voidTime("insert");
    Value none;
    EXPECT_EQ(voidTime.value(none).integer(1).call(*sequence).getErrorNumber(), 8541u);

    auto source = sequenceOf(ldtInteger, {{0, 1}, {5, 2}});
    Request repeat("repeat");
    // Three copies at a distance of 10 give 2 rows each, at 0, 5, 10, 15, 20 and 25, and the end
    // at 30 starts one more, which makes 7. The sequence's own row of 7 at 20 is replaced.
    ASSERT_EQ(repeat.list(source.get())
                  .number(10, Value::kindTime)
                  .number(3, Value::kindReal)
                  .call(*sequence)
                  .getErrorNumber(),
              0u);
    EXPECT_EQ(rowsOf(*sequence).size(), 7u);
    Request backwards("repeat");
    EXPECT_EQ(backwards.list(source.get())
                  .number(-10, Value::kindTime)
                  .number(3, Value::kindReal)
                  .call(*sequence)
                  .getErrorNumber(),
              8634u);
    EXPECT_EQ(rowsOf(*sequence).size(), 7u) << "refused before anything changed";
}

TEST_F(TimeSequenceTest, SequenceReadWithoutDefaultValueHasTheEmptyText) {
    auto sequence = sequenceOf(ldtString, {});
    Value text;
    text.setString("late");
    sequence->insertAt(10, text, false);
    KeywordTextFile file;
    std::string body = file.write([&](ObjFileWriter& writer) { sequence->writeTo(writer); });
    // The position is checked before it is used, because erasing at npos would throw. The search
    // for the line's end starts from this position, so one line is cut out and the block around it
    // stays whole.
    const std::size_t key = body.find("defValue");
    ASSERT_NE(key, std::string::npos) << body;
    // The default value's line goes: the block as an older file holds it.
    body.erase(key, body.find('\n', key) + 1 - key);
    file.writeText(KeywordTextFile::header("18.0.0") + body);
    std::unique_ptr<TolvaneObject> read(ReaderRegistries::readListObject(file.read()));
    ASSERT_NE(read, nullptr);
    // The static_cast below checks nothing at run time, so the kind of the object has to be
    // settled first.
    ASSERT_TRUE(read->isKindOf(PassiveTimeSequence::Class()));
    Value value;
    // 5 lies before the one point at 10, so the lookup has to answer with the default value and
    // not with the stored text.
    static_cast<PassiveTimeSequence&>(*read).valueAt(5, value);
    EXPECT_STREQ(value.getString(), "");
}

// The reference date is saved as its number under the model's base year and read back through
// the correction for the base year of the file being read.
TEST_F(TimeSequenceTest, TheReferenceDateOfAFileWithAnotherBaseYearIsTheSameDay) {
    auto sequence = sequenceOf(ldtReal, {{10, 1}});
    double reference = 0;
    // The number mkTime gives for 15 July 2024 counts from the base year in force at this moment,
    // and the file takes it over in that form.
    PhysDate::mkTime({0, 0, 0, 15, 7, 2024}, reference);
    sequence->setReferenceDate(reference);
    KeywordTextFile file;
    file.write([&](ObjFileWriter& writer) { sequence->writeTo(writer); });

    // The old base year is passed as the value to go back to. Arguments are evaluated before the
    // constructor runs, so getBaseYear still answers the year from before the change.
    ScopedSetting baseYear(PhysDate::setBaseYear, 2000, PhysDate::getBaseYear());
    std::unique_ptr<TolvaneObject> read;
    {
        // The correction has to be in force while the object is read and gone afterwards, which is
        // why the reading has a block of its own.
        PhysDate::DiskCorrectionScope fileDates(1970, nullptr);
        read.reset(ReaderRegistries::readListObject(file.read()));
    }
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->isKindOf(PassiveTimeSequence::Class()));
    double sameDay = 0;
    // The day is worked out again under the new base year. Comparing with the earlier reference
    // would set two numbers side by side that count from different years.
    PhysDate::mkTime({0, 0, 0, 15, 7, 2024}, sameDay);
    EXPECT_EQ(static_cast<PassiveTimeSequence&>(*read).referenceDate(), sameDay);
}

// A sequence has no gaps: the index access reaches the row after the last, which a write
// adds, and no further.
TEST_F(TimeSequenceTest, IndexAccessReachesNoFurtherThanTheRowAfterTheLast) {
    struct Case {
        std::int32_t column;
        std::int32_t row;
        bool write;
        std::uint32_t error;
        std::int32_t rowsAfter;
    };
    // With two rows present, row 3 may be written through either column and then exists. Reading
    // row 3 is no error either but adds nothing. Row 4 is refused for writing and reading alike,
    // and column 3 is refused even on an existing row.
    const Case cases[] = {
        {1, 3, true, 0, 3},    {2, 3, true, 0, 3},  {1, 4, true, 8550, 2},  {1, 5, true, 8550, 2},
        {3, 1, true, 8550, 2}, {2, 3, false, 0, 2}, {2, 4, false, 8550, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " row " << c.row
                                        << (c.write ? " write" : " read"));
        auto sequence = sequenceOf(ldtReal, {{10, 1}, {20, 2}});
        Value written;
        // Both columns get the number 30, as a time in column 1 and as a real in column 2, so a
        // refusal comes from the position and not from the kind of value.
        written.setNumber(c.column == 1 ? Value::kindTime : Value::kindReal, 30);
        const Value& result = cellAccess(*sequence, c.column, c.row, c.write ? &written : nullptr);
        EXPECT_EQ(result.getErrorNumber(), c.error);
        EXPECT_EQ(sequence->rowCount(), c.rowsAfter);
        if (c.error) {
            EXPECT_EQ(rowsOf(*sequence), (Rows{{10, 1}, {20, 2}})) << "refused, nothing written";
        }
    }
}

// The editor's and the text file's cell texts reach no further either: a row far below the last,
// or before the first, is refused with the message of the index access.
TEST_F(TimeSequenceTest, CellTextReachesNoFurtherThanTheRowAfterTheLast) {
    struct Case {
        std::int32_t column;
        std::int32_t row;
        bool written;
        std::int32_t rowsAfter;
    };
    // Row 3 is again the furthest that can be written. The rows from 1 << 24 upwards have to be
    // turned down without creating the millions of rows between, and negative rows and columns are
    // refused in the same way.
    const Case cases[] = {
        {1, 3, true, 3},   {2, 3, true, 3},        {1, 4, false, 2},
        {2, 4, false, 2},  {1, 1 << 24, false, 2}, {2, (1 << 24) + 5, false, 2},
        {1, -1, false, 2}, {2, -7, false, 2},      {-1, 1, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " row " << c.row);
        auto sequence = sequenceOf(ldtReal, {{10, 1}, {20, 2}});
        // Emptied for each case, so that a message found below comes from this call and not from
        // the case before.
        console.output.clear();
        EXPECT_EQ(sequence->setCellText({c.column, c.row, "30"}, false, false), c.written);
        EXPECT_EQ(sequence->rowCount(), c.rowsAfter);
        if (!c.written) {
            EXPECT_NE(console.output.find("beyond the list dimensions"), std::string::npos)
                << console.output;
            EXPECT_EQ(rowsOf(*sequence), (Rows{{10, 1}, {20, 2}})) << "refused, nothing written";
        }
    }
}

// A text file's lines go to the rows one after another. A blank line leaves a row empty, which
// a sequence cannot keep: the next line is refused once, the reading ends there and fails.
TEST_F(TimeSequenceTest, ATextFileWithABlankLineFailsToReadAtTheLineAfterIt) {
    struct Case {
        const char* file;
        bool read;
        Rows rows;
        std::size_t refusals;
        const char* error;
    };
    // In the second file the blank line takes row 3, which stays empty and so does not exist. The
    // line after it goes to row 4, two past the last row, and is refused; the two rows read before
    // it remain in the sequence even though the reading fails.
    const Case cases[] = {
        {"sequence-rows.txt", true, {{10, 1}, {20, 2}, {30, 3}}, 0, nullptr},
        {"sequence-rows-after-a-blank-line.txt",
         false,
         {{10, 1}, {20, 2}},
         1,
         "Error in line 5: Cannot read the file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto sequence = sequenceOf(ldtReal, {});
        const std::u16string path =
            (std::filesystem::path(KORVANT_FIXTURES) / "lists" / c.file).u16string();
        console.output.clear();
        EXPECT_EQ(ListTextFile::read(*sequence, path.c_str(), 65001), c.read);
        EXPECT_EQ(rowsOf(*sequence), c.rows);
        // Counting the message, not just finding it, shows that the reading stops at the first
        // refused line: going on would add a refusal for a further line. The search resumes one
        // character behind each hit, so the same one is not found twice.
        std::size_t refusals = 0;
        for (std::size_t at = console.output.find("beyond the list dimensions");
             at != std::string::npos;
             at = console.output.find("beyond the list dimensions", at + 1))
            ++refusals;
        EXPECT_EQ(refusals, c.refusals) << console.output;
        if (c.error) {
            EXPECT_NE(console.output.find(c.error), std::string::npos) << console.output;
        }
    }
}

TEST_F(TimeSequenceTest, ASequenceWhoseTextEndsInsideItIsNotedAsAReadError) {
    auto sequence = sequenceOf(ldtReal, {{0, 1}, {10, 2}});
    KeywordTextFile file;
    std::string body = file.write([&](ObjFileWriter& writer) { sequence->writeTo(writer); });
    // The last brace is the one that closes the sequence's own block. Erasing from there to the
    // end leaves the contents whole and takes away just their ending.
    const std::size_t closing = body.rfind('}');
    ASSERT_NE(closing, std::string::npos) << body;
    body.erase(closing);
    file.writeText(KeywordTextFile::header("18.0.0") + body);
    // This recorder hides the fixture's console of the same name, and it is created directly
    // before the reading, so its output can be compared as a whole and not merely searched.
    ConsoleRecorder console;
    std::unique_ptr<TolvaneObject> read(ReaderRegistries::readListObject(file.read()));
    // The object is still handed out when its text breaks off; the error shows in the console text
    // alone.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(console.output,
              "Read error. Last Keyword was " + std::string(read->getClassName()) + "\n");
}

} // namespace

namespace time_sequence_test {

// One range request: the member's name, the two times and the expected number. The times are given
// relative to the reference, so a case with absolute dates can use the same small numbers as one
// without.
struct RangeCase {
    const char* name;
    const char* member;
    bool absolute;
    double from;
    double to;
    double answer;
};

class TimeRangeTest : public TimeSequenceTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(TimeRangeTest, RangeFunctionsOverTwoTimesTakeTheValuesOfTheRowsBetween) {
    const RangeCase& c = GetParam();
    auto sequence = sequenceOf(ldtReal, {{0, 1}, {10, 2}, {20, 4}, {30, 8}});
    // 400 days of 86400 seconds, far from the stored times of 0 to 30, so a range compared without
    // taking the reference into account would not meet a row.
    const double reference = 86400 * 400;
    Request request(c.member);
    if (c.absolute) {
        sequence->setAbsolute(true);
        sequence->setReferenceDate(reference);
        // The dates are passed as reference + 5 and reference + 25, while the rows stay stored at
        // 10 and 20. The answer can be 6 only if both are brought to the same origin.
        request.number(reference + c.from, Value::kindDateTime)
            .number(reference + c.to, Value::kindDateTime);
    } else {
        request.number(c.from, Value::kindTime).number(c.to, Value::kindTime);
    }
    const Value& result = request.call(*sequence);
    ASSERT_EQ(result.getErrorNumber(), 0u);
    EXPECT_DOUBLE_EQ(result.numericValue(), c.answer);
}

// From 5 to 25 the rows at 10 and 20 count, 2 + 4 = 6. From 10 to 30 both bounds are included, 2 +
// 4 + 8 = 14. From 0 to 15 the larger of 1 and 2 is 2, and the mean up to 40 is (1 + 2 + 4 + 8) /
// 4 = 3.75. A range without rows sums to 0 and is no error.
INSTANTIATE_TEST_SUITE_P(Ranges, TimeRangeTest,
                         testing::Values(RangeCase{"sumBetweenPoints", "sum", false, 5, 25, 6},
                                         RangeCase{"sumFromAPoint", "sum", false, 10, 30, 14},
                                         RangeCase{"maxToAPoint", "max", false, 0, 15, 2},
                                         RangeCase{"germanMean", "mittelwert", false, 0, 40, 3.75},
                                         RangeCase{"nothingBetween", "sum", false, 11, 19, 0},
                                         RangeCase{"absoluteDates", "sum", true, 5, 25, 6}),
                         ParamName<&RangeCase::name>());

TEST_F(TimeSequenceTest, RangeFunctionsWithoutTimesKeepTheListsArguments) {
    auto sequence = sequenceOf(ldtReal, {{0, 1}, {10, 2}});
    // Texts are no times, so the range over times does not apply, and the arguments are judged as
    // those of an ordinary list's sum.
    EXPECT_NE(Request("sum").text("x").text("y").call(*sequence).getErrorNumber(), 0u)
        << "two texts are no list ranges, as the list says";
}

} // namespace time_sequence_test

namespace time_sequence_test {

// The same bodies run for a reference time and for a reference date; absolute chooses which of the
// two setters gets the number.
struct ShownTimeCase {
    const char* name;
    bool absolute;
    double reference;
};

class ShownTimeTest : public TimeSequenceTest, public testing::WithParamInterface<ShownTimeCase> {
protected:
    // The rows are stored at 10 and 20 before the reference is set, and setting it does not move
    // them. The tests rely on that when they expect reference + 20 from row 2.
    std::unique_ptr<PassiveTimeSequence> referenced() const {
        auto sequence = sequenceOf(ldtReal, {{10, 1}, {20, 2}});
        if (GetParam().absolute) {
            sequence->setAbsolute(true);
            sequence->setReferenceDate(GetParam().reference);
        } else {
            sequence->setReferenceTime(GetParam().reference);
        }
        return sequence;
    }
    // The reference also decides the kind of a shown time: a sequence with a reference date shows
    // dates with time, one with a reference time shows plain times.
    Value::Kind shownKind() const {
        return GetParam().absolute ? Value::kindDateTime : Value::kindTime;
    }
};

TEST_P(ShownTimeTest, IndexReadsAddTheReferenceAndWritesSubtractIt) {
    auto sequence = referenced();
    const double reference = GetParam().reference;
    // With a reference of 3600, row 2 stored at 20 is shown as 3620. This refers to accessed_, so
    // it is checked before the next cellAccess overwrites it.
    const Value& shown = cellAccess(*sequence, 1, 2);
    EXPECT_EQ(shown.getKind(), shownKind());
    EXPECT_DOUBLE_EQ(shown.getNumber(), reference + 20);

    Value written;
    // Writing goes the other way: 3600 + 15 is handed in and 15 is stored.
    written.setNumber(shownKind(), reference + 15);
    EXPECT_EQ(cellAccess(*sequence, 1, 2, &written).getErrorNumber(), 0u);
    EXPECT_DOUBLE_EQ(sequence->storedTime(2), 15);
    // Values and the raw cells are not shifted.
    Value raw;
    // getCell answers the stored cell, 10, without the reference that the index access adds. Code
    // that mixes the two ways would shift its times.
    sequence->getCell(1, 1, raw);
    EXPECT_DOUBLE_EQ(raw.getNumber(), 10);
    EXPECT_DOUBLE_EQ(cellAccess(*sequence, 2, 2).numericValue(), 2);
}

TEST_P(ShownTimeTest, CellTextShowsTheReferencedTimeAndIsReadBackRelative) {
    auto sequence = referenced();
    Value shown;
    // The record names the cell, column 1 of row 2, and getCellText fills in its text besides
    // putting the time into shown.
    List::CellText record{1, 2};
    sequence->getCellText(record, false, shown);
    EXPECT_EQ(shown.getKind(), shownKind());
    EXPECT_DOUBLE_EQ(shown.getNumber(), GetParam().reference + 20);
    const std::string text = record.text;
    // The text of row 2 is written into row 1, whose stored time then becomes 20. If the reference
    // were not subtracted on the way back, 3620 would be stored in the first case.
    ASSERT_TRUE(sequence->setCellText({1, 1, text.c_str()}, false, false));
    EXPECT_DOUBLE_EQ(sequence->storedTime(1), 20);
}

TEST_P(ShownTimeTest, ChangingTheReferenceShiftsTheShownPointsOnly) {
    auto sequence = referenced();
    if (GetParam().absolute)
        sequence->setReferenceDate(GetParam().reference + 100);
    else
        sequence->setReferenceTime(GetParam().reference + 100);
    // 10 stored plus the old reference plus 100 gives reference + 110. Changing the reference
    // rewrites no row, so the distances between points stay the same.
    EXPECT_DOUBLE_EQ(cellAccess(*sequence, 1, 1).getNumber(), GetParam().reference + 110);
    EXPECT_DOUBLE_EQ(sequence->storedTime(1), 10);
}

INSTANTIATE_TEST_SUITE_P(References, ShownTimeTest,
                         testing::Values(ShownTimeCase{"referenceTime", false, 3600},
                                         ShownTimeCase{"referenceDate", true, 86400.0 * 400}),
                         ParamName<&ShownTimeCase::name>());

TEST_F(TimeSequenceTest, TimeArgumentsThatAreNoTimesAreRefusedAndChangeNothing) {
    auto sequence = sequenceOf(ldtInteger, {{10, 1}, {20, 2}});
    EXPECT_NE(Request("Value").text("abc").call(*sequence).getErrorNumber(), 0u);
    // 15 falls between the points at 10 and 20, so the answer is the 1 in force there.
    EXPECT_EQ(Request("Value").integer(15).call(*sequence).getInteger(), 1)
        << "a plain number is a time";
    EXPECT_EQ(Request("deleteInterval").call(*sequence).getErrorNumber(), 8040u)
        << "one time at least";
    // The first time alone would be a complete request and would remove the row at 10. The
    // unusable second argument has to stop the request before that, as the unchanged rows show.
    EXPECT_NE(Request("deleteInterval")
                  .number(10, Value::kindTime)
                  .text("x")
                  .call(*sequence)
                  .getErrorNumber(),
              0u);
    EXPECT_EQ(rowsOf(*sequence), (Rows{{10, 1}, {20, 2}}));
    // The member also answers to its German name. The interval from 5 to 15 takes the row at 10
    // and leaves the one at 20.
    EXPECT_EQ(Request("löscheIntervall").integer(5).integer(15).call(*sequence).getErrorNumber(),
              0u);
    EXPECT_EQ(rowsOf(*sequence), (Rows{{20, 2}}));
}

TEST_F(TimeSequenceTest, OwnMembersHaveNoIdAndTheDialogRowsAreAnsweredButNotListed) {
    auto sequence = sequenceOf(ldtInteger, {});
    const ZYQ_TableString dataType("DataType");
    // An id of 0 stands for a member that cannot be observed, although memberKind still reports it
    // as a value.
    EXPECT_EQ(sequence->memberId(dataType.getEntry()), 0) << "nothing to observe";
    EXPECT_EQ(sequence->memberKind(dataType.getEntry()), memberValue);
    const std::unique_ptr<MemberList> rows = sequence->memberTable();
    // Looked up under both names, the dialog member is missing from the list, yet the call at the
    // end is answered with false. Being callable and being listed are separate matters here.
    EXPECT_EQ(rows->findByName("openDialogBox"), nullptr);
    EXPECT_EQ(rows->findByName("öffneDialogBox"), nullptr);
    EXPECT_NE(rows->findByName("insert"), nullptr);
    EXPECT_EQ(Request("openDialogBox").call(*sequence).getBoolean(), false);
}

// The signatures the method editor shows for the members of sequences and triggers.
TEST_F(TimeSequenceTest, TheMembersNameTheirArguments) {
    // Square brackets enclose arguments that may be left out, and an arrow names the kind of
    // answer; a member such as insert, which shows none, has no arrow. The table is held by
    // reference, so the rows searched are those of the classes themselves.
    const struct {
        const MemberTable& table;
        const char* name;
        const char* signature;
    } cases[] = {
        {TimeSequence::members, "Value", "Value(GivenTime:any) -> any"},
        {TimeSequence::members, "insert", "insert(GivenTime:any, Value:any)"},
        {TimeSequence::members, "deleteInterval",
         "deleteInterval([BeginningOfInterval:any, EndOfInterval:any])"},
        {TimeSequence::members, "join", "join(Timesequence:any) -> list"},
        {TimeSequence::members, "repeatTo",
         "repeatTo(Timesequence:any, Subrange:time, RangeToBeFilled:time)"},
        {TimeSequence::members, "repeat",
         "repeat(Timesequence:any, Subrange:time, NumberOfCopies:real)"},
        {TimeSequence::members, "add", "add(ValueToBeAdded:any)"},
        {TimeSequence::members, "subtract", "subtract(ValueToBeSubtracted:any)"},
        {TimeSequence::members, "multiply", "multiply(Factor:any)"},
        {TimeSequence::members, "divide", "divide(Divisor:any)"},
        {Trigger::members, "insertTriggeredAttr",
         "insertTriggeredAttr(Object:object, Attribute:string)"},
        {Trigger::members, "deleteTriggeredMeth", "deleteTriggeredMeth(Method:object) -> boolean"},
    };
    for (const auto& c : cases) {
        // The rows end with a marker row instead of a count, so isEnd is asked before the name is
        // read. Comparing through std::string_view compares the characters; two pointers would be
        // compared by address.
        const MemberRow* row = c.table.getRows();
        while (!row->isEnd() && std::string_view(row->name) != c.name)
            ++row;
        // Stops here for a name that was not found, because row then stands on the end marker,
        // which describes no member.
        ASSERT_FALSE(row->isEnd()) << c.name;
        EXPECT_EQ(row->formatSignature(), c.signature);
    }
}

} // namespace time_sequence_test
