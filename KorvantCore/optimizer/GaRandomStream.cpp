/*
 * Steps two small generators per stream and combines them into one integer, from which doubles,
 * ranges, positions and chances are derived. Every draw goes through next(), and uniform() takes
 * two of them, so the number and order of calls decide what a stream yields afterwards. The three
 * shared streams start from fixed seeds, and resetAll() puts them back there.
 */
#include "KorvantCore/optimizer/GaRandomStream.h"

#include "KorvantCore/events/RandomStreamPool.h"

#include <bit>
#include <cstdint>

namespace {

// The seed table's first six entries, as signed integers: two per stream.
constexpr std::uint32_t seeds[] = {0xBDCC47E5u, 0x54AEA45Du, 0xEC0DF859u,
                                   0xDA84637Bu, 0xC8C6CB4Fu, 0x35574B01u};

// Entries from 0x80000000 up turn negative: 0xBDCC47E5 becomes -1110685723, which seed() stores as
// -1110685722. The first next() then brings the state into the positive range.
std::int32_t seedAt(int index) {
    return static_cast<std::int32_t>(seeds[index]);
}

GaRandomStream seeded(int first) {
    GaRandomStream stream(0, 0);
    stream.seed(seedAt(first), seedAt(first + 1));
    return stream;
}

GaRandomStream selection = seeded(0);
GaRandomStream operators = seeded(2);
GaRandomStream init = seeded(4);

} // namespace

void GaRandomStream::seed(std::int32_t first, std::int32_t second) {
    s1_ = first % 2147483561 + 1;
    s2_ = second % 2147483397 + 1;
}

std::int32_t GaRandomStream::next() {
    // Splitting the state by 53668 keeps each product within 32 bits, where 40014 * s1_ itself
    // could overflow.
    s1_ = 40014 * (s1_ % 53668) - 12211 * (s1_ / 53668);
    if (s1_ < 0)
        s1_ += 2147483563;
    s2_ = 40692 * (s2_ % 52774) - 3791 * (s2_ / 52774);
    if (s2_ < 0)
        s2_ += 2147483399;
    std::int32_t z = s1_ - s2_;
    if (z < 1)
        z += 2147483562;
    return z;
}

double GaRandomStream::uniform() {
    const auto z1 = static_cast<std::uint32_t>(next());
    const auto z2 = static_cast<std::uint32_t>(next());
    // The low 20 bits of z1 under the exponent 0x3FF, with z2 below them, form a double in [1, 2):
    // x = 1.25 gives 0.25, or 0.7499999999999998 when mirrored.
    const std::uint64_t high = (z1 & 0xFFFFFu) | 0x3FF00000u;
    const double x = std::bit_cast<double>(high << 32 | z2);
    return RandomStreamPool::antitheticNumbers ? 1.9999999999999998 - x : x - 1.0;
}

std::int32_t GaRandomStream::uniformInt(std::int32_t lo, std::int32_t hi) {
    const double u = uniform();
    if (u >= 1.0)
        return hi;
    return lo + static_cast<std::int32_t>((static_cast<double>(hi) - lo + 1) * u);
}

// For p >= 1 no number is drawn and the stream does not advance; p <= 0 still costs a draw and
// gives false.
bool GaRandomStream::chance(double p) {
    return p >= 1.0 || p > uniform();
}

std::int32_t GaRandomStream::position(std::int32_t m) {
    const double u = uniform();
    return u >= 1.0 ? m : static_cast<std::int32_t>(m * u) + 1;
}

std::int32_t GaRandomStream::index(std::int32_t m) {
    const double u = uniform();
    return u >= 1.0 ? m - 1 : static_cast<std::int32_t>(m * u);
}

GaRandomStream& GaRandomStream::operatorStream() {
    return operators;
}

GaRandomStream& GaRandomStream::initStream() {
    return init;
}

GaRandomStream& GaRandomStream::selectionStream() {
    return selection;
}

// Assigns in place, so references handed out earlier stay valid.
void GaRandomStream::resetAll() {
    selection = seeded(0);
    operators = seeded(2);
    init = seeded(4);
}
