#include "KorvantCore/registry/MemberDescriptor.h"

#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <vector>

namespace {

using T = TransientObject;

MemberRow method(const char* name, std::initializer_list<std::uint8_t> parameters,
                 std::int32_t count, std::int32_t minimum) {
    MemberRow row{1,       name,         memberEnglish,  dtVoid,          {},    0,        count,
                  minimum, memberMethod, memberStandard, categoryGeneral, false, {nullptr}};
    int i = 0;
    for (std::uint8_t code : parameters)
        row.parameterTypes[i++] = code;
    return row;
}

// Values of the kinds the tests pass, kept alive for the request.
class Call {
public:
    Call& integer(std::int32_t value) {
        values_.emplace_back().setInteger(value);
        return *this;
    }
    Call& number(T::Kind kind, double value) {
        values_.emplace_back().setNumber(kind, value);
        return *this;
    }
    Call& boolean(bool value) {
        values_.emplace_back().setBoolean(value);
        return *this;
    }
    Call& string(const char* text) {
        values_.emplace_back().setString(text);
        return *this;
    }
    Call& voidValue() {
        values_.emplace_back();
        return *this;
    }

    // Checks a call with the values as its argument list; none gives no list at all.
    bool check(const MemberRow& row) {
        pointers_.clear();
        for (T& value : values_)
            pointers_.push_back(&value);
        MemberAccess request;
        request.result = &result;
        request.arguments = pointers_.empty() ? nullptr : pointers_.data();
        request.argumentCount = static_cast<std::int32_t>(pointers_.size());
        return MemberDescriptor::checkArguments(row, request);
    }

    T result;

private:
    std::deque<T> values_;
    std::vector<T*> pointers_;
};

TEST(ArgumentCheck, AtMostFourAtLeastThree) {
    MemberRow row = method("place", {dtAny, dtAny, dtAny, dtAny}, -4, 3);
    struct Case {
        int arguments;
        bool passes;
        std::uint32_t error;
    };
    for (Case c : {Case{3, true, 0}, Case{4, true, 0}, Case{2, false, 8042}, Case{5, false, 8041},
                   Case{0, false, 8042}}) {
        Call call;
        for (int i = 0; i < c.arguments; ++i)
            call.integer(i);
        EXPECT_EQ(call.check(row), c.passes) << c.arguments;
        EXPECT_EQ(call.result.getErrorNumber(), c.error) << c.arguments;
    }
}

TEST(ArgumentCheck, CountErrorsNameTheMemberAndTheNumbers) {
    Call call;
    call.integer(1);
    EXPECT_FALSE(call.check(method("reset", {}, 0, 0)));
    EXPECT_EQ(call.result.getErrorNumber(), 8040u);
    EXPECT_STREQ(call.result.getErrorText(),
                 "Wrong number of parameters in reset: 1 passed, 0 expected.");

    Call none;
    EXPECT_FALSE(none.check(method("move", {dtInteger, dtInteger}, 2, 0)));
    EXPECT_STREQ(none.result.getErrorText(),
                 "Wrong number of parameters in move: 0 passed, 2 expected.");
    // A negative count is the most the member takes.
    Call three;
    three.integer(1).integer(2).integer(3);
    EXPECT_FALSE(three.check(method("place", {dtAny, dtAny}, -2, 0)));
    EXPECT_EQ(three.result.getErrorNumber(), 8041u);
    EXPECT_STREQ(three.result.getErrorText(),
                 "Wrong number of parameters in place: 3 passed, at most 2 expected.");

    // No argument list and no minimum: a negative count passes.
    EXPECT_TRUE(none.check(method("delete", {dtInteger}, -1, 0)));
}

TEST(ArgumentCheck, AMemberNotInThisVersionRefusesEveryAccessNamingIt) {
    MemberRow row = method("setPixel", {dtInteger, dtInteger}, 2, 0);
    row.notInThisVersion = true;
    row.writable = 1;
    row.resultType = dtInteger;
    Call call;
    EXPECT_FALSE(call.integer(1).integer(2).check(row)) << "a call with fitting arguments";
    EXPECT_EQ(call.result.getErrorNumber(), MemberDescriptor::notInThisVersionMessage);
    EXPECT_STREQ(call.result.getErrorText(),
                 "The member 'setPixel' is not available in this version.");

    Call read;
    EXPECT_FALSE(read.check(row));
    EXPECT_EQ(read.result.getErrorNumber(), MemberDescriptor::notInThisVersionMessage);

    T assigned;
    assigned.setInteger(3);
    T result;
    MemberAccess write;
    write.mode = MemberAccess::assignment;
    write.assigned = &assigned;
    write.result = &result;
    EXPECT_FALSE(MemberDescriptor::checkArguments(row, write));
    EXPECT_EQ(result.getErrorNumber(), MemberDescriptor::notInThisVersionMessage);
}

struct TypeCase {
    const char* label;
    std::uint8_t parameter;
    void (*make)(Call&);
    bool passes;
};

void PrintTo(const TypeCase& c, std::ostream* out) {
    *out << c.label;
}

class ArgumentTypes : public testing::TestWithParam<TypeCase> {};

TEST_P(ArgumentTypes, FollowTheTableOfAcceptedKinds) {
    const TypeCase& c = GetParam();
    MemberRow row = method("setValue", {c.parameter}, 1, 0);
    Call call;
    c.make(call);
    EXPECT_EQ(call.check(row), c.passes);
    EXPECT_EQ(call.result.getErrorNumber(), c.passes ? 0u : 8044u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentTypes,
    testing::Values(
        TypeCase{"IntegerForLength", dtLength, [](Call& c) { c.integer(3); }, true},
        TypeCase{"RealForLength", dtLength, [](Call& c) { c.number(T::kindReal, 1.5); }, true},
        TypeCase{"LengthForLength", dtLength, [](Call& c) { c.number(T::kindLength, 2); }, true},
        // Another unit is taken, with a warning of a running method.
        TypeCase{"WeightForLength", dtLength, [](Call& c) { c.number(T::kindWeight, 2); }, true},
        TypeCase{"TimeForSpeed", dtSpeed, [](Call& c) { c.number(T::kindTime, 2); }, true},
        TypeCase{"StringForLength", dtLength, [](Call& c) { c.string("2 m"); }, false},
        TypeCase{"DateForTime", dtTime, [](Call& c) { c.number(T::kindDate, 2); }, false},
        TypeCase{"SpeedForSpeed", dtSpeed, [](Call& c) { c.number(T::kindSpeed, 2); }, true},
        TypeCase{"WeightForReal", dtReal, [](Call& c) { c.number(T::kindWeight, 2); }, true},
        TypeCase{"DateForInteger", dtInteger, [](Call& c) { c.number(T::kindDate, 2); }, false},
        TypeCase{"DateForTimeOrDate", dtTimeOrDateTime, [](Call& c) { c.number(T::kindDate, 2); },
                 true},
        TypeCase{"BooleanForBoolean", dtBoolean, [](Call& c) { c.boolean(true); }, true},
        TypeCase{"IntegerForBoolean", dtBoolean, [](Call& c) { c.integer(1); }, false},
        TypeCase{"StringForString", dtString, [](Call& c) { c.string("a"); }, true},
        TypeCase{"StringForObject", dtObject, [](Call& c) { c.string("a"); }, false},
        TypeCase{"VoidForObject", dtObject, [](Call& c) { c.voidValue(); }, true},
        TypeCase{"StringForMethod", dtMethod, [](Call& c) { c.string(".M"); }, true},
        TypeCase{"StringForObjectPath", dtObjectPath, [](Call& c) { c.string(".M"); }, true},
        TypeCase{"VoidForAnyObject", dtTolvaneObj, [](Call& c) { c.voidValue(); }, true},
        TypeCase{"StringForAnyObject", dtTolvaneObj, [](Call& c) { c.string("x"); }, false},
        TypeCase{"RealForAny", dtAny, [](Call& c) { c.number(T::kindReal, 1); }, true}),
    ParamName<&TypeCase::label>());

TEST(ArgumentCheck, ATypeErrorNamesTheArgumentAndTheExpectedKeyword) {
    Call call;
    call.integer(1).string("2 kg");
    EXPECT_FALSE(call.check(method("resize", {dtInteger, dtLength}, 2, 0)));
    EXPECT_EQ(call.result.getErrorNumber(), 8044u);
}

TEST(ArgumentCheck, RepeatedCodesTakeEveryArgumentButTheTrailingOnes) {
    // minAttr: the repetition mark before listrange, then string.
    MemberRow row = method("minAttr", {dtRepeat, dtInteger, dtString}, -32767, 1);
    Call good;
    good.integer(1).integer(2).number(T::kindReal, 3).string("attr");
    EXPECT_TRUE(good.check(row));

    Call badTrailing;
    badTrailing.integer(1).integer(2).integer(3);
    EXPECT_FALSE(badTrailing.check(row));
    EXPECT_EQ(badTrailing.result.getErrorNumber(), 8044u);

    Call badRepeated;
    badRepeated.integer(1).string("x").string("attr");
    EXPECT_FALSE(badRepeated.check(row));
    EXPECT_EQ(badRepeated.result.getErrorNumber(), 8044u);

    // appendRow: any number of anything.
    Call anything;
    anything.string("a").boolean(false).voidValue();
    EXPECT_TRUE(anything.check(method("appendRow", {dtRepeat, dtAny}, -32767, 1)));
}

TEST(ArgumentCheck, AssignmentsCheckWritabilityAndResultType) {
    MemberRow row = method("Capacity", {}, 0, 0);
    row.resultType = dtLength;
    T result;
    T assigned;
    assigned.setInteger(4);
    MemberAccess request;
    request.mode = MemberAccess::assignment;
    request.result = &result;
    request.assigned = &assigned;
    EXPECT_FALSE(MemberDescriptor::checkArguments(row, request));
    EXPECT_EQ(result.getErrorNumber(), 8049u);
    EXPECT_STREQ(result.getErrorText(),
                 "You cannot assign a value to the expression on the left hand side of the "
                 "assignment.");

    row.writable = 1;
    EXPECT_TRUE(MemberDescriptor::checkArguments(row, request));
    assigned.setString("long");
    EXPECT_FALSE(MemberDescriptor::checkArguments(row, request));
    EXPECT_EQ(result.getErrorNumber(), 8050u);
}

} // namespace
