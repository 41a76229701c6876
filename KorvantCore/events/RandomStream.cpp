/*
 * Steps a combined generator of two third-order recurrences, turns their difference into a uniform
 * number, and builds the other distributions from such numbers. The state lives in the stream
 * object itself; the antithetic switch and the global variant are read from the pool. A stream is
 * first seeded, given its default state or unpacked, and then drawn from. Results depend on the
 * exact order and number of uniform draws, so a reordered, added or dropped draw shifts what the
 * stream yields afterwards. The seedings spread small input numbers over the six words with table
 * entries and large multipliers.
 */
#include "KorvantCore/events/RandomStream.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/RandomSeedTables.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/startup/ObjFileReader.h"

#include <bit>
#include <cmath>

namespace {

constexpr std::int64_t m1 = 9223372036854769163; // 2^63 - 6645
constexpr std::int64_t m2 = 9223372036854754679; // 2^63 - 21129
// Component 1 combines the words two and three steps back, component 2 the words one and three
// steps back. The multipliers ending in n are stored as positive numbers and subtracted.
constexpr std::int64_t a12 = 1754669720;
constexpr std::int64_t a13n = 3182104042;
constexpr std::int64_t a21 = 31387477935;
constexpr std::int64_t a23n = 6199136374;
// One unit in the last place below the double nearest to 1 / (m1 + 1): models saved by earlier
// versions must replay the same numbers.
constexpr double norm = std::bit_cast<double>(std::uint64_t{0x3C00000000000002});

// (aNear * nearWord - aFar * farWord) mod m, in 0 .. m - 1, each word taken as the unsigned
// number it holds (a stream read from a file is not checked). One reduction of the whole
// difference: a multiple of m added to it keeps it above 0, and with m = 2^63 - c the number
// hi * 2^63 + lo is congruent to hi * c + lo, which lies below 2 * m.
template <std::int64_t aNear, std::int64_t aFar, std::int64_t m>
std::int64_t recurrence(std::int64_t nearWord, std::int64_t farWord) {
    using Wide = unsigned __int128;
    constexpr std::uint64_t c = (std::uint64_t{1} << 63) - static_cast<std::uint64_t>(m);
    // (2 aFar + 1) m = aFar (2^64 - 2c) + m exceeds every far product, since m > 2 aFar c.
    constexpr Wide lift = Wide{2 * aFar + 1} * static_cast<std::uint64_t>(m);
    static_assert(aNear < (std::int64_t{1} << 35) && aFar < (std::int64_t{1} << 35) &&
                      c < (std::uint64_t{1} << 15),
                  "hi * c + lo must stay below 2 * m");
    static_assert(2 * Wide{aFar} * c < static_cast<std::uint64_t>(m),
                  "the lift must exceed every far product");
    // The lift is added before the far product is subtracted, because the type is unsigned and a
    // negative difference would wrap to a wrong residue.
    const Wide difference = Wide{aNear} * static_cast<std::uint64_t>(nearWord) + lift -
                            Wide{aFar} * static_cast<std::uint64_t>(farWord);
    const std::uint64_t hi = static_cast<std::uint64_t>(difference >> 63);
    const std::uint64_t lo = static_cast<std::uint64_t>(difference) & ~(std::uint64_t{1} << 63);
    // With m1, c is 6645: a difference of 2^63 + 5 gives hi = 1 and lo = 5, so the sum is 6650,
    // the remainder modulo m1. The sum stays below 2 * m, so one subtraction completes the
    // reduction.
    const std::uint64_t sum = hi * c + lo;
    return static_cast<std::int64_t>(
        sum >= static_cast<std::uint64_t>(m) ? sum - static_cast<std::uint64_t>(m) : sum);
}

// Advances both components by one step and combines them. The new words p1 and p2 are reduced even
// when the old ones came unchecked from a record, so three draws replace all six old words with
// reduced ones.
inline double uniform(RandomStream& s) {
    std::int64_t p1 = recurrence<a12, a13n, m1>(s.s11, s.s10);
    // The words shift only after the recurrence has read them; s10 is the oldest and drops out.
    s.s10 = s.s11;
    s.s11 = s.s12;
    s.s12 = p1;
    std::int64_t p2 = recurrence<a21, a23n, m2>(s.s22, s.s20);
    s.s20 = s.s21;
    s.s21 = s.s22;
    s.s22 = p2;
    // m1 - 1, not m1: kept so that saved models replay the same numbers.
    std::int64_t k = p1 > p2 ? p1 - p2 : p1 - p2 + (m1 - 1);
    // k lies in 1 .. m1 - 1: equal words give m1 - 1, and p1 = 0 with p2 = m2 - 1 gives m1 - m2 =
    // 14484. So u is never 0, and log(u) stays finite.
    double u = static_cast<double>(k) * norm;
    // The switch is read at each draw and changes only the returned number; the state advances the
    // same way in both settings.
    return RandomStreamPool::antitheticNumbers ? 1.0 - u : u;
}

// The state words are 64-bit products of 32-bit values; they stay below m2 without reduction.
inline std::int64_t product(std::uint32_t value, std::uint64_t factor) {
    return static_cast<std::int64_t>(value * factor);
}

const RandomSeedTables& tables = randomSeedTables;

} // namespace

bool RandomStream::holdsOldStreamNumbers(const ObjFileReader& reader) {
    std::int64_t version = std::int64_t{reader.majorVersion()} * 1000000 +
                           std::int64_t{reader.minorVersion()} * 1000 + reader.patchLevel();
    return version < 14999998;
}

double RandomStream::nextUniform() {
    return uniform(*this);
}

namespace {

// Shifts write the lowest byte first whatever the byte order of the machine, so records can be
// exchanged between platforms.
void putWord(RandomStream::Packed& record, std::size_t offset, std::uint64_t word) {
    for (std::size_t i = 0; i < 8; ++i)
        record[offset + i] = static_cast<std::uint8_t>(word >> (8 * i));
}

std::uint64_t getWord(const RandomStream::Packed& record, std::size_t offset) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < 8; ++i)
        word |= std::uint64_t{record[offset + i]} << (8 * i);
    return word;
}

std::uint32_t variantOf(const EventCtl& controller) {
    return static_cast<std::uint32_t>(controller.randomVariant());
}

} // namespace

RandomStream::Packed RandomStream::packed() const {
    Packed record{};
    // The order of the words here must match the pointer list in unpacked, or a saved stream would
    // continue with its words swapped.
    const std::int64_t words[] = {s10, s11, s12, s20, s21, s22};
    for (std::size_t i = 0; i < 6; ++i)
        putWord(record, 8 * i, static_cast<std::uint64_t>(words[i]));
    putWord(record, 48, std::bit_cast<std::uint64_t>(cachedNormal));
    return record;
}

RandomStream RandomStream::unpacked(const Packed& record) {
    RandomStream stream;
    std::int64_t* words[] = {&stream.s10, &stream.s11, &stream.s12,
                             &stream.s20, &stream.s21, &stream.s22};
    for (std::size_t i = 0; i < 6; ++i)
        *words[i] = static_cast<std::int64_t>(getWord(record, 8 * i));
    // The bits are copied rather than converted, so the second variate of a pair survives saving
    // exactly and the next normal draw returns it.
    stream.cachedNormal = std::bit_cast<double>(getWord(record, 48));
    return stream;
}

void RandomStream::seedFromVariant(const EventCtl& controller, std::uint32_t seedNumber) {
    seedFromVariant(variantOf(controller), seedNumber);
}

void RandomStream::seedFromVariant2(const EventCtl& controller, std::uint32_t seedNumber,
                                    std::uint32_t subStream) {
    seedFromVariant2(variantOf(controller), seedNumber, subStream);
}

void RandomStream::seedFromVariant3(const EventCtl& controller, std::uint32_t a, std::uint32_t b,
                                    std::uint32_t c) {
    seedFromVariant3(variantOf(controller), a, b, c);
}

// The products in c and d wrap modulo 2^32 by design. No component can start with three zero
// words, which its recurrence could never leave: seed number 0 makes s11 zero, but d is then a
// table entry, which is above 0, and so s10 is too. Variant 0 is covered the same way by c in s20.
void RandomStream::seedFromVariant(std::uint32_t variant, std::uint32_t seedNumber) {
    std::uint32_t c = variant * 1020389u + tables.variantMixTable[variant & 63];
    std::uint32_t d = seedNumber * 1020301u + tables.seedMixTable[seedNumber & 127];
    s10 = product(c, 1070000171) + product(d, 1070000311);
    s11 = product(seedNumber, 2147483397);
    s12 = product(c, 2147483561);
    s20 = product(d, 1000000321) + product(c, 1000000297);
    s21 = product(d, 1500000511);
    s22 = product(variant, 2000000279);
    cachedNormal = 0;
}

void RandomStream::seedFromVariant2(std::uint32_t variant, std::uint32_t seedNumber,
                                    std::uint32_t subStream) {
    std::uint32_t c = variant * 1020379u + tables.variantMixTable[variant & 63];
    std::uint32_t d = seedNumber * 1020293u + tables.seedMixTable[seedNumber & 127];
    // The sub-stream number enters through g in s11 and s20 and directly in s22, so both
    // components depend on it.
    std::uint32_t g = subStream * 1019971u + tables.subStreamMixTable[subStream & 7];
    s10 = product(c, 1070000249) + product(d, 1070000293);
    s11 = product(d, 1000000207) + product(g, 1000000223);
    s12 = product(variant, 2000000203);
    s20 = product(c, 1000000241) + product(g, 1070000011);
    s21 = product(seedNumber, 2000000239);
    s22 = product(subStream, 1500000473);
    cachedNormal = 0;
}

void RandomStream::seedFromVariant3(std::uint32_t variant, std::uint32_t a, std::uint32_t b,
                                    std::uint32_t c) {
    std::uint32_t f = variant * 1019903u + tables.variantMixTable[variant & 63];
    std::uint32_t e = tables.seedMixTable[a & 127];
    std::uint32_t h1 = a * 1020361u + e;
    // g takes its table entry from a, not from c, so it depends on both numbers.
    std::uint32_t g = c * 1000000007u + e;
    std::uint32_t h = b * 1020353u + tables.subStreamMixTable[b & 7];
    s10 = product(h1, 1070000291) + product(f, 1070000137);
    s11 = product(g, 1070000119) + product(h, 1070000287);
    s12 = product(a, 1070000263) + product(c, 1070000101);
    s20 = product(a, 1000000123) + product(h, 1000000103);
    s21 = product(f, 1000000097) + product(g, 1000000093);
    s22 = product(b, 1000000033) + product(variant, 1000000087);
    cachedNormal = 0;
}

// The multipliers differ from those of seedFromVariant, so the same variant and seed number give
// another state there.
void RandomStream::seedFromGlobalVariant(std::uint32_t seedNumber) {
    std::uint32_t variant = RandomStreamPool::globalVariant;
    std::uint32_t d = variant * 1020337u + tables.variantMixTable[variant & 63];
    std::uint32_t e = seedNumber * 1020269u + tables.seedMixTable[seedNumber & 127];
    s10 = product(d, 1070000159) + product(e, 1070000303);
    s11 = product(seedNumber, 2000000357);
    s12 = product(d, 2000000333);
    s20 = product(d, 1000000403) + product(e, 1000000409);
    s21 = product(e, 1500000146);
    s22 = product(variant, 2000000323);
    cachedNormal = 0;
}

void RandomStream::seedFromNumbers(std::uint32_t a, std::int32_t b, std::uint32_t c) {
    auto ub = static_cast<std::uint32_t>(b);
    // The added constants keep s10 and s21 above 0 for any input, so a, b and c may all be 0
    // without leaving a component at zero.
    s10 = product(a, 999983) + 1019903;
    s21 = product(a, 1) + 1020353;
    // For a negative b neither its value nor c enters the state: b = -1 and b = -7 give the same
    // stream for the same a.
    if (b < 0) {
        s11 = product(a, 1020389);
        s12 = 777977;
        s20 = product(a + 100000000u, 888809);
        s22 = 1020301;
    } else if (c == 0) {
        s11 = product(a, 1020379);
        s12 = product(ub, 777737) + 777919;
        s20 = product(a, 888809) + product(ub, 888781) + 355518000000000;
        s22 = product(ub, 1019971) + 1020293;
    } else {
        // Replaces the s21 set above, so that c reaches the second component here too.
        s21 = product(c, 1020001) + product(a, 1) + 1020353;
        s11 = product(a, 1020361) + product(c, 1020329);
        s12 = product(ub, 777743) + 777877;
        s20 = product(a, 888809) + product(ub, 888781) + 533277000000000;
        s22 = product(ub, 1019971) + c;
    }
    cachedNormal = 0;
}

bool RandomStream::isUsableShape(double shape) {
    // The doubling matches shape + shape in gamma: 8e307 passes, while 1e308 overflows to infinity
    // and is refused. A NaN fails the first comparison.
    return shape > 0 && std::isfinite(shape + shape);
}

double RandomStream::normal(double mean, double deviation) {
    // The cache holds a standard variate, not yet scaled, so the second of a pair may be used with
    // another mean and deviation than the first.
    if (cachedNormal != 0) { // a NaN counts as a cached variate
        double z = cachedNormal;
        cachedNormal = 0;
        return z * deviation + mean;
    }
    double y1;
    double y2;
    double w;
    do {
        y1 = 2.0 * uniform(*this) - 1.0;
        y2 = 2.0 * uniform(*this) - 1.0;
        w = y1 * y1 + y2 * y2;
    } while (w > 1.0);
    // For y1 = 0.3 and y2 = 0.4, w is 0.25 and f about 3.330: this call uses the variate 0.999 and
    // the next one 1.332, without drawing.
    double f = std::sqrt(std::log(w) * -2.0 / w);
    cachedNormal = f * y2;
    return f * y1 * deviation + mean;
}

double RandomStream::logNormal(double mean, double deviation) {
    double a = mean * mean;
    double b = deviation * deviation + a;
    // Converts to the parameters of the underlying normal variate: mean 10 and deviation 5 give a
    // = 100, b = 125, sigma about 0.472 and mu about 2.191.
    double sigma = std::sqrt(std::log(b / a));
    double mu = std::log(a / std::sqrt(b));
    return std::exp(normal(mu, sigma));
}

double RandomStream::erlang(int phases, double mean) {
    if (phases >= 10)
        return gamma(phases, mean / phases);
    double uniforms = 1.0;
    for (int i = 0; i < phases; ++i)
        uniforms *= uniform(*this);
    // The sum of exponential variates is taken as one logarithm of a product. Two phases, mean 6
    // and two draws of 0.5 give -(log(0.25) / 2 * 6), about 4.16. With at most nine factors the
    // product can't underflow to 0.
    return -(std::log(uniforms) / phases * mean);
}

double RandomStream::gamma(double shape, double scale) {
    if (shape == 1.0)
        return -std::log(uniform(*this)) * scale;
    if (shape < 1.0) { // Ahrens and Dieter's GS
        double b = shape / 2.718281828459045 + 1.0;
        for (;;) {
            double p = uniform(*this) * b;
            // Values of p above 1 propose from the exponential tail beyond 1, the others from the
            // power part between 0 and 1; each has its own acceptance test, and a rejection starts
            // again with new draws.
            if (p > 1.0) {
                double y = -std::log((b - p) / shape);
                if (uniform(*this) <= std::pow(y, shape - 1.0))
                    return y * scale;
            } else {
                double y = std::pow(p, 1.0 / shape);
                if (uniform(*this) <= std::exp(-y))
                    return y * scale;
            }
        }
    }
    // Cheng's GB
    double a = 1.0 / std::sqrt(shape + shape - 1.0);
    double bb = shape - std::log(4.0);
    double q = 1.0 / a + shape;
    double d = std::log(4.5) + 1.0;
    for (;;) {
        double u1 = uniform(*this);
        double u2 = uniform(*this);
        double v = std::log(u1 / (1.0 - u1)) * a;
        double y = shape * std::exp(v);
        double w = bb + q * v - y;
        double z = u1 * u1 * u2;
        // The first test is a cheap bound: log(z) never exceeds 4.5 * z - d, so passing it implies
        // the second and saves a logarithm.
        if (w + d - 4.5 * z >= 0.0 || w > std::log(z))
            return y * scale;
    }
}

double RandomStream::beta(double alpha1, double alpha2) {
    // Two separate statements fix the draw order; C++ leaves the order of two calls within one sum
    // open, and swapping them would change the result.
    double g1 = gamma(alpha1, 1.0);
    double g2 = gamma(alpha2, 1.0);
    return g1 / (g2 + g1);
}

double RandomStream::triangular(double lower, double mode, double upper) {
    double u = uniform(*this);
    // Inverts the distribution function on either side of the mode. For 0, 2 and 10 the split is
    // at 0.2: u = 0.05 gives 1, and u = 0.2 gives 2. If all three parameters are equal, the
    // quotient is NaN and the second formula returns upper.
    if (u <= (mode - lower) / (upper - lower))
        return std::sqrt((mode - lower) * (upper - lower) * u) + lower;
    return upper - std::sqrt((upper - mode) * (upper - lower) * (1.0 - u));
}

int RandomStream::poisson(double lambda) {
    double limit = std::exp(-lambda);
    double p = uniform(*this);
    // Counts the factors after the first until the product falls below exp(-lambda). For lambda 1
    // the limit is about 0.368: draws 0.8, 0.6 and 0.5 give 0.8, 0.48 and 0.24, so the result is
    // 2.
    if (p < limit)
        return 0;
    int k = 0;
    do {
        p *= uniform(*this);
        ++k;
    } while (p >= limit);
    return k;
}

int RandomStream::binomial(int n, double p) {
    // Splits at the middle order statistic of n uniforms, a beta variate, until few are left.
    int below = 0;
    while (n >= 20) {
        int a = n / 2;
        double g1 = gamma(a + 1, 1.0);
        double g2 = gamma(n - a, 1.0);
        double x = g1 / (g2 + g1);
        // x stands for the uniform of rank a + 1. With n = 20 and x = 0.5, p = 0.3 leaves the 10
        // uniforms below x with p = 0.6; p = 0.7 counts 11 successes, x itself included, and
        // leaves 9 with p = 0.4.
        if (p <= x) {
            n = a;
            p = p / x;
        } else {
            below += a + 1;
            n = n - a - 1;
            p = (p - x) / (1.0 - x);
        }
    }
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (uniform(*this) <= p)
            ++count;
    return below + count;
}

int RandomStream::hypergeometric(int population, int sampleSize, double successShare) {
    // Truncated: a population of 10 with share 0.25 holds 2 successes. The first draw then
    // succeeds with chance 2/10, the second with 1/9 after a success or 2/9 after a failure, as
    // nothing is put back.
    auto successes = static_cast<int>(population * successShare);
    int drawn = 0;
    for (int i = 0; i < sampleSize; ++i) {
        if (uniform(*this) <= static_cast<double>(successes) / static_cast<double>(population)) {
            ++drawn;
            --successes;
        }
        --population;
    }
    return drawn;
}
