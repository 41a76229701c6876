/*
 * Checks the random time generators from text to drawn value: parameter texts are parsed,
 * corrected, printed, compared and cloned, and the draws are then set against reference formulas
 * and known moments. Most tests are tables of cases that go through the helpers create, parsed,
 * parametersOf and printed, so a new case is usually one more row. Draws take their numbers from a
 * RandomStream with a fixed seed, which makes a failing run repeatable. The limit on samples and
 * the cancel flag of the bounded generators are static and shared between tests, so the tests that
 * change them put them back.
 */
#include "KorvantCore/events/TimeGenerator.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantCore/events/BetaGenerator.h"
#include "KorvantCore/events/BinomialGenerator.h"
#include "KorvantCore/events/ConstantGenerator.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/ErlangGenerator.h"
#include "KorvantCore/events/GammaGenerator.h"
#include "KorvantCore/events/GeometricGenerator.h"
#include "KorvantCore/events/HypGeomGenerator.h"
#include "KorvantCore/events/LogNormalGenerator.h"
#include "KorvantCore/events/NegExpGenerator.h"
#include "KorvantCore/events/NormalGenerator.h"
#include "KorvantCore/events/PoissonGenerator.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/events/TriangularGenerator.h"
#include "KorvantCore/events/UniformGenerator.h"
#include "KorvantCore/events/WeibullGenerator.h"
#include "tests/KorvantCore/events/StreamModel.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace streammodel;
namespace msg = DistributionMessages;

namespace {

// The factory hands out a raw pointer; wrapping it here makes the caller its owner and frees it
// when the test ends.
std::unique_ptr<TimeGenerator> create(int kind) {
    return std::unique_ptr<TimeGenerator>(TimeGenerator::create(kind));
}

// The parameters of a generator in text order, bounds last.
std::vector<double> parametersOf(const TimeGenerator& generator) {
    // Stays empty for a kind that none of the casts below matches, so a new kind needs a branch
    // here before its parameters can be compared. The triangular kind lists c before a and b
    // because its text does, and the Erlang kind adds its derived k behind mu and sigma although k
    // is not part of the text.
    std::vector<double> values;
    if (auto* g = dynamic_cast<const ConstantGenerator*>(&generator))
        values = {g->getValue()};
    else if (auto* g = dynamic_cast<const UniformGenerator*>(&generator))
        values = {g->getStart(), g->getStop()};
    else if (auto* g = dynamic_cast<const TriangularGenerator*>(&generator))
        values = {g->getC(), g->getA(), g->getB()};
    else if (auto* g = dynamic_cast<const BetaGenerator*>(&generator))
        values = {g->getAlpha1(), g->getAlpha2()};
    else if (auto* g = dynamic_cast<const NormalGenerator*>(&generator))
        values = {g->getMu(), g->getSigma()};
    else if (auto* g = dynamic_cast<const LogNormalGenerator*>(&generator))
        values = {g->getMu(), g->getSigma()};
    else if (auto* g = dynamic_cast<const ErlangGenerator*>(&generator))
        values = {g->getMu(), g->getSigma(), double(g->getK())};
    else if (auto* g = dynamic_cast<const NegExpGenerator*>(&generator))
        values = {g->getBeta()};
    else if (auto* g = dynamic_cast<const GammaGenerator*>(&generator))
        values = {g->getAlpha(), g->getBeta()};
    else if (auto* g = dynamic_cast<const WeibullGenerator*>(&generator))
        values = {g->getAlpha(), g->getBeta()};
    else if (auto* g = dynamic_cast<const GeometricGenerator*>(&generator))
        values = {g->getP()};
    else if (auto* g = dynamic_cast<const BinomialGenerator*>(&generator))
        values = {double(g->getN()), g->getP()};
    else if (auto* g = dynamic_cast<const HypGeomGenerator*>(&generator))
        values = {double(g->getM()), double(g->getN()), g->getP()};
    else if (auto* g = dynamic_cast<const PoissonGenerator*>(&generator))
        values = {g->getLambda()};
    // A separate if, not another else: the bounds belong to a shared base class, so they are
    // appended after whatever the matching branch above has stored. A normal generator without
    // bounds therefore gives four values, such as 5, 2, 0, 0.
    if (auto* b = dynamic_cast<const BoundedDistributionGenerator*>(&generator)) {
        values.push_back(b->getLower());
        values.push_back(b->getUpper());
    }
    return values;
}

// Builds a generator of the kind and reads the text into it in one step. The cursor is a local
// copy, so where parsing stopped is lost here; the tests that care about it call parseParameters
// themselves. The message code is handed out only if the caller passes a place for it.
std::unique_ptr<TimeGenerator> parsed(int kind, const char* text, int* message = nullptr) {
    auto generator = create(kind);
    const char* cursor = text;
    int answer = generator->parseParameters(cursor, nullptr, nullptr);
    if (message)
        *message = answer;
    return generator;
}

// Expected times are formatted by PhysTime itself, so the tests check which values are printed and
// in what order without fixing how a time is spelled.
std::string timeText(double seconds) {
    return PhysTime(seconds).printExactTime();
}

// printParameters fills a string given by reference; this turns it into a return value for use in
// comparisons.
std::string printed(const TimeGenerator& generator) {
    std::string text;
    generator.printParameters(text);
    return text;
}

// Two streams from the same seed give the same numbers, which the comparisons of draws rely on.
// The variant stays at 1, so the seed alone tells the streams of these tests apart.
RandomStream seeded(std::uint32_t seed) {
    RandomStream stream;
    stream.seedFromVariant(1, seed);
    return stream;
}

// One text for one kind, with the parameters expected after correction and the message code, 0
// when nothing had to be corrected. The expected list follows the order of parametersOf, so it
// includes the bounds, and k for kind 8.
struct ParseCase {
    int kind;
    const char* text;
    std::vector<double> parameters;
    int message;
};

} // namespace

// Bad parameters are replaced, not refused: parsing leaves a usable generator and tells by its
// answer what was wrong. When several fields are wrong, the first one names the message: "0,0,4,2"
// for kind 16 corrects alpha, beta and the upper bound, but reports only alpha.
TEST(TimeGenerator, ParsesParameterTextsWithCorrections) {
    // For kind 12, "0.5,2,1" has b below a, so b becomes a + 1 = 3 and c moves to the middle, 2.5.
    // Bounds 3,1 become 3,4 in the same way, while 0,0 means no bounds and gives no message. For
    // kind 8, k comes from (mu / sigma)²: "10,5" gives 4, and "10,100" would give 0.01 but is held
    // at 1. If sigma is corrected to 1, k is taken from the corrected value: 10² = 100.
    const ParseCase cases[] = {
        {1, "1:00", {60}, 0},
        {1, "", {0}, 0},
        {2, "3,1", {3, 3}, msg::uniformStartAboveStop},
        {2, "2", {2, 2}, msg::uniformStartAboveStop},
        {2, " -1 ,\t4", {-1, 4}, 0},
        {12, "5,0,1", {0.5, 0, 1}, msg::triangularCOutside},
        {12, "0.5,2,1", {2.5, 2, 3}, msg::triangularBNotAboveA},
        {12, "", {0, 0, 1}, 0},
        {17, "2.5, 3", {2.5, 3}, 0},
        {17, "9, 2, 3", {2, 3}, 0}, // an old stream number in front
        {17, "0,0", {1, 1}, msg::betaAlpha1NotPositive},
        {17, "2,-1", {2, 1}, msg::betaAlpha2NotPositive},
        {17, "x, 4", {1, 4}, 0}, // no number: the field keeps its value
        {3, "5,2,3,1", {5, 2, 3, 4}, msg::upperBoundNotAboveLower},
        {3, "7,5,2", {5, 2, 0, 0}, 0},
        {3, "10, 2, 0, 20", {10, 2, 0, 20}, 0},
        {3, "5,2,0,0", {5, 2, 0, 0}, 0},
        {3, "5,-1,3,1", {5, 1, 3, 4}, msg::normalSigmaNotPositive},
        {3, "1:30, 5", {90, 5, 0, 0}, 0},
        {3, "", {1, 1, 0, 0}, 0},
        {4, "0,0", {1, 1, 0, 0}, msg::logNormalMuNotPositive},
        {4, "2,0", {2, 1, 0, 0}, msg::logNormalSigmaNotPositive},
        {4, "2,1,5,5", {2, 1, 5, 6}, msg::upperBoundNotAboveLower},
        {5, "0", {1, 0, 0}, msg::negExpBetaNotPositive},
        {5, "7,3", {3, 0, 0}, 0},
        {5, "3, 1, 10", {3, 1, 10}, 0},
        {8, "10,5", {10, 5, 4, 0, 0}, 0},
        {8, "10,100", {10, 100, 1, 0, 0}, 0},
        {8, "10,0", {10, 1, 100, 0, 0}, msg::erlangSigmaNotPositive},
        {8, "10,-1,5,5", {10, 1, 100, 5, 6}, msg::erlangSigmaNotPositive},
        {16, "0,1", {1, 1, 0, 0}, msg::gammaAlphaNotPositive},
        {16, "2,0", {2, 1, 0, 0}, msg::gammaBetaNotPositive},
        {16, "0,0,4,2", {1, 1, 4, 5}, msg::gammaAlphaNotPositive},
        {16, "nan, 2", {1, 2, 0, 0}, msg::gammaAlphaNotPositive},
        {16, "1e308, 2", {1, 2, 0, 0}, msg::gammaAlphaNotPositive},
        {9, "0,0", {1, 1, 0, 0}, msg::weibullAlphaNotPositive},
        {9, "2,0", {2, 1, 0, 0}, msg::weibullBetaNotPositive},
        {9, "1.5, 2, 1, 3", {1.5, 2, 1, 3}, 0},
        {6, "0", {0.5, 0, 0}, msg::geometricPOutside},
        {6, "0.2, 1, 1", {0.2, 1, 2}, msg::upperBoundNotAboveLower},
        {6, "1, 1, 1", {0.5, 1, 2}, msg::geometricPOutside},
        {6, "4, 0.2", {0.2, 0, 0}, 0},
        {14, "5, 10, 0.3", {10, 0.3}, 0},
        {14, "10, 0.3", {10, 0.3}, 0},
        {14, "0, 1.5", {1, 0.5}, msg::binomialNNotPositive},
        {14, "10, 1", {10, 0.5}, msg::binomialPOutside},
        {14, "", {1, 0.5}, 0},
        {7, "10, 20, 0.5", {10, 1, 0.5}, msg::hypGeomNOutside},
        {7, "0, 1, 0.5", {1, 1, 0.5}, msg::hypGeomMNotPositive},
        {7, "5, 3, 2", {5, 3, 0.5}, msg::hypGeomPOutside},
        {7, "9, 20, 5, 0.25", {20, 5, 0.25}, 0},
        {15, "700", {700}, 0},
        {15, "700.0001", {0.5}, msg::poissonLambdaOutside},
        {15, "0", {0.5}, msg::poissonLambdaOutside},
        {15, "3, 2", {2}, 0},
    };
    for (const ParseCase& c : cases) {
        int message = -1;
        auto generator = parsed(c.kind, c.text, &message);
        // The values are compared exactly, without a tolerance, and both checks print the kind and
        // the text because the whole table runs inside one test.
        EXPECT_EQ(parametersOf(*generator), c.parameters) << c.kind << " \"" << c.text << "\"";
        EXPECT_EQ(message, c.message) << c.kind << " \"" << c.text << "\"";
    }
}

// The cursor is passed by reference and moved on by the parser, so a caller can go on reading
// after the parameters. It points at the next field if there is one and becomes null once the text
// is used up.
TEST(TimeGenerator, ParsingLeavesTheCursorBehindTheConsumedFields) {
    auto triangular = create(12);
    const char* text = "1, 0, 2,  99";
    const char* cursor = text;
    triangular->parseParameters(cursor, nullptr, nullptr);
    ASSERT_NE(cursor, nullptr);
    // Three fields are taken, and the comma and both blanks behind them are skipped too, so the
    // rest starts right at "99".
    EXPECT_STREQ(cursor, "99");

    auto normal = create(3);
    // With both bounds the normal kind has four fields, and five is an odd count, so the 5 in
    // front is dropped. The other four are then read as mu, sigma, lower and upper.
    cursor = "5, 2, 3, 4, 9"; // five fields: an old stream number first
    normal->parseParameters(cursor, nullptr, nullptr);
    EXPECT_EQ(cursor, nullptr);
    EXPECT_EQ(parametersOf(*normal), (std::vector<double>{2, 3, 4, 9}));

    // The generator still holds 2, 3, 4, 9 from the step before, so this also shows that a missing
    // text overwrites old values with the defaults and does not keep them.
    cursor = nullptr; // no text: every parameter takes its default
    EXPECT_EQ(normal->parseParameters(cursor, nullptr, nullptr), 0);
    EXPECT_EQ(parametersOf(*normal), (std::vector<double>{1, 1, 0, 0}));
}

// The second argument is the parity the number of fields should have: 0 for even, 1 for odd. If
// the count does not fit, the first field is taken for a stream number and skipped. Bounds come as
// a pair and leave the parity alone, so this works with and without them. "7,5,2" with 0 has three
// fields and becomes "5,2"; "7,3" with 1 becomes "3".
TEST(TimeGenerator, SkipStreamNumberDecidesByTheParityOfTheFields) {
    struct Case {
        const char* text;
        int parity;
        const char* rest; // null: the cursor becomes null
    } cases[] = {
        {"7,5,2", 0, "5,2"}, {"5,2", 0, "5,2"},  {"  5,2", 0, "5,2"},   {"5", 0, "5"},
        {"5", 1, "5"},       {"7,3", 1, "3"},    {"1,2,3", 1, "1,2,3"}, {"", 0, nullptr},
        {"   ", 1, nullptr}, {"a,\t b", 1, "b"},
    };
    // A single field is kept even when its parity does not fit, as with "5" and 0, since otherwise
    // no parameter would be left. Leading blanks are skipped as well, and an empty or blank text
    // makes the cursor null.
    for (const Case& c : cases) {
        const char* cursor = c.text;
        TimeGenerator::skipStreamNumber(cursor, c.parity);
        if (!c.rest)
            EXPECT_EQ(cursor, nullptr) << c.text;
        else
            EXPECT_STREQ(cursor, c.rest) << c.text;
    }
}

// Bounds are printed only when they are set, and then both of them, which keeps the parity of the
// field count. Printing just one would make the reader take the first parameter for a stream
// number. The k of kind 8 is not printed, as it follows again from mu and sigma.
TEST(TimeGenerator, PrintsParameterTextsThatReadBackTheSame) {
    struct Case {
        int kind;
        const char* text;
        std::string expected;
    } cases[] = {
        {1, "90", timeText(90)},
        {2, "1, 2.5", timeText(1) + ", " + timeText(2.5)},
        {12, "2, 1, 3", timeText(2) + ", " + timeText(1) + ", " + timeText(3)},
        {17, "2.5, 0.125", "2.5, 0.125"},
        {3, "5, 2", timeText(5) + ", " + timeText(2)},
        {3, "5, 2, 3, 4",
         timeText(5) + ", " + timeText(2) + ", " + timeText(3) + ", " + timeText(4)},
        {4, "3, 1.5", timeText(3) + ", " + timeText(1.5)},
        {5, "3600, 1, 7200", timeText(3600) + ", " + timeText(1) + ", " + timeText(7200)},
        {8, "10, 5", timeText(10) + ", " + timeText(5)},
        {16, "0.1, 30", "0.1, " + timeText(30)},
        {9, "1.5, 2, 1, 3", "1.5, " + timeText(2) + ", " + timeText(1) + ", " + timeText(3)},
        {6, "0.2", "0.2"},
        {6, "0.2, 1, 4", "0.2, " + timeText(1) + ", " + timeText(4)},
        {14, "10, 0.3", "10, 0.3"},
        {7, "20, 5, 0.25", "20, 5, 0.25"},
        {15, "3.5", "3.5"},
    };
    for (const Case& c : cases) {
        auto generator = parsed(c.kind, c.text);
        std::string text = printed(*generator);
        EXPECT_EQ(text, c.expected) << c.kind;
        // Reads the printed text into a fresh generator of the same kind and compares parameters,
        // not texts, so a value that lost digits in printing would show up here.
        auto again = parsed(c.kind, text.c_str());
        EXPECT_TRUE(again->sameParameters(*generator)) << c.kind << " " << text;
    }
}

// Runs over the kinds from 1 to kindCount, including those without a row in the other tables.
TEST(TimeGenerator, FactoryCreatesTheKindsByNumber) {
    // Indexed by kind - 1 and not in rising order: kinds 10 and 11 have 284 and 285, kind 12 goes
    // back to 275. The table holds 21 entries, so a higher kindCount needs a new entry here, or
    // the loop reads past its end.
    const int keywords[] = {266, 267, 268, 269, 270, 271, 272, 273, 274, 284, 285,
                            275, 283, 276, 277, 278, 279, 280, 281, 282, 286};
    for (int kind = 1; kind <= TimeGenerator::kindCount; ++kind) {
        auto generator = create(kind);
        ASSERT_NE(generator, nullptr) << kind;
        EXPECT_EQ(generator->kindNumber(), kind);
        EXPECT_EQ(generator->nameKeyword(), keywords[kind - 1]);
        EXPECT_EQ(generator->owner, nullptr);
        std::unique_ptr<TimeGenerator> copy(generator->clone());
        EXPECT_EQ(copy->kindNumber(), kind);
        EXPECT_TRUE(copy->sameParameters(*generator));
    }
    // Numbers outside the valid range, on either side, give the constant kind and not a null
    // pointer.
    for (int kind : {0, 22, -5})
        EXPECT_EQ(create(kind)->kindNumber(), 1) << kind;
}

// A generator inside a DistributedTime points back to it through owner. A clone belongs to nobody
// yet, so it must not carry that pointer along, while all parameters must come over, including k =
// (12 / 4)² = 9 and the bounds 1 and 30.
TEST(TimeGenerator, CloneCopiesParametersButNotTheOwner) {
    DistributedTime holder;
    holder.setKindAndParameters(8, "12, 4, 1, 30");
    const TimeGenerator& erlang = *holder.getGenerator();
    ASSERT_EQ(erlang.owner, &holder);
    std::unique_ptr<TimeGenerator> copy(erlang.clone());
    EXPECT_EQ(copy->owner, nullptr);
    EXPECT_EQ(parametersOf(*copy), (std::vector<double>{12, 4, 9, 1, 30}));
    EXPECT_TRUE(copy->sameParameters(erlang));
}

// Asked through the base class pointer, so each of these classes has to answer with its own size;
// a class that inherited the answer of a smaller base would fail here.
TEST(TimeGenerator, MemoryUseIsTheGeneratorsOwnSize) {
    EXPECT_EQ(create(1)->memUsage(), sizeof(ConstantGenerator));
    EXPECT_EQ(create(3)->memUsage(), sizeof(NormalGenerator));
    EXPECT_EQ(create(8)->memUsage(), sizeof(ErlangGenerator));
    EXPECT_EQ(create(7)->memUsage(), sizeof(HypGeomGenerator));
}

// The pairs differ in one place at most, so a parameter left out of the comparison makes a row
// fail. "5, 2" against "5, 2, 0, 9" differs in the upper bound alone.
TEST(TimeGenerator, SameParametersComparesKindAndEveryParameter) {
    struct Case {
        int kind;
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {1, "3", "3", true},
        {1, "3", "4", false},
        {2, "0, 1", "0, 2", false},
        {3, "5, 2", "5, 2", true},
        {3, "5, 2", "5, 2, 0, 9", false},
        {8, "10, 5", "10, 5.1", false},
        {14, "10, 0.3", "11, 0.3", false},
        {7, "20, 5, 0.2", "20, 4, 0.2", false},
        {15, "2", "2", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsed(c.kind, c.a)->sameParameters(*parsed(c.kind, c.b)), c.same)
            << c.kind << " " << c.a << " / " << c.b;
    // Kinds 3 and 4 with the same mu, sigma and bounds are still different, so the kind itself has
    // to be compared, not only the numbers.
    EXPECT_FALSE(parsed(3, "1, 1")->sameParameters(*parsed(4, "1, 1")));
    EXPECT_FALSE(create(1)->sameParameters(*create(2)));
}

// The answer is 0 when a negative value can come out and 2 when none can. For kinds 1, 2 and 12 it
// depends on the smallest value the parameters allow, and zero counts as not negative. A normal
// distribution reaches below zero whatever its mu, so only a lower bound of 0 or more gives 2: "5,
// 1" gives 0, "5, 1, 0, 9" gives 2.
TEST(TimeGenerator, ValueRangeTellsWhetherValuesMayBeNegative) {
    struct Case {
        int kind;
        const char* text;
        int range;
    } cases[] = {
        {1, "-1", 0},         {1, "0", 2},        {2, "-1, 1", 0}, {2, "0, 1", 2},
        {12, "0, -1, 1", 0},  {12, "1, 0, 2", 2}, {3, "5, 1", 0},  {3, "5, 1, -1, 9", 0},
        {3, "5, 1, 0, 9", 2}, {4, "", 2},         {5, "", 2},      {6, "", 2},
        {7, "", 2},           {8, "", 2},         {9, "", 2},      {14, "", 2},
        {15, "", 2},          {16, "", 2},        {17, "", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsed(c.kind, c.text)->valueRange(), c.range) << c.kind << " " << c.text;
}

// Each kind's draws against the stream's own uniforms put through the kind's formula or
// variate algorithm, as written in this test.
TEST(TimeGenerator, DrawsGoldenSequences) {
    // The expected function takes the reference by a non-const reference because each call uses up
    // numbers from the copied stream. For kind 6 with p = 0.3, a uniform of 0.5 gives log(0.5) /
    // log(0.7) = 1.94, which the cast to int cuts to 1.
    struct Case {
        int kind;
        const char* text;
        std::function<double(Variates<CopiedUniforms>&)> expected;
    } cases[] = {
        {1, "7.5", [](auto&) { return 7.5; }},
        {2, "2, 5", [](auto& v) { return v.u() * 3 + 2; }},
        {12, "2, 1, 5", [](auto& v) { return v.triangular(1, 2, 5); }},
        {17, "0.7, 2.5", [](auto& v) { return v.beta(0.7, 2.5); }},
        {3, "10, 2", [](auto& v) { return v.normal(10, 2); }},
        {4, "3, 1", [](auto& v) { return v.logNormal(3, 1); }},
        {5, "4", [](auto& v) { return std::log(v.u()) * -4; }},
        {8, "9, 3", [](auto& v) { return v.erlang(9, 9); }},      // k = 9: a product
        {8, "10, 3.1", [](auto& v) { return v.erlang(10, 10); }}, // k = 10: gamma
        {16, "0.4, 2", [](auto& v) { return v.gamma(0.4, 2); }},
        {16, "3.5, 2", [](auto& v) { return v.gamma(3.5, 2); }},
        {9, "2, 3", [](auto& v) { return std::pow(-std::log(v.u()), 0.5) * 3; }},
        {6, "0.3", [](auto& v) { return double(int(std::log(v.u()) / std::log(1 - 0.3))); }},
        {14, "19, 0.4", [](auto& v) { return double(v.binomial(19, 0.4)); }},
        {14, "20, 0.4", [](auto& v) { return double(v.binomial(20, 0.4)); }},
        {7, "50, 10, 0.3", [](auto& v) { return double(v.hypergeometric(50, 10, 0.3)); }},
        {15, "4.5", [](auto& v) { return double(v.poisson(4.5)); }},
    };
    for (const Case& c : cases) {
        auto generator = parsed(c.kind, c.text);
        // The copy is made before the first draw, so both sides start from the same state and see
        // the same uniforms in the same order.
        RandomStream stream = seeded(2024);
        CopiedUniforms copy{stream};
        Variates<CopiedUniforms> reference{copy};
        DrawContext context;
        // The comparison is exact, so the formulas in the table must do their floating point steps
        // in the same order as the generators; a rewrite that is equal on paper can differ in the
        // last bit. The first difference ends the test, as the draws after it would tell nothing
        // new.
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(generator->draw(stream, context, nullptr), c.expected(reference))
                << c.kind << " \"" << c.text << "\" draw " << i;
        // Both sides must also have used the same number of uniforms. One extra or missing number
        // inside a generator would shift what every later user of the stream gets.
        EXPECT_EQ(stream.nextUniform(), copy()) << c.kind;
        EXPECT_EQ(context.message, 0);
    }
}

// Mean and variance over a million draws against the distribution's own moments, within about
// five standard errors.
struct MomentCase {
    // Becomes part of the test's name through ParamName, so it has to be unique in the suite and
    // made of letters, digits and underscores, as GoogleTest requires.
    const char* name;
    int kind;
    const char* text;
    double mean;
    double variance;
};

// GoogleTest finds this by the type of its argument, so it must stay in the same namespace as
// MomentCase. Without it a failure would show the case as raw bytes.
void PrintTo(const MomentCase& c, std::ostream* out) {
    *out << c.name << " \"" << c.text << "\"";
}

class TimeGeneratorMoments : public testing::TestWithParam<MomentCase> {};

// Checks the distributions independently of the golden sequences: a formula that is wrong both in
// the generator and in the reference would pass there but miss the moments here.
TEST_P(TimeGeneratorMoments, OverAMillionDraws) {
    const MomentCase& c = GetParam();
    auto generator = parsed(c.kind, c.text);
    RandomStream stream = seeded(77);
    DrawContext context;
    constexpr int n = 1000000;
    double sum = 0;
    double squares = 0;
    for (int i = 0; i < n; ++i) {
        double x = generator->draw(stream, context, nullptr);
        sum += x;
        squares += x * x;
    }
    double mean = sum / n;
    // The variance is the mean of the squares less the square of the mean, so one pass with two
    // running sums is enough and no draws are stored.
    double variance = squares / n - mean * mean;
    // The standard error of the mean is the root of variance / n. For a variance of 16 and a
    // million draws that is 0.004, so the mean may be off by 0.02.
    EXPECT_NEAR(mean, c.mean, 5 * std::sqrt(c.variance / n));
    // A flat two percent, since the error of a variance depends on the shape of the distribution.
    // For the exponential kind five standard errors are about 1.4 percent, for a normal one about
    // 0.7.
    EXPECT_NEAR(variance, c.variance, 0.02 * c.variance);
    EXPECT_EQ(context.message, 0);
}

// The moments are written as formulas of the parameters where they are not plain numbers. For kind
// 4 the text gives mean and deviation of the values themselves, not of their logarithm, hence 3
// and 1. Kind 6 counts the failures before the first success, so its mean is 0.7 / 0.3 and not 1 /
// 0.3.
INSTANTIATE_TEST_SUITE_P(
    Distributions, TimeGeneratorMoments,
    testing::Values(MomentCase{"Uniform", 2, "2, 5", 3.5, 9.0 / 12},
                    MomentCase{"Triangular", 12, "2, 1, 5", 8.0 / 3, 13.0 / 18},
                    MomentCase{"Beta", 17, "2, 3", 0.4, 6.0 / (25 * 6)},
                    MomentCase{"Normal", 3, "10, 2", 10, 4},
                    MomentCase{"LogNormal", 4, "3, 1", 3, 1}, MomentCase{"NegExp", 5, "4", 4, 16},
                    // k = 4 by multiplication and k = 16 through gamma: variance mu² / k
                    MomentCase{"ErlangProduct", 8, "10, 5", 10, 25},
                    MomentCase{"ErlangGamma", 8, "12, 3", 12, 9},
                    MomentCase{"GammaBelowOne", 16, "0.4, 2", 0.8, 1.6},
                    MomentCase{"GammaAboveOne", 16, "3.5, 2", 7, 14},
                    MomentCase{"Weibull", 9, "2, 3", 3 * std::sqrt(std::numbers::pi) / 2,
                               9 * (1 - std::numbers::pi / 4)},
                    MomentCase{"Geometric", 6, "0.3", 0.7 / 0.3, 0.7 / 0.09},
                    MomentCase{"BinomialCounting", 14, "7, 0.4", 2.8, 1.68},
                    MomentCase{"BinomialSplitting", 14, "24, 0.3", 7.2, 5.04},
                    MomentCase{"HypGeom", 7, "20, 4, 0.3", 1.2, 4 * 0.3 * 0.7 * 16 / 19.0},
                    MomentCase{"Poisson", 15, "4.5", 4.5, 4.5}),
    ParamName<&MomentCase::name>());

TEST(TimeGenerator, BoundedDrawsStayWithinTheBounds) {
    // The limit is static and applies to every bounded generator in the process, so the old value
    // is kept and put back after the loop.
    int savedLimit = BoundedDistributionGenerator::maxSamples;
    BoundedDistributionGenerator::maxSamples = 1000;
    // Only about 23 percent of the raw draws fall between 8 and 11, so values are often drawn
    // again, yet missing a thousand times in a row is practically impossible. A message here would
    // mean that the limit was counted wrongly.
    auto normal = parsed(3, "10, 5, 8, 11");
    RandomStream stream = seeded(5);
    DrawContext context;
    for (int i = 0; i < 10000; ++i) {
        double x = normal->draw(stream, context, nullptr);
        ASSERT_GE(x, 8);
        ASSERT_LE(x, 11);
    }
    BoundedDistributionGenerator::maxSamples = savedLimit;
    EXPECT_EQ(context.message, 0);

    // Without bounds the raw draw comes back unchanged, negative values included.
    auto unbounded = parsed(3, "0, 1");
    // Copied after the bounded draws have moved the stream on, so both continue from the same
    // point.
    RandomStream copy = stream;
    bool negative = false;
    for (int i = 0; i < 100; ++i) {
        double x = unbounded->draw(stream, context, nullptr);
        ASSERT_EQ(x, copy.normal(0, 1));
        negative = negative || x < 0;
    }
    // Makes sure the loop really met a negative value; otherwise the comparison would say nothing
    // about them. A hundred draws without one have a chance of 1 in 2 to the power of 100.
    EXPECT_TRUE(negative);
}

// The range lies a hundred deviations from the mean, so every sample is rejected. The draw then
// gives up with 0, which is itself outside the bounds, and tells so both in the context's message
// and in the static cancel flag.
TEST(TimeGenerator, BoundsThatNoValueMeetsEndInTheSamplingLimit) {
    int savedLimit = BoundedDistributionGenerator::maxSamples;
    BoundedDistributionGenerator::samplingCancelled = false;
    auto normal = parsed(3, "0, 1, 100, 101");
    // A limit of 0 behaves like 1: one sample is still drawn before giving up, which the count
    // below takes in with max(limit, 1).
    for (int limit : {1000, 1, 0}) {
        BoundedDistributionGenerator::maxSamples = limit;
        RandomStream stream = seeded(6);
        RandomStream copy = stream;
        DrawContext context;
        EXPECT_EQ(normal->draw(stream, context, nullptr), 0);
        EXPECT_EQ(context.message, msg::samplingLimitReached);
        EXPECT_TRUE(BoundedDistributionGenerator::samplingCancelled);
        // Cleared after each round, so the check in the next round shows that its own draw set the
        // flag, and no later test finds it set.
        BoundedDistributionGenerator::samplingCancelled = false;
        for (int i = 0; i < std::max(limit, 1); ++i)
            copy.normal(0, 1);
        EXPECT_EQ(stream.nextUniform(), copy.nextUniform()) << limit; // exactly limit draws
    }
    BoundedDistributionGenerator::maxSamples = savedLimit;
}

// Down to a p so small that 1 - p rounds to 1.
TEST(TimeGenerator, GeometricCountsStayNonNegativeForATinyP) {
    // For 1e-12 a uniform of 0.5 gives a count near 7e11, far above what an int holds. For the
    // smaller two, log(1 - p) is zero and the plain quotient would divide by it. The draws must
    // stay within 0 and the largest 32-bit int in either case.
    for (const char* p : {"1e-12", "1e-17", "1e-300"}) {
        SCOPED_TRACE(p);
        auto geometric = parsed(6, p);
        RandomStream stream = seeded(8);
        DrawContext context;
        for (int i = 0; i < 100; ++i) {
            double x = geometric->draw(stream, context, nullptr);
            ASSERT_GE(x, 0);
            ASSERT_LE(x, 2147483647.0);
        }
    }
}
