#include "KorvantCore/events/RandomSeedTables.h"

namespace {

// L'Ecuyer's combined linear congruential generator of 1988; Schrage's method keeps every
// intermediate value within 32 bits.
class CombinedLcg {
public:
    constexpr std::uint32_t next() {
        s1_ = step(s1_, 40014, 53668, 12211, 2147483563);
        s2_ = step(s2_, 40692, 52774, 3791, 2147483399);
        std::int32_t z = s1_ - s2_;
        if (z <= 0)
            z += 2147483562;
        return static_cast<std::uint32_t>(z);
    }

private:
    static constexpr std::int32_t step(std::int32_t s, std::int32_t a, std::int32_t q,
                                       std::int32_t r, std::int32_t m) {
        std::int32_t k = s / q;
        s = a * (s - k * q) - k * r;
        return s < 0 ? s + m : s;
    }

    std::int32_t s1_ = 673581950;
    std::int32_t s2_ = 218627520;
};

// One sequence fills the tables one after the other, each from its last entry down.
constexpr RandomSeedTables fillTables() {
    RandomSeedTables tables{};
    CombinedLcg lcg;
    for (int i = 63; i >= 0; --i)
        tables.variantMixTable[i] = lcg.next();
    for (int i = 127; i >= 0; --i)
        tables.seedMixTable[i] = lcg.next();
    for (int i = 7; i >= 0; --i)
        tables.subStreamMixTable[i] = lcg.next();
    return tables;
}

} // namespace

constinit const RandomSeedTables randomSeedTables = fillTables();
