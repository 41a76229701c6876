/*
 * Runs the assignment rules of the method language and checks what is left in the target and which
 * error or warning code comes back. Single values are described as plain rows, built by make(),
 * passed through one store and compared by expectValue(); arrays, object links and lists are built
 * by hand because their buffers and holders matter too. The kind of the target decides the
 * outcome: a value is converted to it, stored with a warning, or refused. The object tests add a
 * small model in which paths can be resolved.
 */
#include "KorvantCore/script/ValueAssignment.h"

#include "KorvantBase/Date.h"
#include "KorvantBase/DateTime.h"
#include "KorvantBase/PhysDate.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/script/ValueCases.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

// Inside the helpers' namespace: the file shares a compilation batch with other tables of cases.
namespace valueCases::assignmentTest {

using Form = ValueAssignment::Form;

// Dates and datetimes are doubles counted in seconds, so 10 * day + 3600 is one hour into a day
// and loses the 3600 when stored in a date.
constexpr double day = 86400.0;
// The exponents of a magnitude's unit. As a target it takes a plain number or another unit and
// still has these exponents afterwards.
const T::Signature area{2, 0, 0, 0};

// One store: the target before it, the value given, and the target expected after it. The kind of
// the target is part of the rule under test, so it is described in full and not only by its
// number.
struct StoreCase {
    const char* name;
    Value target;
    Value value;
    Value result; // the target when the store was refused
    // Both codes default to 0, so a row that ends after its result expects a plain success. A row
    // with a warning has to write the 0 for the error first.
    std::uint32_t error = 0;
    std::uint32_t warning = 0;
};

// In rows that succeed, the result differs from the starting target, so a store that did nothing
// would fail them. Refused rows repeat the target: 3e10 is above 2147483647, so the integer stays
// 1 and the error is 8048. The smallest integer is written as -2147483647 - 1 because 2147483648
// does not fit an int before the minus sign is applied.
const StoreCase storeCases[] = {
    // Integers take what fits, truncated toward zero.
    {"integer := integer", integer(1), integer(-5), integer(-5)},
    {"integer := 2.7", integer(1), real(2.7), integer(2)},
    {"integer := -2.7", integer(1), real(-2.7), integer(-2)},
    {"integer := largest", integer(1), real(2147483647.0), integer(2147483647)},
    {"integer := smallest", integer(1), real(-2147483648.0), integer(-2147483647 - 1)},
    {"integer := 3e10", integer(1), real(3e10), integer(1), 8048},
    {"integer := NaN", integer(1), real(std::numeric_limits<double>::quiet_NaN()), integer(1),
     8048},
    {"integer := length", integer(1), of(T::kindLength, 4.5), integer(4)},
    {"integer := text", integer(1), text("2"), integer(1), 8048},
    {"integer := date", integer(1), of(T::kindDate, day), integer(1), 8048},
    // Reals drop the unit.
    {"real := integer", real(1), integer(3), real(3)},
    {"real := length", real(1), of(T::kindLength, 2), real(2)},
    {"real := boolean", real(1), boolean(true), real(1), 8048},
    // Units keep their kind; another unit warns but is stored.
    {"length := integer", of(T::kindLength, 1), integer(2), of(T::kindLength, 2)},
    {"length := real", of(T::kindLength, 1), real(2.5), of(T::kindLength, 2.5)},
    {"length := length", of(T::kindLength, 1), of(T::kindLength, 3), of(T::kindLength, 3)},
    {"length := weight warns", of(T::kindLength, 1), of(T::kindWeight, 3), of(T::kindLength, 3), 0,
     8769},
    {"time := area warns", of(T::kindTime, 1), magnitude(4, area), of(T::kindTime, 4), 0, 8769},
    {"length := text", of(T::kindLength, 1), text("a"), of(T::kindLength, 1), 8048},
    {"area := area", magnitude(1, area), magnitude(5, area), magnitude(5, area)},
    {"area := 4", magnitude(1, area), integer(4), magnitude(4, area)},
    {"area := length keeps its exponents", magnitude(1, area), of(T::kindLength, 2),
     magnitude(2, area), 0, 8769},
    // Dates.
    {"date := datetime keeps the day", of(T::kindDate, day), of(T::kindDateTime, 10 * day + 3600),
     of(T::kindDate, 10 * day)},
    {"date := date", of(T::kindDate, day), of(T::kindDate, 3 * day), of(T::kindDate, 3 * day)},
    {"date := integer", of(T::kindDate, day), integer(3), of(T::kindDate, day), 8048},
    {"datetime := date", of(T::kindDateTime, 5), of(T::kindDate, 2 * day),
     of(T::kindDateTime, 2 * day)},
    {"datetime := time", of(T::kindDateTime, 5), of(T::kindTime, 2), of(T::kindDateTime, 5), 8048},
    // Booleans and texts take only their own kind.
    {"boolean := boolean", boolean(false), boolean(true), boolean(true)},
    {"boolean := 1", boolean(false), integer(1), boolean(false), 8048},
    {"text := text", text("old"), text("new text"), text("new text")},
    {"text := 5", text("old"), integer(5), text("old"), 8048},
    // Void takes a copy of whatever it is given.
    {"void := integer", none, integer(7), integer(7)},
    {"void := text", none, text("kept"), text("kept")},
    {"void := area", none, magnitude(3, area), magnitude(3, area)},
};

TEST(ValueAssignment, ConvertsToTheTargetKindOrRefuses) {
    for (const StoreCase& c : storeCases) {
        // Failures inside expectValue() report the same source line for each row, so the row's
        // name is needed to tell them apart. A fatal failure there leaves only the helper, and the
        // loop goes on.
        SCOPED_TRACE(c.name);
        T target;
        make(target, c.target);
        // Set after make(), so that the last check sees whether the store left the storage of the
        // target alone while replacing its contents.
        target.setStorage(T::storageVariable);
        T value;
        make(value, c.value);
        ValueAssignment::Outcome outcome =
            ValueAssignment::store(target, value, Form::assignment, nullptr);
        // A warning does not stop the store: length := weight 3 gives error 0, warning 8769 and a
        // length of 3. An error leaves the old value.
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.warning, c.warning);
        expectValue(target, c.result);
        EXPECT_EQ(target.storage(), T::storageVariable);
        // Covers the refused row as well: after text := 5 the target must still own "old".
        if (c.result.kind == T::kindString) {
            EXPECT_TRUE(target.ownsValue());
        }
    }
}

TEST(ValueAssignment, TargetsWithoutARuleAndValuesThatCannotBeKept) {
    T index;
    index.setIndex(3);
    T value;
    value.setInteger(1);
    // The same refusal has a different code for each form: 8049 for an assignment, 8048 for a
    // local. The index keeps its kind after both.
    EXPECT_EQ(ValueAssignment::store(index, value, Form::assignment, nullptr).error, 8049u);
    EXPECT_EQ(ValueAssignment::store(index, value, Form::local, nullptr).error, 8048u);
    EXPECT_EQ(index.getKind(), T::kindIndex);

    T target;
    target.resetToKind(T::kindAny);
    target.setString("earlier");
    // Unlike store(), a refused storeCopy() does not keep the earlier contents: the text is gone
    // and the target is void.
    EXPECT_EQ(ValueAssignment::storeCopy(target, index, nullptr).error, 8048u);
    EXPECT_EQ(target.getKind(), T::kindVoid);

    T text;
    text.setString("same");
    // Remembered so that the text can be shown to stay in the very same buffer. A store that
    // released the old text before copying the new one would read its own released buffer here.
    const char* buffer = text.getString();
    EXPECT_EQ(ValueAssignment::store(text, text, Form::assignment, nullptr).error, 0u);
    EXPECT_STREQ(text.getString(), "same");
    EXPECT_EQ(text.getString(), buffer) << "assigning a text to itself changes nothing";
}

TEST(ValueAssignment, LocalCopiesAndConstants) {
    T integerLocal;
    integerLocal.setInteger(0);
    T big;
    big.setNumber(T::kindReal, 3e10);
    // Copying to a local follows the same integer range as an assignment: 3e10 is refused, while
    // -7.9 below is cut toward zero to -7.
    EXPECT_EQ(ValueAssignment::copyLocal(integerLocal, big, nullptr).error, 8048u);
    T small;
    small.setNumber(T::kindReal, -7.9);
    EXPECT_EQ(ValueAssignment::copyLocal(integerLocal, small, nullptr).error, 0u);
    EXPECT_EQ(integerLocal.getInteger(), -7);

    T lengthLocal;
    lengthLocal.setLength(0);
    // Uses the -7 left by the copy above, so the order of these steps matters.
    EXPECT_EQ(ValueAssignment::copyLocal(lengthLocal, integerLocal, nullptr).error, 0u);
    expectValue(lengthLocal, of(T::kindLength, -7));

    T dateLocal;
    dateLocal.setDate(0);
    T moment;
    moment.setDateTime(3 * day + 100);
    EXPECT_EQ(ValueAssignment::copyLocal(dateLocal, moment, nullptr).error, 0u);
    expectValue(dateLocal, of(T::kindDate, 3 * day));

    T anyLocal;
    anyLocal.resetToKind(T::kindAny);
    T word;
    word.setString("copied");
    EXPECT_EQ(ValueAssignment::copyLocal(anyLocal, word, nullptr).error, 0u);
    // The source changes after the copy; the local must still read "copied", which proves that it
    // has a text of its own.
    word.setString("changed");
    expectValue(anyLocal, text("copied"));

    struct Constant {
        const char* name;
        Value local;
        Value constant;
        Value result;
    };
    // Constants for lengths, areas and datetimes are given as plain reals, and the local supplies
    // the kind: real 60 into a datetime local gives the datetime 60, and real 2 into an area keeps
    // the area's exponents.
    const Constant constants[] = {
        {"boolean", boolean(false), boolean(true), boolean(true)},
        {"text", text(""), text("abc"), text("abc")},
        {"length", of(T::kindLength, 0), real(2.5), of(T::kindLength, 2.5)},
        {"area keeps its exponents", magnitude(0, area), real(2), magnitude(2, area)},
        {"datetime", of(T::kindDateTime, 0), real(60), of(T::kindDateTime, 60)},
    };
    for (const Constant& c : constants) {
        SCOPED_TRACE(c.name);
        T local;
        make(local, c.local);
        T constant;
        make(constant, c.constant);
        // No outcome is looked at here, so each row is judged by the local alone.
        ValueAssignment::storeConstant(local, constant);
        expectValue(local, c.result);
    }
}

// Daylight saving on, by the rule of central Europe, while it lives.
class SummerTime {
public:
    // The switch and the rule are process-wide settings, so both are read before setDayLight()
    // replaces them. Read afterwards, they would be the test's own values and the destructor would
    // restore nothing.
    SummerTime() : wasOn_(PhysDate::isDayLightSaving()) {
        PhysDate::getDayLight(saved_);
        PhysDate::setDayLight(true, {3, -1, 0, 2, 10, -1, 0, 3});
    }
    ~SummerTime() { PhysDate::setDayLight(wasOn_, saved_); }
    // A copy would restore the saved settings a second time, at the end of its own life.
    SummerTime(const SummerTime&) = delete;
    SummerTime& operator=(const SummerTime&) = delete;

private:
    bool wasOn_;
    PhysDate::DayLightRule saved_{};
};

// With daylight saving a summer date holds the midnight of its day's clock, an hour before the
// plain day boundary: every way of making a date from a date, or from a date and time of the
// same day, keeps that day.
TEST(ValueAssignment, DatesKeepTheirDayUnderDaylightSaving) {
    // Has to exist before the dates below are read from text, since their values depend on the
    // setting, and has to live until the last one is printed.
    SummerTime summer;
    // With N as the plain day boundary of 1 July, this is N - 3600 and half past midnight is N -
    // 1800. Rounding either down to a multiple of 86400 would give N - 86400, which is a day
    // early.
    const double firstOfJuly = Date("1.7.2024").inqValue();
    const double halfPastMidnight = DateTime("1.7.2024 00:30").inqValue();
    T date;
    date.setDate(firstOfJuly);
    T moment;
    moment.setDateTime(halfPastMidnight);
    T hour;
    hour.setTime(3600);
    T halfDay;
    halfDay.setNumber(T::kindReal, 0.5);
    // Each case leaves its date in `made` by a different route, and the loop below holds them all
    // to the same result. The lambdas refer to the locals above, so they must not outlive this
    // test.
    struct Case {
        const char* name;
        std::function<void(T& made)> make;
    };
    const Case cases[] = {
        {"date := date",
         [&](T& made) {
             made.setDate(0);
             EXPECT_EQ(ValueAssignment::store(made, date, Form::local, nullptr).error, 0u);
         }},
        {"date := datetime",
         [&](T& made) {
             made.setDate(0);
             EXPECT_EQ(ValueAssignment::store(made, moment, Form::assignment, nullptr).error, 0u);
         }},
        {"date local copied from a datetime",
         [&](T& made) {
             made.setDate(0);
             EXPECT_EQ(ValueAssignment::copyLocal(made, moment, nullptr).error, 0u);
         }},
        {"date element := datetime",
         [&](T& made) {
             T dates;
             dates.setArray(T::kindDate, 1, 0, false);
             EXPECT_EQ(ValueAssignment::storeElement(dates, 0, moment, nullptr).error, 0u);
             // The raw double is read from the element block, so a wrong day stored in the array
             // would show up in `made`.
             made.setDate(static_cast<const double*>(dates.elementBlock())[0]);
         }},
        {"date += an hour",
         [&](T& made) {
             made.setDate(firstOfJuly);
             // N - 3600 plus an hour is N, which is one o'clock on 1 July by the summer clock; the
             // sum has to return to that day's midnight.
             EXPECT_EQ(ValueArithmetic::combineInto(ValueArithmetic::add, made, hour).error, 0u);
         }},
        {"date += half a day",
         [&](T& made) {
             made.setDate(firstOfJuly);
             EXPECT_EQ(ValueArithmetic::combineInto(ValueArithmetic::add, made, halfDay).error, 0u);
         }},
        {"the date part of a datetime",
         [&](T& made) {
             double part = 0;
             EXPECT_TRUE(moment.getDate(part));
             made.setDate(part);
         }},
        {"a datetime taken as a date",
         [&](T& made) {
             made.setDateTime(halfPastMidnight);
             EXPECT_TRUE(made.coerceTo(T::kindDate));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T made;
        c.make(made);
        // The number and the printed day are both checked: the number must be the exact midnight,
        // and the text shows that it is read as the intended day.
        expectValue(made, of(T::kindDate, firstOfJuly));
        char shown[40];
        made.printOn(shown, sizeof shown);
        EXPECT_STREQ(shown, "2024/07/01");
    }
}

TEST(ValueAssignment, ArraysKeepTheirElementKindAndFixedSize) {
    T reals;
    makeArray(reals, T::kindReal, 2, 0, {1, 2});
    T lengths;
    makeArray(lengths, T::kindLength, 2, 0, {3.5, 4.5});
    ASSERT_EQ(ValueAssignment::store(reals, lengths, Form::assignment, nullptr).error, 0u);
    EXPECT_EQ(reals.elementKind(), T::kindReal);
    EXPECT_EQ(static_cast<const double*>(reals.elementBlock())[1], 4.5);
    EXPECT_NE(reals.elementBlock(), lengths.elementBlock()) << "a copy of the elements";

    T integers;
    makeArray(integers, T::kindInteger, 2, 0, {1, 2});
    // Integer and real arrays refuse each other in both directions, although single integers and
    // reals convert. Their blocks hold elements of different types, 32-bit integers and doubles.
    EXPECT_EQ(ValueAssignment::store(integers, reals, Form::assignment, nullptr).error, 8048u);
    EXPECT_EQ(ValueAssignment::store(reals, integers, Form::assignment, nullptr).error, 8048u);

    T longer;
    makeArray(longer, T::kindReal, 3, 0, {7, 8, 9});
    EXPECT_EQ(ValueAssignment::store(reals, longer, Form::assignment, nullptr).error, 8048u);
    EXPECT_EQ(reals.firstSize(), 2) << "a fixed size stays";
    T open;
    // The last argument makes the size open, so this target grows from 1 to 3 elements where the
    // fixed one above refused the same value.
    makeArray(open, T::kindReal, 1, 0, {0}, true);
    ASSERT_EQ(ValueAssignment::store(open, longer, Form::assignment, nullptr).error, 0u);
    EXPECT_EQ(open.firstSize(), 3);
    EXPECT_TRUE(open.openSize()) << "the target stays resizable";
    EXPECT_EQ(static_cast<const double*>(open.elementBlock())[2], 9);

    T anything;
    anything.setArray(T::kindAny, 2, 0, false);
    ASSERT_EQ(ValueAssignment::store(anything, integers, Form::assignment, nullptr).error, 0u);
    EXPECT_EQ(anything.elementKind(), T::kindAny);
    // An array of kind any holds pointers to values instead of numbers, so its block is cast
    // differently. Each integer copied in becomes a value with its own kind and variable storage.
    const T* second = static_cast<T* const*>(anything.elementBlock())[1];
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getKind(), T::kindInteger);
    EXPECT_EQ(second->getInteger(), 2);
    EXPECT_EQ(second->storage(), T::storageVariable);

    T number;
    number.setInteger(1);
    // A single number is refused and not spread over the elements.
    EXPECT_EQ(ValueAssignment::store(reals, number, Form::assignment, nullptr).error, 8048u);
}

// Gives each test a folder "Frame" below the root with an object "Station" in it, reachable as
// ".Frame.Station" or, starting from the folder, as "Station".
class ValueAssignmentObjectTest : public ObjectModelTest {
protected:
    void SetUp() override {
        // Comes first because the folder is created below the root of the base fixture.
        ObjectModelTest::SetUp();
        frame = folder(root, "Frame");
        station = object(frame, "Station");
    }

    NwObjFolder* frame = nullptr;
    TestObject* station = nullptr;
};

TEST_F(ValueAssignmentObjectTest, ObjectVariablesHoldLinksThatForgetDeletedObjects) {
    T variable;
    variable.setObjectPath(nullptr);
    variable.setStorage(T::storageVariable);
    T path;
    path.setPathFromText("Station");
    EXPECT_EQ(ValueAssignment::store(variable, path, Form::assignment, frame).error, 8048u)
        << "an assignment resolves paths before it stores";
    // The local form does resolve the path, starting at the object passed last: "Station" is
    // looked up in the frame.
    ASSERT_EQ(ValueAssignment::store(variable, path, Form::local, frame).error, 0u);
    EXPECT_EQ(variable.getObjectIfObject(), station);

    T name;
    // A text that names the object from the root needs no starting object, so nullptr is enough
    // here.
    name.setString(".Frame.Station");
    ASSERT_EQ(ValueAssignment::store(variable, name, Form::assignment, nullptr).error, 0u);
    EXPECT_EQ(variable.getObjectIfObject(), station);
    T none;
    // Storing void clears the link but not the kind, so the variable can still take an object
    // later.
    ASSERT_EQ(ValueAssignment::store(variable, none, Form::assignment, nullptr).error, 0u);
    EXPECT_EQ(variable.getObjectIfObject(), nullptr);
    EXPECT_EQ(variable.getKind(), T::kindPathVar);
    T number;
    number.setInteger(1);
    EXPECT_EQ(ValueAssignment::store(variable, number, Form::assignment, nullptr).error, 8048u);

    T kept;
    kept.resetToKind(T::kindAny);
    T object;
    object.setObject(station);
    // A target of kind any does not keep the object kind of the value; it becomes a path variable,
    // the kind whose link is emptied when the object is deleted.
    ASSERT_EQ(ValueAssignment::store(kept, object, Form::assignment, nullptr).error, 0u);
    EXPECT_EQ(kept.getKind(), T::kindPathVar);
    EXPECT_EQ(kept.getObjectIfObject(), station);
    // The last use of `station`: from here on the pointer must not be followed.
    station->deleteObject();
    EXPECT_EQ(kept.getObjectIfObject(), nullptr) << "the deleted object is no longer named";
}

TEST_F(ValueAssignmentObjectTest, AListVariableKeepsTheListOfAReleasedTemporary) {
    // A member's table result: a temporary that owns its new table.
    T* result = T::allocate();
    result->setOwnedObject(T::kindList, new Table(nullptr, List::copyMode), true);
    T variable;
    variable.setOwnedObject(T::kindListVar, new ListVar(), true);
    variable.setStorage(T::storageVariable);
    ASSERT_EQ(ValueAssignment::store(variable, *result, Form::assignment, nullptr).error, 0u);
    // Must follow the store, which reads the temporary, and precede the count below, because the
    // temporary's own hold on the table ends here. `result` is not used again.
    T::recycle(result);

    List* held = variable.getList();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->refCount(), 1) << "the variable is the list's only holder now";
    T cell;
    cell.setString("kept");
    // Writing a cell and reading it back shows that the list itself is still usable, not just that
    // the pointer is set.
    ASSERT_TRUE(held->setCell(1, 1, cell, false));
    T read;
    held->getCell(1, 1, read);
    ASSERT_EQ(read.getKind(), T::kindString);
    EXPECT_STREQ(read.getString(), "kept");
}

} // namespace valueCases::assignmentTest
