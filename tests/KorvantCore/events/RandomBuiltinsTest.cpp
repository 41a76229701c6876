#include "KorvantCore/events/RandomBuiltins.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/events/RandomStreamPool.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace msg = DistributionMessages;

namespace {

// The built-ins draw from the process-wide pool: each test starts from a new model's pool.
class RandomBuiltinsTest : public testing::Test {
protected:
    void SetUp() override {
        RandomStreamPool::global().reset();
        RandomStreamPool::globalVariant = 1;
    }
    void TearDown() override { RandomStreamPool::global().reset(); }

    // A copy of numbered stream n as the pool would seed it now.
    static RandomStream fresh(std::int32_t n) {
        RandomStream stream;
        stream.seedFromGlobalVariant(static_cast<std::uint32_t>(n));
        return stream;
    }
};

struct RefusalCase {
    const char* name;
    std::function<RandomBuiltinResult()> call;
    int error;
};

} // namespace

// The checks run in the order of the table; the first that fails decides, and nothing is drawn.
TEST_F(RandomBuiltinsTest, RefusedArgumentsGiveTheFirstFailingChecksMessage) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using B = RandomBuiltins;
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
        EXPECT_EQ(result.report, 0) << c.name;
    }
    EXPECT_EQ(RandomStreamPool::global().capacity(), 0);
}

TEST_F(RandomBuiltinsTest, DrawsComeFromTheNumberedStreams) {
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
        for (int i = 0; i < 50; ++i) {
            RandomBuiltinResult result = c.call(streamNumber);
            ASSERT_EQ(result.error, 0) << c.name;
            ASSERT_EQ(result.value, c.expected(copy)) << c.name << " draw " << i;
        }
        ++streamNumber; // each kind its own stream: the others' draws do not shift it
    }
}

TEST_F(RandomBuiltinsTest, AStreamNumberAboveTheLimitIsReportedAndTheCallGoesOn) {
    RandomBuiltinResult result = RandomBuiltins::z_uniform(600000, 0, 1);
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(result.report, msg::argumentOutOfRange);
    // The next free record, number 0 of an empty pool.
    RandomStream copy = fresh(0);
    EXPECT_EQ(result.value, copy.nextUniform());
}

TEST(RandomBuiltins, RealArgumentsAreTruncatedWithinTheIntegerRange) {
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
