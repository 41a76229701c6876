/*
 * Fills missing edge crossings from those stored nearby. pass1 copies a crossing to the other end
 * of its edge; pass2 then runs kernel1 and kernel2 on each point that is not flagged as grid
 * boundary. The kernels treat the surface as a straight line in a plane of two axes, work out in
 * integers where it cuts the edge, and write the result at both ends. Neighbours can belong to
 * another worker's block, so distances go through the atomic byte helpers.
 */
#include "Redulite/sweep/GridConsistency.h"

#include <algorithm>

namespace Jt {
namespace {

using Bytes = std::array<std::uint8_t, 6>;

Bytes loadDistances(const JtGridPoint& point) {
    Bytes bytes;
    for (int m = 0; m < 6; ++m)
        bytes[m] = loadGridByte(point, m);
    return bytes;
}

// The directions perpendicular to an axis, in the order the rules try them.
constexpr std::array<std::array<int, 4>, 3> perpendicular{
    {{2, 3, 4, 5}, {0, 1, 4, 5}, {0, 1, 2, 3}}};

// A plane of the first kernel: the bytes that must all be missing, and the two fills, each a
// pair of directions with the neighbours across the plane's other axis.
struct PlaneBlock {
    std::array<int, 4> missing;
    struct Fill {
        int direction;  // the first of the pair (+ axis)
        int neighbourA; // Q+
    };
    std::array<Fill, 2> fills;
};
// In the first entry, {0, 2} fills +x from the +y neighbour; kernel1 reaches -x and the -y
// neighbour by flipping the lowest bit.
constexpr std::array<PlaneBlock, 3> planeBlocks{{
    {{0, 1, 2, 3}, {{{0, 2}, {2, 0}}}},
    {{2, 3, 4, 5}, {{{2, 4}, {4, 2}}}},
    {{0, 1, 4, 5}, {{{0, 4}, {4, 0}}}},
}};

} // namespace

GridConsistency::GridConsistency(JtGridPoint* grid, Size size, JtSweepPerfCounters* counters)
    : grid_(grid), size_(size), offsets_(gridOffsets(size[0], size[1])), counters_(counters) {}

// Counters are numbered from 1, the array from 0. The increment is atomic because several workers
// share the record.
void GridConsistency::count(int counter) const {
    if (counters_)
        counters_->defects[counter - 1].fetch_add(1, std::memory_order_relaxed);
}

void GridConsistency::countByValue(std::uint8_t value, int a, int b) const {
    count(value == 0 || value == JtGridPoint::step ? a : b);
}

// A crossing at d = 100 from the point is 154 from the neighbour. A neighbour that already holds
// 90 keeps it, as the nearer surface; a missing one holds 255, so it takes the new value.
void GridConsistency::lowerReverse(std::size_t point, int direction, std::uint8_t d) const {
    JtGridPoint& neighbour = grid_[point + offsets_[direction]];
    const int reverse = direction ^ 1;
    const std::uint8_t value = std::min<std::uint8_t>(
        loadGridByte(neighbour, reverse), static_cast<std::uint8_t>(JtGridPoint::step - d));
    storeGridByte(neighbour, reverse, value);
}

void GridConsistency::pass1(const Size& begin, const Size& end) const {
    const std::ptrdiff_t X = size_[0], Y = size_[1];
    for (int z = begin[2]; z < end[2]; ++z)
        for (int y = begin[1]; y < end[1]; ++y)
            for (int x = begin[0]; x < end[0]; ++x) {
                const std::size_t index = x + X * y + X * Y * z;
                const Bytes p = loadDistances(grid_[index]);
                const int coordinate[3] = {x, y, z};
                for (int m = 0; m < 6; ++m) {
                    const std::uint8_t d = p[m];
                    if (d == JtGridPoint::none)
                        continue;
                    const int c = coordinate[m / 2];
                    // The edge would leave the grid, and the offset would land on a point of
                    // another row or layer, or outside the array.
                    if ((m % 2 == 0 && c + 1 >= size_[m / 2]) || (m % 2 == 1 && c == 0))
                        continue;
                    JtGridPoint& neighbour = grid_[index + offsets_[m]];
                    // Only a missing byte is filled; a distance already stored there stays, even
                    // when it does not add up to 254 with d.
                    if (loadGridByte(neighbour, m ^ 1) != JtGridPoint::none)
                        continue;
                    storeGridByte(neighbour, m ^ 1,
                                  static_cast<std::uint8_t>(JtGridPoint::step - d));
                    countByValue(d, 1, 2);
                }
            }
}

void GridConsistency::pass2(const Size& begin, const Size& end) const {
    const std::ptrdiff_t X = size_[0], Y = size_[1];
    for (int z = begin[2]; z < end[2]; ++z)
        for (int y = begin[1]; y < end[1]; ++y)
            for (int x = begin[0]; x < end[0]; ++x) {
                const std::size_t index = x + X * y + X * Y * z;
                // The kernels read all six neighbours without a range check, so points on the
                // grid's faces must carry this flag before the pass.
                if (loadGridByte(grid_[index], 6) & JtGridPoint::bGridBndry)
                    continue;
                // kernel2 loads the distances afresh, so it builds on what kernel1 has just
                // filled.
                kernel1(index);
                kernel2(index);
            }
}

void GridConsistency::kernel1(std::size_t point) const {
    JtGridPoint& P = grid_[point];
    storeGridByte(P, 6, static_cast<std::uint8_t>(loadGridByte(P, 6) | JtGridPoint::bConsistant));
    Bytes p = loadDistances(P);
    std::array<Bytes, 6> n;
    for (int m = 0; m < 6; ++m)
        n[m] = loadDistances(grid_[point + offsets_[m]]);
    // The copy has to change along with the grid: later blocks test p, and an axis filled by one
    // block must no longer pass as missing in the next.
    const auto fill = [&](int direction, std::uint8_t value) {
        p[direction] = value;
        storeGridByte(P, direction, value);
    };

    for (const PlaneBlock& block : planeBlocks) {
        if (!std::all_of(block.missing.begin(), block.missing.end(),
                         [&](int m) { return p[m] == JtGridPoint::none; }))
            continue;
        for (const PlaneBlock::Fill& pair : block.fills)
            for (int D : {pair.direction, pair.direction ^ 1}) {
                const int Dr = D ^ 1;
                const Bytes& qp = n[pair.neighbourA];
                const Bytes& qm = n[pair.neighbourA ^ 1];
                // Each rule that applies overwrites the one before.
                const auto apply = [&](int value, int counter) {
                    fill(D, static_cast<std::uint8_t>(value));
                    storeGridByte(grid_[point + offsets_[D]], Dr,
                                  static_cast<std::uint8_t>(JtGridPoint::step - value));
                    count(counter);
                };
                // Both opposite neighbours are cut on the same side, and the point lies midway
                // between them: 100 and 50 give 75 here and 179 at the other end.
                if (qp[D] != JtGridPoint::none && qm[D] != JtGridPoint::none)
                    apply((qp[D] + qm[D]) / 2, 3);
                // The second crossing lies on the opposite side and counts as negative: 100 and 40
                // give (100 - 40) / 2 = 30. The comparison keeps the result on side D; the next
                // rule is its mirror image.
                if (qp[D] != JtGridPoint::none && qm[Dr] != JtGridPoint::none && qm[Dr] < qp[D])
                    apply((qp[D] - qm[Dr]) / 2, 4);
                if (qm[D] != JtGridPoint::none && qp[Dr] != JtGridPoint::none && qp[Dr] < qm[D])
                    apply((qm[D] - qp[Dr]) / 2, 4);
            }
    }

    for (int K : {0, 2, 4})
        for (int H : perpendicular[K / 2]) {
            const int Hr = H ^ 1;
            const bool onSurface = p[H] == 0 && p[Hr] == 0;
            // The line needs a crossing behind the point, on side Hr, and none ahead on side H, or
            // zeros on both sides, which put the point on the surface. Once K is filled, the
            // remaining H are passed over.
            if (p[K] != JtGridPoint::none || !(p[H] == JtGridPoint::none || onSurface) ||
                p[Hr] == JtGridPoint::none)
                continue;
            const unsigned a = p[Hr];
            for (int D : {K, K ^ 1}) {
                const unsigned b = n[H][D];
                if (b == JtGridPoint::none)
                    continue;
                // The line runs from a behind the point to b beside the neighbour one step ahead.
                // With a = 127 and b = 90 it passes the point at 127 * 90 / 381 = 30. The divisor
                // is at least 254.
                const auto value = static_cast<std::uint8_t>(a * b / (a + JtGridPoint::step));
                fill(D, value);
                lowerReverse(point, D, value);
                // The counter follows the value that the neighbour holds after lowerReverse, which
                // can be an older, nearer crossing.
                countByValue(loadGridByte(grid_[point + offsets_[D]], D ^ 1), 6, 7);
            }
        }
}

// Looks for a surface that passes on side E of this point and on the opposite side of the
// neighbour along D, and so must cut the edge between them.
void GridConsistency::kernel2(std::size_t point) const {
    JtGridPoint& P = grid_[point];
    Bytes p = loadDistances(P);
    for (int D = 0; D < 6; ++D) {
        if (p[D] != JtGridPoint::none)
            continue;
        const JtGridPoint& N = grid_[point + offsets_[D]];
        // The last perpendicular direction that applies wins.
        for (int E : perpendicular[D / 2]) {
            const unsigned a = p[E];
            const unsigned b = loadGridByte(N, E ^ 1);
            if (a == JtGridPoint::none || b == JtGridPoint::none)
                continue;
            // With a = 50 and b = 200 the cut lies at 50 * 254 / 250 = 50. When both are 0 the
            // edge lies in the surface, and 0 is taken instead of dividing by zero.
            const auto value =
                static_cast<std::uint8_t>(a + b == 0 ? 0 : a * JtGridPoint::step / (a + b));
            // Directions handled later read this value as a crossing of their own point.
            p[D] = value;
            storeGridByte(P, D, value);
            lowerReverse(point, D, value);
            countByValue(loadGridByte(N, D ^ 1), 8, 9);
        }
    }
}

} // namespace Jt
