// An independent model of the random streams for the tests: the two recurrences in 128-bit
// arithmetic, the output step, streams that yield chosen numbers, and the variate algorithms
// written out once more over any source of uniform numbers.
#pragma once

#include "KorvantCore/events/RandomStream.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace streammodel {

using Int128 = __int128;

inline constexpr std::int64_t m1 = 9223372036854769163;
inline constexpr std::int64_t m2 = 9223372036854754679;
inline constexpr std::int64_t a12 = 1754669720;
inline constexpr std::int64_t a13n = 3182104042;
inline constexpr std::int64_t a21 = 31387477935;
inline constexpr std::int64_t a23n = 6199136374;

inline double norm() {
    return std::bit_cast<double>(std::uint64_t{0x3C00000000000002});
}

inline std::int64_t reduce(Int128 x, std::int64_t m) {
    x %= m;
    if (x < 0)
        x += m;
    return static_cast<std::int64_t>(x);
}

struct State {
    std::int64_t s1[3]; // oldest first
    std::int64_t s2[3];

    static State of(const RandomStream& stream) {
        return {{stream.s10, stream.s11, stream.s12}, {stream.s20, stream.s21, stream.s22}};
    }

    // One step of both recurrences and the output formula.
    double step() {
        std::int64_t p1 = reduce(Int128(a12) * s1[1] - Int128(a13n) * s1[0], m1);
        std::int64_t p2 = reduce(Int128(a21) * s2[2] - Int128(a23n) * s2[0], m2);
        s1[0] = s1[1];
        s1[1] = s1[2];
        s1[2] = p1;
        s2[0] = s2[1];
        s2[1] = s2[2];
        s2[2] = p2;
        std::int64_t k = p1 > p2 ? p1 - p2 : p1 - p2 + m1 - 1;
        return static_cast<double>(k) * norm();
    }
};

inline std::int64_t mulMod(std::int64_t a, std::int64_t b, std::int64_t m) {
    return reduce(Int128(a) * b, m);
}

// a^(m-2) mod m: the inverse modulo the prime m.
inline std::int64_t inverse(std::int64_t a, std::int64_t m) {
    std::int64_t result = 1;
    std::int64_t base = reduce(a, m);
    for (std::int64_t e = m - 2; e > 0; e >>= 1) {
        if (e & 1)
            result = mulMod(result, base, m);
        base = mulMod(base, base, m);
    }
    return result;
}

// A stream whose next three outputs come from the integers k1, k2, k3 (each 1 .. m1 - 1): the
// second component stays at 0, and the first is solved backwards from the wanted values.
inline RandomStream streamYielding(std::int64_t k1, std::int64_t k2, std::int64_t k3) {
    std::int64_t inv = inverse(a13n, m1);
    std::int64_t s12 = mulMod(reduce(Int128(a12) * k1 - k3, m1), inv, m1);
    std::int64_t s11 = mulMod(reduce(Int128(a12) * s12 - k2, m1), inv, m1);
    std::int64_t s10 = mulMod(reduce(Int128(a12) * s11 - k1, m1), inv, m1);
    RandomStream stream;
    stream.s10 = s10;
    stream.s11 = s11;
    stream.s12 = s12;
    return stream;
}

// The variates as the algorithms give them, over a source of uniform numbers.
template <class Uniform> struct Variates {
    Uniform& u;
    double cached = 0;

    double normal(double mean, double sd) {
        if (cached != 0) {
            double z = cached;
            cached = 0;
            return z * sd + mean;
        }
        for (;;) {
            double y1 = 2 * u() - 1;
            double y2 = 2 * u() - 1;
            double w = y1 * y1 + y2 * y2;
            if (w <= 1) {
                double f = std::sqrt(std::log(w) * -2 / w);
                cached = f * y2;
                return f * y1 * sd + mean;
            }
        }
    }

    double logNormal(double m, double s) {
        double a = m * m;
        double b = s * s + a;
        return std::exp(normal(std::log(a / std::sqrt(b)), std::sqrt(std::log(b / a))));
    }

    double gamma(double alpha, double beta) {
        if (alpha == 1)
            return -std::log(u()) * beta;
        if (alpha < 1) {
            double b = alpha / 2.718281828459045 + 1;
            for (;;) {
                double p = u() * b;
                double y = p > 1 ? -std::log((b - p) / alpha) : std::pow(p, 1 / alpha);
                double limit = p > 1 ? std::pow(y, alpha - 1) : std::exp(-y);
                if (u() <= limit)
                    return y * beta;
            }
        }
        double a = 1 / std::sqrt(2 * alpha - 1);
        double bb = alpha - std::log(4.0);
        double q = 1 / a + alpha;
        double d = std::log(4.5) + 1;
        for (;;) {
            double u1 = u();
            double u2 = u();
            double v = std::log(u1 / (1 - u1)) * a;
            double y = alpha * std::exp(v);
            double w = bb + q * v - y;
            double z = u1 * u1 * u2;
            if (w + d - 4.5 * z >= 0 || w > std::log(z))
                return y * beta;
        }
    }

    double erlang(int k, double mean) {
        if (k >= 10)
            return gamma(k, mean / k);
        double p = 1;
        for (int i = 0; i < k; ++i)
            p *= u();
        return -(std::log(p) / k * mean);
    }

    double beta(double a1, double a2) {
        double g1 = gamma(a1, 1);
        double g2 = gamma(a2, 1);
        return g1 / (g2 + g1);
    }

    double triangular(double a, double c, double b) {
        double x = u();
        if (x <= (c - a) / (b - a))
            return std::sqrt((c - a) * (b - a) * x) + a;
        return b - std::sqrt((b - c) * (b - a) * (1 - x));
    }

    int poisson(double lambda) {
        double limit = std::exp(-lambda);
        double p = u();
        int k = 0;
        while (p >= limit) {
            p *= u();
            ++k;
        }
        return k;
    }

    int binomial(int n, double p) {
        if (n < 20) {
            int count = 0;
            for (int i = 0; i < n; ++i)
                count += u() <= p;
            return count;
        }
        int a = n / 2;
        double g1 = gamma(a + 1, 1);
        double g2 = gamma(n - a, 1);
        double x = g1 / (g2 + g1);
        if (p <= x)
            return binomial(a, p / x);
        return binomial(n - a - 1, (p - x) / (1 - x)) + a + 1;
    }

    int hypergeometric(int population, int n, double p) {
        int successes = static_cast<int>(population * p);
        int r = 0;
        for (int i = 0; i < n; ++i, --population) {
            if (u() <= double(successes) / double(population)) {
                ++r;
                --successes;
            }
        }
        return r;
    }
};

// Uniform numbers from a copy of a stream, so that the copy can run ahead of the original.
struct CopiedUniforms {
    RandomStream stream;
    int drawn = 0;
    double operator()() {
        ++drawn;
        return stream.nextUniform();
    }
};

} // namespace streammodel
