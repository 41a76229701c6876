/*
 * Checks the random stream against independent calculations: the seed tables, the step of the two
 * recurrences, the seeding formulas and the variates built on the uniforms. Typically a freshly
 * seeded stream is copied, the stream and a reference from streammodel consume the same uniforms
 * in the same order, and their results must be exactly equal. One more uniform from both sides
 * then shows that equally many numbers were drawn. The antithetic switch and the global variant
 * are static members of RandomStreamPool, so tests that change them reset them.
 */
#include "KorvantCore/events/RandomStream.h"

#include "KorvantCore/events/RandomSeedTables.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "tests/KorvantCore/events/StreamModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace streammodel;

namespace {

// Switches the antithetic numbers on for one test and off again.
struct AntitheticOn {
    AntitheticOn() { RandomStreamPool::antitheticNumbers = true; }
    // A failed ASSERT leaves the test body by return, so the reset sits in a destructor. It sets
    // false rather than the former value, so two of these must not be nested.
    ~AntitheticOn() { RandomStreamPool::antitheticNumbers = false; }
};

RandomStream seeded(std::uint32_t variant, std::uint32_t seed) {
    RandomStream stream;
    stream.seedFromVariant(variant, seed);
    return stream;
}

// Takes the stream by value and advances only the copy, so the caller's stream stays where it was.
std::vector<double> uniforms(RandomStream stream, int count) {
    std::vector<double> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(stream.nextUniform());
    return numbers;
}

void expectState(const RandomStream& stream, const std::int64_t (&words)[6]) {
    EXPECT_EQ(stream.s10, words[0]);
    EXPECT_EQ(stream.s11, words[1]);
    EXPECT_EQ(stream.s12, words[2]);
    EXPECT_EQ(stream.s20, words[3]);
    EXPECT_EQ(stream.s21, words[4]);
    EXPECT_EQ(stream.s22, words[5]);
}

} // namespace

TEST(RandomSeedTables, FillFromTheCombinedGeneratorOf1988LastEntryFirst) {
    // The generator once more, with plain 64-bit remainders instead of Schrage's method.
    std::int64_t s1 = 673581950;
    std::int64_t s2 = 218627520;
    std::vector<std::uint32_t> outputs;
    for (int i = 0; i < 200; ++i) {
        s1 = 40014 * s1 % 2147483563;
        s2 = 40692 * s2 % 2147483399;
        // s1 runs from 1 to 2147483562 and s2 from 1 to 2147483398. A difference of 0 becomes
        // 2147483562 and the lowest, -2147483397, becomes 165, so an output is never 0.
        std::int64_t z = s1 - s2;
        outputs.push_back(static_cast<std::uint32_t>(z <= 0 ? z + 2147483562 : z));
    }
    const RandomSeedTables& tables = randomSeedTables;
    // The 200 outputs split into 64 + 128 + 8: output 0 lands in variantMixTable[63], output 63 in
    // entry 0, and output 64 starts seedMixTable at entry 127.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(tables.variantMixTable[63 - i], outputs[i]) << i;
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(tables.seedMixTable[127 - i], outputs[64 + i]) << i;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(tables.subStreamMixTable[7 - i], outputs[192 + i]) << i;
    for (std::uint32_t value : outputs) {
        EXPECT_GE(value, 1u);
        EXPECT_LE(value, 2147483562u);
    }
}

TEST(RandomStream, StateAndOutputsFollowTheRecurrencesExactly) {
    RandomStream fromSeeds[] = {seeded(1, 10), seeded(0xFFFFFFFF, 0xFFFFFFFF), seeded(7, 0)};
    // States at the edges of the valid ranges exercise every branch of the exact reduction.
    RandomStream edges[4];
    // Each word acts as -1 here, so the first new word of the first component is a13n - a12 =
    // 1427434322.
    edges[0].s10 = edges[0].s11 = edges[0].s12 = m1 - 1;
    edges[0].s20 = edges[0].s21 = edges[0].s22 = m2 - 1;
    // The middle word is 0, so the first component yields a13n and the second a21 + a23n. The
    // first is smaller, 3182104042 against 37586614309, which also takes the output step through
    // its branch that adds m1 - 1.
    edges[1].s10 = m1 - 1;
    edges[1].s12 = 1;
    edges[1].s20 = m2 - 1;
    edges[1].s22 = 1;
    edges[2].s11 = m1 - 1;
    edges[2].s22 = m2 - 1;
    // Words whose products by the near multipliers reduce to at least the modulus before the
    // last subtraction.
    edges[3].s11 = 1576941563142967;
    edges[3].s22 = 587710300009154;
    std::vector<RandomStream> streams(std::begin(fromSeeds), std::end(fromSeeds));
    streams.insert(streams.end(), std::begin(edges), std::end(edges));

    for (RandomStream& stream : streams) {
        State model = State::of(stream);
        for (int i = 0; i < 10000; ++i) {
            double expected = model.step();
            double u = stream.nextUniform();
            ASSERT_EQ(std::bit_cast<std::uint64_t>(u), std::bit_cast<std::uint64_t>(expected))
                << "step " << i;
            ASSERT_EQ(stream.s10, model.s1[0]) << "step " << i;
            ASSERT_EQ(stream.s11, model.s1[1]) << "step " << i;
            ASSERT_EQ(stream.s12, model.s1[2]) << "step " << i;
            ASSERT_EQ(stream.s20, model.s2[0]) << "step " << i;
            ASSERT_EQ(stream.s21, model.s2[1]) << "step " << i;
            ASSERT_EQ(stream.s22, model.s2[2]) << "step " << i;
            // Both bounds are exclusive because the variates take log(u) and log(u1 / (1 - u1)).
            // The largest k, m1 - 1, becomes 2^63 - 6144 as a double, and times norm gives 1 -
            // 2^-52, still below 1.
            ASSERT_GT(u, 0.0);
            ASSERT_LT(u, 1.0);
        }
    }
}

TEST(RandomStream, WordsOutsideTheModuliStepAsTheUnsignedNumbersTheyHold) {
    // A stream read from a file keeps its words unchecked; the recurrences take each word as the
    // unsigned number it holds, up to 2^64 - 1.
    const std::uint64_t words[] = {0,
                                   static_cast<std::uint64_t>(m2),
                                   static_cast<std::uint64_t>(m1),
                                   std::uint64_t{1} << 63,
                                   (std::uint64_t{1} << 63) + 987654321987,
                                   ~std::uint64_t{0}};
    // Int128(near) widens an unsigned value, so 2^63 stays positive. The largest product, a21 *
    // (2^64 - 1), needs about 99 bits and fits.
    auto unsignedStep = [](std::int64_t a, std::uint64_t near, std::int64_t b, std::uint64_t far,
                           std::int64_t m) {
        return reduce(Int128(a) * Int128(near) - Int128(b) * Int128(far), m);
    };
    for (std::uint64_t near : words) {
        for (std::uint64_t far : words) {
            RandomStream stream;
            // far is the oldest word in both components, but near sits in different places: the
            // first recurrence multiplies s11, the second s22. The cast keeps the bits, so 2^63 is
            // stored as a negative number.
            stream.s10 = stream.s20 = static_cast<std::int64_t>(far);
            stream.s11 = stream.s22 = static_cast<std::int64_t>(near);
            const std::int64_t p1 = unsignedStep(a12, near, a13n, far, m1);
            const std::int64_t p2 = unsignedStep(a21, near, a23n, far, m2);
            const std::int64_t k = p1 > p2 ? p1 - p2 : p1 - p2 + m1 - 1;
            const double u = stream.nextUniform();
            EXPECT_EQ(stream.s12, p1) << near << " " << far;
            EXPECT_EQ(stream.s22, p2) << near << " " << far;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(u),
                      std::bit_cast<std::uint64_t>(static_cast<double>(k) * norm()))
                << near << " " << far;
        }
    }
}

TEST(RandomStream, OutputStepUsesMOneMinusOneAndTheOwnScalingConstant) {
    // k = p1 - p2 when p1 > p2, else p1 - p2 + m1 - 1; u = double(k) * norm.
    RandomStream stream = streamYielding(5, 5, 1);
    EXPECT_EQ(stream.nextUniform(), 5 * norm());
    EXPECT_EQ(stream.nextUniform(), 5 * norm());

    RandomStream equal; // both components at 0: p1 = p2 = 0
    // Equal values fail p1 > p2, so k becomes m1 - 1 rather than 0; a uniform of 0 would make the
    // logarithms infinite.
    EXPECT_EQ(equal.nextUniform(), static_cast<double>(m1 - 1) * norm());
    EXPECT_EQ(std::bit_cast<std::uint64_t>(norm()), 0x3C00000000000002u);
    // This neighbouring double is one unit in the last place above norm. With it, the largest k
    // would round to exactly 1.0.
    EXPECT_NE(norm(), 1.0842021724855052e-19);
}

TEST(RandomStream, SeedFromVariantMixesVariantAndSeedNumber) {
    const RandomSeedTables& t = randomSeedTables;
    // The pairs cover the wrap at 2^32 and the table ends: 0xFFFFFFFF picks entries 63 and 127,
    // while 64 and 128 come round to entry 0.
    for (auto [v, s] : {std::pair<std::uint32_t, std::uint32_t>{1, 10},
                        {0xFFFFFFFF, 0xFFFFFFFF},
                        {64, 128},
                        {12345, 4000000000u}}) {
        // c and d wrap modulo 2^32 before they are multiplied in 64 bits; widening them earlier
        // would give other words.
        std::uint32_t c = v * 1020389u + t.variantMixTable[v % 64];
        std::uint32_t d = s * 1020301u + t.seedMixTable[s % 128];
        auto w = [](std::uint32_t x, std::uint64_t f) { return std::int64_t(x * f); };
        RandomStream stream;
        // A leftover cached normal would be returned by the next call of normal as if it belonged
        // to the new sequence, so seeding has to clear it.
        stream.cachedNormal = 3;
        stream.seedFromVariant(v, s);
        expectState(stream,
                    {w(c, 1070000171) + w(d, 1070000311), w(s, 2147483397), w(c, 2147483561),
                     w(d, 1000000321) + w(c, 1000000297), w(d, 1500000511), w(v, 2000000279)});
        EXPECT_EQ(stream.cachedNormal, 0);
    }
}

TEST(RandomStream, SeedFromVariant2MixesTheSubStream) {
    const RandomSeedTables& t = randomSeedTables;
    auto w = [](std::uint32_t x, std::uint64_t f) { return std::int64_t(x * f); };
    // 999931 picks sub-stream entry 3, while 7 and 0xFFFFFFFF share entry 7 and differ only
    // through n itself.
    for (std::uint32_t n : {999931u, 7u, 0xFFFFFFFFu}) {
        std::uint32_t v = 3;
        std::uint32_t s = 77;
        std::uint32_t c = v * 1020379u + t.variantMixTable[v % 64];
        std::uint32_t d = s * 1020293u + t.seedMixTable[s % 128];
        std::uint32_t g = n * 1019971u + t.subStreamMixTable[n % 8];
        RandomStream stream;
        stream.seedFromVariant2(v, s, n);
        expectState(stream,
                    {w(c, 1070000249) + w(d, 1070000293), w(d, 1000000207) + w(g, 1000000223),
                     w(v, 2000000203), w(c, 1000000241) + w(g, 1070000011), w(s, 2000000239),
                     w(n, 1500000473)});
    }
}

TEST(RandomStream, SeedFromVariant3AndFromTheGlobalVariant) {
    const RandomSeedTables& t = randomSeedTables;
    auto w = [](std::uint32_t x, std::uint64_t f) { return std::int64_t(x * f); };
    std::uint32_t v = 5, a = 300, b = 9, c = 0xFFFFFFF0;
    std::uint32_t f = v * 1019903u + t.variantMixTable[v % 64];
    std::uint32_t e = t.seedMixTable[a % 128];
    std::uint32_t h1 = a * 1020361u + e;
    std::uint32_t g = c * 1000000007u + e;
    std::uint32_t h = b * 1020353u + t.subStreamMixTable[b % 8];
    RandomStream stream;
    stream.seedFromVariant3(v, a, b, c);
    expectState(stream, {w(h1, 1070000291) + w(f, 1070000137), w(g, 1070000119) + w(h, 1070000287),
                         w(a, 1070000263) + w(c, 1070000101), w(a, 1000000123) + w(h, 1000000103),
                         w(f, 1000000097) + w(g, 1000000093), w(b, 1000000033) + w(v, 1000000087)});

    // The global variant is put back right after the seeding, before the checks, so later tests
    // see the old value whatever the outcome here.
    std::uint32_t saved = RandomStreamPool::globalVariant;
    RandomStreamPool::globalVariant = 42;
    std::uint32_t s = 1000;
    std::uint32_t d = 42u * 1020337u + t.variantMixTable[42];
    std::uint32_t es = s * 1020269u + t.seedMixTable[s % 128];
    stream.seedFromGlobalVariant(s);
    RandomStreamPool::globalVariant = saved;
    expectState(stream,
                {w(d, 1070000159) + w(es, 1070000303), w(s, 2000000357), w(d, 2000000333),
                 w(d, 1000000403) + w(es, 1000000409), w(es, 1500000146), w(42, 2000000323)});
}

TEST(RandomStream, SeedFromNumbersHasThreeForms) {
    RandomStream stream;
    stream.cachedNormal = 1;
    // A negative second number selects the short form: neither -1 nor 99 enters the expected
    // words.
    stream.seedFromNumbers(7, -1, 99);
    expectState(stream, {7 * 999983 + 1019903, 7 * 1020389, 777977, (7 + 100000000) * 888809LL,
                         7 + 1020353, 1020301});
    EXPECT_EQ(stream.cachedNormal, 0);

    stream.seedFromNumbers(7, 3, 0);
    expectState(stream,
                {7 * 999983 + 1019903, 7 * 1020379, 3 * 777737 + 777919,
                 7 * 888809 + 3 * 888781 + 355518000000000, 7 + 1020353, 3 * 1019971 + 1020293});

    // A third number other than 0 changes the constants as well (777919 becomes 777877), so this
    // form is more than the previous one with a term added.
    stream.seedFromNumbers(7, 3, 11);
    expectState(stream, {7 * 999983 + 1019903, 7 * 1020361 + 11 * 1020329, 3 * 777743 + 777877,
                         7 * 888809 + 3 * 888781 + 533277000000000, 11 * 1020001 + 7 + 1020353,
                         3 * 1019971 + 11});

    // Large numbers: 64-bit products of 32-bit values; the sum in front of a product wraps.
    stream.seedFromNumbers(0xFFFFFFFF, -5, 0);
    EXPECT_EQ(stream.s10, 0xFFFFFFFFLL * 999983 + 1019903);
    // 0xFFFFFFFF + 100000000 wraps to 99999999 before it is widened and multiplied.
    EXPECT_EQ(stream.s20, std::int64_t(std::uint32_t(0xFFFFFFFFu + 100000000u)) * 888809);
}

TEST(RandomStream, SeededWordsStayWithinTheModuli) {
    RandomStream stream;
    auto expectValid = [&stream] {
        for (std::int64_t word : {stream.s10, stream.s11, stream.s12}) {
            EXPECT_GE(word, 0);
            EXPECT_LT(word, m1);
        }
        for (std::int64_t word : {stream.s20, stream.s21, stream.s22}) {
            EXPECT_GE(word, 0);
            EXPECT_LT(word, m2);
        }
    };
    // In the mixing formulas the factors within one word add up to at most 2147483561, which is
    // 2^31 - 87, so even with 0xFFFFFFFF everywhere a word stays below 2^63 - 87 * 2^32, under
    // both moduli. As a signed number 0xFFFFFFFE is -2, so seedFromNumbers runs its short form
    // too.
    for (std::uint32_t x : {0u, 1u, 63u, 0x7FFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
        stream.seedFromVariant(x, x);
        expectValid();
        stream.seedFromVariant2(x, x, x);
        expectValid();
        stream.seedFromVariant3(x, x, x, x);
        expectValid();
        stream.seedFromNumbers(x, static_cast<std::int32_t>(x), x);
        expectValid();
    }
}

TEST(RandomStream, SameSeedRepeatsAndOtherVariantDiffers) {
    EXPECT_EQ(uniforms(seeded(1, 10), 50), uniforms(seeded(1, 10), 50));
    EXPECT_NE(uniforms(seeded(1, 10), 50), uniforms(seeded(2, 10), 50));
    // Seed numbers 0 and 128 share a table entry but differ through the seed number itself.
    EXPECT_NE(uniforms(seeded(1, 0), 5), uniforms(seeded(1, 128), 5));

    RandomStream stream = seeded(1, 10);
    for (int i = 0; i < 7; ++i)
        stream.nextUniform();
    stream.normal(0, 1);
    stream.seedFromVariant(1, 10);
    EXPECT_EQ(stream.cachedNormal, 0);
    EXPECT_EQ(uniforms(stream, 50), uniforms(seeded(1, 10), 50));
}

TEST(RandomStream, AntitheticNumbersMirrorEveryUniform) {
    std::vector<double> plain = uniforms(seeded(4, 44), 1000);
    std::vector<double> mirrored;
    {
        // Same seed and same steps, with only the output changed: if the switch altered the
        // recurrences, the numbers would drift away from 1 - u.
        AntitheticOn on;
        mirrored = uniforms(seeded(4, 44), 1000);
    }
    for (std::size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(mirrored[i], 1.0 - plain[i]) << i;

    // The variates draw from the mirrored numbers.
    std::size_t next = 0;
    // The reference reads the stored numbers, so the switch is not applied to them a second time.
    auto fromMirrored = [&] { return mirrored[next++]; };
    Variates<decltype(fromMirrored)> reference{fromMirrored};
    RandomStream stream = seeded(4, 44);
    AntitheticOn on;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(stream.normal(3, 2), reference.normal(3, 2)) << i;
}

TEST(RandomStream, NormalReturnsTheCachedSecondVariateWithoutDrawing) {
    RandomStream stream = seeded(1, 3);
    CopiedUniforms copy{stream};
    Variates<CopiedUniforms> reference{copy};
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(stream.normal(10, 2), reference.normal(10, 2)) << i;
        ASSERT_EQ(stream.cachedNormal, reference.cached) << i;
    }
    // The 1000 calls above used up 500 whole pairs, so the cache is empty; this call draws a new
    // pair and leaves its second half behind.
    stream.normal(0, 1);
    ASSERT_NE(stream.cachedNormal, 0);
    RandomStream ahead = stream;
    double cached = stream.cachedNormal;
    EXPECT_EQ(stream.normal(5, 3), cached * 3 + 5);
    EXPECT_EQ(stream.cachedNormal, 0);
    EXPECT_EQ(stream.nextUniform(), ahead.nextUniform()); // nothing was drawn

    // NaN compares unequal to 0, so it counts as a cached value: it is handed out once and then
    // cleared.
    stream.cachedNormal = std::nan("");
    EXPECT_TRUE(std::isnan(stream.normal(0, 1)));
    EXPECT_EQ(stream.cachedNormal, 0);
}

TEST(RandomStream, NormalAcceptsAPairOnTheUnitCircle) {
    // k1 and k2 were found by a search for two outputs whose y1² + y2² is exactly 1.
    RandomStream stream = streamYielding(4611686155866334328, 9223372036854769162, 1);
    RandomStream probe = stream;
    // k2 is m1 - 1, the largest output, so y2 is 1 - 2^-51 and its square falls short of 1 by
    // about 2^-50. k1 lies just above the middle, which makes y1 about 2^-25, and its square fills
    // that gap.
    double y1 = 2 * probe.nextUniform() - 1;
    double y2 = 2 * probe.nextUniform() - 1;
    ASSERT_EQ(y1 * y1 + y2 * y2, 1.0);
    double third = probe.nextUniform();
    EXPECT_EQ(stream.normal(0, 1), 0.0);    // ln 1 = 0: both variates of the pair are 0
    EXPECT_EQ(stream.nextUniform(), third); // accepted: two numbers drawn, not four
}

TEST(RandomStream, ErlangMultipliesUpToNinePhasesAndUsesGammaFromTen) {
    RandomStream stream = seeded(2, 8);
    RandomStream copy = stream;
    double product = 1;
    for (int i = 0; i < 9; ++i)
        product *= copy.nextUniform();
    // The mean is shared among the phases, 18 / 9 = 2 each. The exact comparison also fixes the
    // order of the arithmetic, because dividing by 9 and then multiplying by 18 can round
    // differently from multiplying by 2.
    EXPECT_EQ(stream.erlang(9, 18), -(std::log(product) / 9 * 18));
    EXPECT_EQ(stream.nextUniform(), copy.nextUniform());

    for (int i = 0; i < 200; ++i) {
        RandomStream ten = seeded(2, i);
        CopiedUniforms uniformsCopy{ten};
        Variates<CopiedUniforms> reference{uniformsCopy};
        ASSERT_EQ(ten.erlang(10, 20), reference.gamma(10, 2.0)) << i;
        ASSERT_EQ(ten.nextUniform(), uniformsCopy()) << i;
    }
}

TEST(RandomStream, BinomialCountsBelowTwentyAndSplitsFromTwenty) {
    RandomStream stream = seeded(9, 9);
    RandomStream copy = stream;
    int count = 0;
    for (int i = 0; i < 19; ++i)
        count += copy.nextUniform() <= 0.3;
    EXPECT_EQ(stream.binomial(19, 0.3), count);
    EXPECT_EQ(stream.nextUniform(), copy.nextUniform());

    // 20 is the smallest n that splits, here at a = 10. 1000 splits six times before it falls
    // below 20, so a mistake in the remaining count or the rescaled probability is carried through
    // several levels.
    for (int n : {20, 21, 57, 1000}) {
        for (int i = 0; i < 50; ++i) {
            RandomStream s = seeded(n, i);
            CopiedUniforms uniformsCopy{s};
            Variates<CopiedUniforms> reference{uniformsCopy};
            ASSERT_EQ(s.binomial(n, 0.3), reference.binomial(n, 0.3)) << n << " " << i;
            ASSERT_EQ(s.nextUniform(), uniformsCopy()) << n << " " << i;
        }
    }
}

TEST(RandomStream, VariatesFollowTheirAlgorithms) {
    RandomStream stream = seeded(11, 12);
    CopiedUniforms copy{stream};
    Variates<CopiedUniforms> reference{copy};
    // Both sides make the calls in the same order on one running sequence. Each pass needs one
    // normal for the log-normal, so every second pass takes it from the cache. The gamma shapes
    // 0.3, 1 and 4.5 cover its three branches.
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(stream.gamma(0.3, 2), reference.gamma(0.3, 2)) << i;
        ASSERT_EQ(stream.gamma(1, 2), reference.gamma(1, 2)) << i;
        ASSERT_EQ(stream.gamma(4.5, 0.5), reference.gamma(4.5, 0.5)) << i;
        ASSERT_EQ(stream.beta(0.5, 3), reference.beta(0.5, 3)) << i;
        ASSERT_EQ(stream.logNormal(4, 1.5), reference.logNormal(4, 1.5)) << i;
        ASSERT_EQ(stream.triangular(1, 2, 5), reference.triangular(1, 2, 5)) << i;
        ASSERT_EQ(stream.poisson(3.5), reference.poisson(3.5)) << i;
        ASSERT_EQ(stream.hypergeometric(40, 12, 0.25), reference.hypergeometric(40, 12, 0.25)) << i;
        ASSERT_EQ(stream.erlang(3, 6), reference.erlang(3, 6)) << i;
    }
    EXPECT_EQ(stream.nextUniform(), copy());
    EXPECT_EQ(stream.hypergeometric(10, 0, 0.5), 0);
}

TEST(RandomStream, PoissonIsZeroWhenTheFirstUniformIsBelowTheLimit) {
    // e^-5 is about 0.0067; the first output here is about 0.001.
    std::int64_t small = static_cast<std::int64_t>(0.001 / norm());
    RandomStream stream = streamYielding(small, 1, 1);
    EXPECT_EQ(stream.poisson(5), 0);
    EXPECT_EQ(stream.nextUniform(), 1 * norm()); // only one number was drawn
}

TEST(RandomStream, UsableShapesAreFinitePositiveNumbers) {
    EXPECT_TRUE(RandomStream::isUsableShape(0.001));
    EXPECT_TRUE(RandomStream::isUsableShape(1e300));
    EXPECT_FALSE(RandomStream::isUsableShape(0));
    EXPECT_FALSE(RandomStream::isUsableShape(-1));
    EXPECT_FALSE(RandomStream::isUsableShape(std::nan("")));
    EXPECT_FALSE(RandomStream::isUsableShape(std::numeric_limits<double>::infinity()));
    // 1e308 is finite, but the 2 * alpha - 1 of the gamma algorithm overflows to infinity with it;
    // 1e300 leaves room.
    EXPECT_FALSE(RandomStream::isUsableShape(1e308));
}
