/*
 * Checks the random built-ins at two levels: called directly as functions of RandomBuiltins, and
 * looked up by name in its row tables and run on TransientObject arguments. Expected values come
 * from a second stream seeded like the pool's numbered stream, which is then drawn from in step
 * with the built-in. The pool, the variant, the sample limit and the antithetic switch are
 * process-wide, so the fixtures set or restore them around the tests.
 */
#include "KorvantCore/events/RandomBuiltins.h"

#include "KorvantCore/events/BoundedDistributionGenerator.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/NegExpGenerator.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/PredestSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace msg = DistributionMessages;

namespace {

// The built-ins draw from the process-wide pool: each test starts from a new model's pool.
class RandomBuiltinsTest : public testing::Test {
protected:
    // The variant is set by hand because reset() leaves it as it was. Without that, the numbers
    // drawn would depend on the tests that ran before.
    void SetUp() override {
        RandomStreamPool::global().reset();
        RandomStreamPool::globalVariant = 1;
    }
    void TearDown() override { RandomStreamPool::global().reset(); }

    // A copy of numbered stream n as the pool would seed it now.
    static RandomStream fresh(std::int32_t n) {
        // The pool gives record n the seed number n unless seed values change it, so a stream
        // seeded here with n runs through the same numbers. Drawing from the copy does not move
        // the pool's stream.
        RandomStream stream;
        stream.seedFromGlobalVariant(static_cast<std::uint32_t>(n));
        return stream;
    }
};

// A call that must be refused: the label printed on failure, the call with its arguments bound so
// that it runs in the loop and not while the table is built, and the message number expected.
struct RefusalCase {
    const char* name;
    std::function<RandomBuiltinResult()> call;
    int error;
};

} // namespace

// The checks run in the order of the table; the first that fails decides, and nothing is drawn.
TEST_F(RandomBuiltinsTest, RefusedArgumentsGiveTheFirstFailingChecksMessage) {
    // Comparisons with NaN are false, so a plain test for start above stop would let it through;
    // the row that uses it checks that it is refused like a reversed range.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using B = RandomBuiltins;
    // Several rows break later checks too, which is what proves the order: z_binomial(0, 0, 2) has
    // a bad stream number, n and p and must answer for the stream, while z_binomial(1, 0, 2) gets
    // as far as n. z_triangle takes c before a and b, so (1, 0, 1, 3) means c = 0 outside 1 to 3.
    const RefusalCase cases[] = {
        {"uniform stream 0", [] { return B::z_uniform(0, 2, 1); }, msg::streamNumberNotPositive},
        {"uniform reversed", [] { return B::z_uniform(1, 2, 1); }, msg::uniformStartAboveStop},
        {"uniform NaN", [=] { return B::z_uniform(1, nan, 1); }, msg::uniformStartAboveStop},
        {"beta stream -1", [] { return B::z_beta(-1, 0, 0); }, msg::streamNumberNotPositive},
        {"beta both", [] { return B::z_beta(1, 0, 0); }, msg::betaAlpha1NotPositive},
        {"beta alpha2", [] { return B::z_beta(1, 2, -1); }, msg::betaAlpha2NotPositive},
        {"beta too large", [] { return B::z_beta(1, 2, 1e308); }, msg::betaAlpha2NotPositive},
        {"triangle stream", [] { return B::z_triangle(0, 2, 3, 1); }, msg::streamNumberNotPositive},
        {"triangle a = b", [] { return B::z_triangle(1, 2, 1, 1); }, msg::triangularBNotAboveA},
        {"triangle c below", [] { return B::z_triangle(1, 0, 1, 3); }, msg::triangularCOutside},
        {"triangle c above", [] { return B::z_triangle(1, 4, 1, 3); }, msg::triangularCOutside},
        {"binomial stream", [] { return B::z_binomial(0, 0, 2); }, msg::streamNumberNotPositive},
        {"binomial n", [] { return B::z_binomial(1, 0, 2); }, msg::binomialNNotPositive},
        {"binomial p", [] { return B::z_binomial(1, 5, 1); }, msg::binomialPOutside},
        {"hypgeom stream", [] { return B::z_hypgeom(0, 0, 0, 0); }, msg::streamNumberNotPositive},
        {"hypgeom m", [] { return B::z_hypgeom(1, 0, 0, 0); }, msg::hypGeomMNotPositive},
        {"hypgeom n above m", [] { return B::z_hypgeom(1, 3, 4, 0); }, msg::hypGeomNOutside},
        {"hypgeom n 0", [] { return B::z_hypgeom(1, 3, 0, 0); }, msg::hypGeomNOutside},
        {"hypgeom p", [] { return B::z_hypgeom(1, 3, 2, 0); }, msg::hypGeomPOutside},
        {"poisson stream", [] { return B::z_poisson(0, -1); }, msg::streamNumberNotPositive},
        {"poisson 0", [] { return B::z_poisson(1, 0); }, msg::poissonLambdaOutside},
        {"poisson above 700", [] { return B::z_poisson(1, 700.0001); }, msg::poissonLambdaOutside},
    };
    for (const RefusalCase& c : cases) {
        RandomBuiltinResult result = c.call();
        EXPECT_EQ(result.error, c.error) << c.name;
        // The report field carries a message of a call that goes on, so a refused call must leave
        // it at 0.
        EXPECT_EQ(result.report, 0) << c.name;
    }
    // The pool creates records when a stream is first asked for, so capacity 0 shows that no
    // refused call got as far as fetching its stream.
    EXPECT_EQ(RandomStreamPool::global().capacity(), 0);
}

TEST_F(RandomBuiltinsTest, DrawsComeFromTheNumberedStreams) {
    // The built-in runs on the stream of the given number, and expected makes the same draw
    // directly on the copy. Poisson uses 700, the largest lambda accepted, since 700.0001 is
    // refused above.
    struct DrawCase {
        const char* name;
        std::function<RandomBuiltinResult(std::int32_t)> call;
        std::function<double(RandomStream&)> expected;
    } cases[] = {
        {"uniform", [](auto n) { return RandomBuiltins::z_uniform(n, 2, 5); },
         [](RandomStream& s) { return s.nextUniform() * 3 + 2; }},
        {"beta", [](auto n) { return RandomBuiltins::z_beta(n, 0.7, 2.5); },
         [](RandomStream& s) { return s.beta(0.7, 2.5); }},
        {"triangle", [](auto n) { return RandomBuiltins::z_triangle(n, 2, 1, 3); },
         [](RandomStream& s) { return s.triangular(1, 2, 3); }},
        {"binomial", [](auto n) { return RandomBuiltins::z_binomial(n, 24, 0.3); },
         [](RandomStream& s) { return double(s.binomial(24, 0.3)); }},
        {"hypgeom", [](auto n) { return RandomBuiltins::z_hypgeom(n, 50, 10, 0.3); },
         [](RandomStream& s) { return double(s.hypergeometric(50, 10, 0.3)); }},
        {"poisson", [](auto n) { return RandomBuiltins::z_poisson(n, 700); },
         [](RandomStream& s) { return double(s.poisson(700)); }},
    };
    std::int32_t streamNumber = 1;
    for (const auto& c : cases) {
        RandomStream copy = fresh(streamNumber);
        // Fifty draws in step also check how many numbers a draw uses up: one more or fewer than
        // expected would shift the values after it.
        for (int i = 0; i < 50; ++i) {
            RandomBuiltinResult result = c.call(streamNumber);
            ASSERT_EQ(result.error, 0) << c.name;
            // Exact equality is meant, since both sides should do the same arithmetic on the same
            // state. The assertion ends the test at the first difference, because later draws
            // would tell nothing new.
            ASSERT_EQ(result.value, c.expected(copy)) << c.name << " draw " << i;
        }
        ++streamNumber; // each kind its own stream: the others' draws do not shift it
    }
}

TEST_F(RandomBuiltinsTest, AStreamNumberAboveTheLimitIsReportedAndTheCallGoesOn) {
    // The message arrives in report while error stays 0, so the value is still a usable draw.
    RandomBuiltinResult result = RandomBuiltins::z_uniform(600000, 0, 1);
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(result.report, msg::argumentOutOfRange);
    // The next free record, number 0 of an empty pool.
    RandomStream copy = fresh(0);
    EXPECT_EQ(result.value, copy.nextUniform());
}

TEST(RandomBuiltins, RealArgumentsAreTruncatedWithinTheIntegerRange) {
    // The range is tested on the real before truncation: 2147483647.5 would truncate to a number
    // that fits, yet gives 0. Values outside the range need their own answer because converting
    // them straight to a 32-bit integer is undefined in C++.
    const struct {
        double real;
        std::int32_t integer;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {2147483647.0, 2147483647},
        {2147483647.5, 0},
        {-2147483648.5, 0},
        {-2147483648.0, std::numeric_limits<std::int32_t>::min()},
        {2147483648.0, 0},
        {-2147483649.0, 0},
        {1e300, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RandomBuiltins::integerFromReal(c.real), c.integer) << c.real;
}

namespace {

using T = TransientObject;

// Calls the built-in of the name from the random family's rows with the numbers as arguments.
struct BuiltinCall {
    // A member, so that a test can build the call as a temporary and read the result in the same
    // expression.
    T result;

    // Builds an argument object for each number, runs the row's function and gives the arguments
    // back. If no row has the name, the test fails and the result stays as it was constructed.
    BuiltinCall(const char* name, std::initializer_list<double> numbers) {
        std::vector<T*> values;
        for (double number : numbers) {
            T* value = T::allocate();
            // Whole numbers in the integer range are passed as integers and the others as reals:
            // 10 becomes an integer, while 0.7 and 1e12 become reals.
            if (T::fitsInteger(number) && number == std::trunc(number))
                value->setInteger(static_cast<std::int32_t>(number));
            else
                value->setNumber(T::kindReal, number);
            values.push_back(value);
        }
        // This points into the vector's storage, so values must not change before the function has
        // returned.
        BuiltinArguments arguments{values.data(), static_cast<std::int32_t>(values.size())};
        if (const BuiltinRowHead* row = find(name))
            row->function(result, arguments);
        else
            ADD_FAILURE() << "no row " << name;
        // Runs on the path without a row too, so that each allocated argument is recycled.
        for (T* value : values)
            T::recycle(value);
    }

    // Goes through the three row tables in turn and returns a pointer to the row's common head, or
    // null if none has the name. The names are compared as text, not as pointers.
    static const BuiltinRowHead* find(const char* name) {
        for (const BuiltinVarRow& row : RandomBuiltins::rowsVar)
            if (std::string_view(row.name) == name)
                return &row;
        for (const BuiltinRow<1>& row : RandomBuiltins::rows1)
            if (std::string_view(row.name) == name)
                return &row;
        for (const BuiltinRow<0>& row : RandomBuiltins::rows0)
            if (std::string_view(row.name) == name)
                return &row;
        return nullptr;
    }
};

// Adds the sample limit and the antithetic switch to the state that is put back after a test.
class RandomDistributionsTest : public RandomBuiltinsTest {
protected:
    // This override replaces the base version, which therefore has to be called by hand to get a
    // new pool. The limit is saved before a test can change it.
    void SetUp() override {
        RandomBuiltinsTest::SetUp();
        previousSamples = BoundedDistributionGenerator::maxSamples;
    }
    void TearDown() override {
        PredestSettings::setMaxSamples(previousSamples);
        RandomStreamPool::antitheticNumbers = false;
        RandomBuiltinsTest::TearDown();
    }
    // Just a starting value, overwritten in SetUp.
    int previousSamples = 10;
};

} // namespace

// A bounded draw that no value can meet gives up after exactly the maximum number of samples:
// the stream has moved on by that many draws and no more.
TEST_F(RandomDistributionsTest, ABoundedDrawGivesUpAfterTheMaximumNumberOfSamples) {
    for (int samples : {1, 7, 100}) {
        // A new pool in each round, so that stream 1 starts from its seed again and can be
        // compared with fresh(1).
        RandomStreamPool::global().reset();
        PredestSettings::setMaxSamples(samples);
        // Stream 1, parameter 10, lower bound 20 and upper bound 10: with the bounds reversed no
        // sample can fit.
        BuiltinCall call("z_negexp", {1, 10, 20, 10});
        ASSERT_EQ(call.result.getKind(), T::kindError);
        EXPECT_EQ(call.result.getErrorNumber(),
                  static_cast<std::uint32_t>(msg::samplingLimitReached));
        // Searching backwards from position 0 can match just at the start, so this tests that the
        // text begins with the distribution's name.
        EXPECT_EQ(std::string(call.result.getErrorText()).rfind("Exponential(", 0), 0u)
            << call.result.getErrorText();
        RandomStream copy = fresh(1);
        NegExpGenerator generator(10);
        // Repeats the rejected samples on the copy, 7 raw draws for a limit of 7. The next uniform
        // number then agrees only if the built-in stopped at the same place.
        for (int i = 0; i < samples; ++i)
            generator.drawRaw(copy);
        int report = 0;
        EXPECT_EQ(RandomStreamPool::global().getNumberedRandomStream(1, report).nextUniform(),
                  copy.nextUniform())
            << samples;
    }
}

TEST_F(RandomDistributionsTest, BoundedDrawsLieWithinTheirBounds) {
    // About 38 percent of the samples of a normal distribution with mean 5 and deviation 2 lie
    // between 4 and 6, so with this limit a draw practically never gives up.
    PredestSettings::setMaxSamples(100000);
    for (int i = 0; i < 200; ++i) {
        BuiltinCall call("z_normal", {1, 5, 2, 4, 6});
        ASSERT_EQ(call.result.getKind(), T::kindReal);
        EXPECT_GE(call.result.getNumber(), 4);
        EXPECT_LE(call.result.getNumber(), 6);
    }
}

// The distributions drawn by inverse take one uniform number of the stream per draw.
TEST_F(RandomDistributionsTest, InverseDistributionsTransformOneUniformNumber) {
    struct Case {
        const char* name;
        double a;
        double b;
        // Whether a formula uses u or 1 - u matters: both give the same distribution but different
        // numbers from the same stream. With these parameters the z_frechet value falls as u
        // rises, while the other three rise.
        double (*expected)(double u, double a, double b);
    } const cases[] = {
        {"z_cauchy", 2, 3,
         [](double u, double a, double b) {
             return a + b * std::tan(3.141592653589793 * (u - 0.5));
         }},
        {"z_pareto", 2, 3,
         [](double u, double a, double b) { return b * std::pow(1 - u, -1 / a); }},
        {"z_logLogistic", 2, 3,
         [](double u, double a, double b) { return a * std::pow(u / (1 - u), 1 / b); }},
        {"z_frechet", 2, 3,
         [](double u, double a, double b) { return b * std::pow(-std::log(1 - u), -1 / a); }},
    };
    std::int32_t stream = 1;
    for (const Case& c : cases) {
        RandomStream copy = fresh(stream);
        for (int i = 0; i < 20; ++i) {
            BuiltinCall call(c.name, {double(stream), c.a, c.b});
            ASSERT_EQ(call.result.getKind(), T::kindReal) << c.name;
            // Compared to within a few units in the last place, since the formula here may round
            // differently from the one in the generator.
            EXPECT_DOUBLE_EQ(call.result.getNumber(), c.expected(copy.nextUniform(), c.a, c.b))
                << c.name;
        }
        ++stream;
    }
}

TEST_F(RandomDistributionsTest, SettingsAnswerTheirPreviousValue) {
    PredestSettings::setMaxSamples(10);
    EXPECT_EQ(BuiltinCall("setMaxNumberOfSamples", {100000}).result.getInteger(), 10);
    EXPECT_EQ(BuiltinCall("getMaxNumberOfSamples", {}).result.getInteger(), 100000);
    // 100000 was still accepted, so this is the first value beyond the limit.
    EXPECT_EQ(BuiltinCall("setMaxNumberOfSamples", {100001}).result.getKind(), T::kindError);
    EXPECT_EQ(BoundedDistributionGenerator::maxSamples, 100000)
        << "a refused value changes nothing";
    EXPECT_EQ(PredestSettings::inEffect().maxSamples, 100000);

    // The fixture does not restore the seed counter, so the test keeps its value and puts it back
    // at the end.
    std::uint32_t counter = ObjectSeed::seedCounter;
    EXPECT_EQ(BuiltinCall("setRandomSeedCounter", {0}).result.getInteger(),
              static_cast<std::int32_t>(counter));
    EXPECT_EQ(ObjectSeed::seedCounter, counter) << "0 leaves the counter";
    EXPECT_EQ(BuiltinCall("setRandomSeedCounter", {77}).result.getInteger(),
              static_cast<std::int32_t>(counter));
    EXPECT_EQ(ObjectSeed::seedCounter, 77u);
    // 1e12 does not fit an integer, so BuiltinCall passes it as a real.
    BuiltinCall("setRandomSeedCounter", {1e12});
    EXPECT_EQ(ObjectSeed::seedCounter, 77u) << "a real beyond the integers changes nothing";
    ObjectSeed::seedCounter = counter;
}

TEST_F(RandomDistributionsTest, AntitheticNumbersAndAResetStream) {
    // The copy supplies the first number of stream 1 without touching the pool, so both z_cauchy
    // calls can be checked against the same u.
    RandomStream copy = fresh(1);
    double u = copy.nextUniform();
    // BuiltinCall passes numbers and nothing else, so the boolean argument is put together by
    // hand.
    T on;
    on.setBoolean(true);
    T* arguments[] = {&on};
    T previous;
    BuiltinCall::find("setAntitheticRandomNumbers")->function(previous, {arguments, 1});
    EXPECT_FALSE(previous.getBoolean()) << "the previous setting";
    EXPECT_TRUE(RandomStreamPool::antitheticNumbers);
    // The stream now yields 1 - u in place of u. With u = 0.25 the draw would be tan(pi * 0.25) =
    // 1 instead of -1.
    EXPECT_DOUBLE_EQ(BuiltinCall("z_cauchy", {1, 0, 1}).result.getNumber(),
                     std::tan(3.141592653589793 * ((1 - u) - 0.5)));
    RandomStreamPool::antitheticNumbers = false;
    // The draw above has moved stream 1 on. Without the reset the next call would use its second
    // number instead of u.
    BuiltinCall("resetRandomNumberStream", {1});
    EXPECT_DOUBLE_EQ(BuiltinCall("z_cauchy", {1, 0, 1}).result.getNumber(),
                     std::tan(3.141592653589793 * (u - 0.5)))
        << "the stream starts again from its seed";
}
