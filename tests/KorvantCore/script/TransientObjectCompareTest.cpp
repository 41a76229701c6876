#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using T = TransientObject;

using Maker = std::function<void(T&)>;

Maker integer(std::int32_t value) {
    return [value](T& v) { v.setInteger(value); };
}
Maker number(T::Kind kind, double value) {
    return [kind, value](T& v) { v.setNumber(kind, value); };
}
Maker text(const char* value) {
    return [value](T& v) { v.setString(value); };
}

// Comparisons inside a running method: incompatible operands stop it.
class ValueCompareTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        running = method(root, "Running");
        frame.emplace(running->core(), running, nullptr, CallFrame::Form::ordinary,
                      std::vector<T*>{}, nullptr);
        Interpreter::setCurrentFrame(&*frame);
    }
    void TearDown() override {
        Interpreter::setCurrentFrame(nullptr);
        frame.reset();
        ObjectModelTest::TearDown();
    }

    TestMethod* running = nullptr;
    std::optional<CallFrame> frame;
};

} // namespace

TEST_F(ValueCompareTest, LanguageOperatorsAcrossKinds) {
    struct Case {
        const char* name;
        Maker left;
        Maker right;
        bool equal;
        bool less;
        bool greater;
        bool fuzzyEqual;
    };
    const Case cases[] = {
        {"2 = 2.0", integer(2), number(T::kindReal, 2.0), true, false, false, true},
        {"2.0 = length 2.0", number(T::kindReal, 2.0), number(T::kindLength, 2.0), true, false,
         false, true},
        {"length = time", number(T::kindLength, 2.0), number(T::kindTime, 2.0), true, false, false,
         true},
        {"2 < 3", integer(2), integer(3), false, true, false, false},
        {"1.0 and 1.0 + 1e-9", number(T::kindReal, 1.0), number(T::kindReal, 1.0 + 1e-9), false,
         true, false, true},
        {"date and datetime", number(T::kindDate, 86400), number(T::kindDateTime, 86400), true,
         false, false, true},
        {"abc < abd", text("abc"), text("abd"), false, true, false, false},
        {"ab < abc", text("ab"), text("abc"), false, true, false, false},
        {"B < a", text("B"), text("a"), false, true, false, false},
        {"ABC fuzzily abc", text("ABC"), text("abc"), false, true, false, true},
        {"ä > z in bytes", text("ä"), text("z"), false, false, true, false},
        {"NaN and 1.0", number(T::kindReal, std::numeric_limits<double>::quiet_NaN()),
         number(T::kindReal, 1.0), false, false, false, false},
        {"integer and NaN", integer(1),
         number(T::kindLength, std::numeric_limits<double>::quiet_NaN()), false, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T left;
        c.left(left);
        T right;
        c.right(right);
        EXPECT_EQ(left.equals(right), c.equal);
        EXPECT_EQ(left.lessThan(right), c.less);
        EXPECT_EQ(left.greaterThan(right), c.greater);
        EXPECT_EQ(left.fuzzyEquals(right), c.fuzzyEqual);
        EXPECT_FALSE(frame->failed());
    }

    T two;
    two.setArray(T::kindReal, 2, 0, false);
    T three;
    three.setArray(T::kindReal, 3, 0, false);
    EXPECT_FALSE(two.equals(three));
    T empty;
    empty.setArray(T::kindInteger, 0, 0, false);
    T otherEmpty;
    otherEmpty.setArray(T::kindInteger, 0, 0, true);
    EXPECT_TRUE(empty.equals(otherEmpty));
    EXPECT_FALSE(frame->failed()) << "arrays of other sizes are unequal, not incompatible";
}

TEST_F(ValueCompareTest, IncompatibleOperandsStopTheMethodButNotACompare) {
    const struct {
        std::function<bool(const T&, const T&)> compare;
        std::uint32_t message;
    } operators[] = {
        {[](const T& a, const T& b) { return a.equals(b); }, 8160},
        {[](const T& a, const T& b) { return a.lessThan(b); }, 8159},
        {[](const T& a, const T& b) { return a.fuzzyEquals(b); }, 8161},
    };
    for (const auto& op : operators) {
        SCOPED_TRACE(op.message);
        T left;
        left.setString("1");
        T right;
        right.setInteger(1);
        frame.emplace(running->core(), running, nullptr, CallFrame::Form::ordinary,
                      std::vector<T*>{}, nullptr);
        Interpreter::setCurrentFrame(&*frame);
        EXPECT_FALSE(op.compare(left, right));
        EXPECT_TRUE(frame->failed());
        EXPECT_EQ(frame->errorText(), loadResourceStringUtf8(op.message));
    }

    frame.emplace(running->core(), running, nullptr, CallFrame::Form::ordinary, std::vector<T*>{},
                  nullptr);
    Interpreter::setCurrentFrame(&*frame);
    T left;
    left.setString("1");
    T right;
    right.setInteger(1);
    for (int code = 0; code <= 8; ++code)
        EXPECT_FALSE(left.compare(code, right)) << code;
    EXPECT_FALSE(frame->failed());
    EXPECT_EQ(Interpreter::currentFrame(), &*frame) << "the running method is current again";

    T one;
    one.setInteger(1);
    T two;
    two.setNumber(T::kindReal, 2);
    EXPECT_TRUE(one.compare(1, two));
    EXPECT_TRUE(one.compare(3, two));
    EXPECT_FALSE(one.compare(5, two));
    EXPECT_TRUE(one.compare(7, two));
}

TEST_F(ValueCompareTest, ObjectsPathsAndVoid) {
    TestObject* station = object(root, "Station");
    T objectValue;
    objectValue.setObject(station);
    T path;
    path.setObjectPath(station);
    EXPECT_TRUE(objectValue.equals(path));
    EXPECT_TRUE(path.equals(objectValue));
    T none;
    T emptyPath;
    emptyPath.setObjectPath(nullptr);
    EXPECT_TRUE(none.equals(emptyPath));
    EXPECT_FALSE(none.equals(objectValue));
    T method;
    method.setMethod(&running->core(), nullptr);
    T owner;
    owner.setObject(running);
    EXPECT_TRUE(method.equals(owner));
    T ownerPath;
    ownerPath.setObjectPath(running);
    EXPECT_TRUE(method.equals(ownerPath)) << "a path to the method object";
    T stationPath;
    stationPath.setObjectPath(station);
    EXPECT_FALSE(method.equals(stationPath));
    EXPECT_FALSE(frame->failed());
}

TEST(ValueEquality, StrictEqualityByKind) {
    T a;
    a.setArray(T::kindAny, 2, 0, false);
    T b;
    b.setArray(T::kindAny, 2, 0, false);
    EXPECT_TRUE(T::isEqual(a, b)) << "absent elements are equal";
    static_cast<T**>(b.elementBlock())[1] = T::allocate();
    EXPECT_TRUE(T::isEqual(a, b)) << "an absent element counts as void";
    static_cast<T**>(b.elementBlock())[1]->setInteger(1);
    EXPECT_FALSE(T::isEqual(a, b));

    T nan;
    nan.setNumber(T::kindReal, std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(T::isEqual(nan, nan));
    T first;
    first.setString("x");
    T second;
    second.setString("x");
    EXPECT_TRUE(T::isEqual(first, second));
    EXPECT_TRUE(first.sameContent(second));
    T other;
    other.setInteger(1);
    EXPECT_FALSE(first.sameContent(other));
}

TEST(ValueErrors, MessagesWithTheirArguments) {
    struct Case {
        const char* name;
        std::function<void(T&)> set;
        std::uint32_t message;
        const char* text;
    };
    const Case cases[] = {
        {"count, at most", [](T& v) { v.setParamCountError("f", 3, -2); }, 8041,
         "Wrong number of parameters in f: 3 passed, at most 2 expected."},
        {"count", [](T& v) { v.setParamCountError("f", 3, 2); }, 8040,
         "Wrong number of parameters in f: 3 passed, 2 expected."},
        {"choice", [](T& v) { v.setParamChoiceError(2, 1, 3); }, 8040,
         "Wrong number of parameters in f: 2 passed, 1/3 expected."},
        {"pair", [](T& v) { v.setParamPairError(5, 2); }, 9206,
         "Wrong number of parameters: 5 passed, 2/4 expected."},
        {"argument kind", [](T& v) { v.setArgKindError(2, T::kindString); }, 8044,
         "Incompatible types in f, argument 2: string expected."},
        {"wrong data type",
         [](T& v) {
             T passed;
             passed.setInteger(1);
             v.setWrongDataTypeError(nullptr, &passed, 4);
         },
         8541, "Wrong data type for : integer passed, string expected."},
        {"out of range", [](T& v) { v.setOutOfRangeError(); }, 8634,
         "Value is out of allowed range."},
    };
    Interpreter::setCurrentFunctionName("f");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T value;
        value.setString("released first");
        c.set(value);
        EXPECT_EQ(value.getKind(), T::kindError);
        EXPECT_TRUE(value.ownsValue());
        EXPECT_EQ(value.getErrorNumber(), c.message);
        EXPECT_STREQ(value.getErrorText(), c.text);
    }
    Interpreter::setCurrentFunctionName(nullptr);
    EXPECT_STREQ(Interpreter::currentFunctionName(), "<?>");
}

TEST(ValueErrors, ComputerAccessRefusalsNameTheirReason) {
    using Refusal = T::AccessRefusal;
    std::string reason = loadResourceStringUtf8(9811);
    T value;
    value.setComputerAccessError("t", Refusal::noMethod);
    EXPECT_EQ(std::string(value.getErrorText()),
              "Error in 't':\n" + reason.substr(0, reason.find(". ") + 1));
    value.setComputerAccessError("t", Refusal::prohibited);
    EXPECT_EQ(std::string(value.getErrorText()), "Error in 't':\n" + reason);
    value.setComputerAccessError("t", Refusal::library, "Conveyors");
    EXPECT_EQ(std::string(value.getErrorText()),
              "Error in 't':\nAccess to the computer for the library 'Conveyors' is prohibited.");
}

TEST(ValueErrors, RaiseErrorIdWithoutAFrameDoesNothing) {
    ASSERT_EQ(Interpreter::currentFrame(), nullptr);
    Interpreter::raiseErrorId(8160);
    EXPECT_EQ(Interpreter::currentFrame(), nullptr);
}
