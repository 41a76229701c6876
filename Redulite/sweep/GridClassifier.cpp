/*
 * Marks the grid points that can be reached from the corner, in runs along x whose starting points
 * wait on a stack. fill pops a seed and sends run forward from it, then backward; run marks each
 * point as exterior or surface and pushes seeds for the four adjacent rows. bQueued says that a
 * seed is waiting for the point, bVisited that a run has dealt with it. A crossing is read at the
 * end being left, so it has to be stored at both ends of its edge.
 */
#include "Redulite/sweep/GridClassifier.h"

namespace Jt {
namespace {

// Neighbour bits: +y, -y, +z, -z.
constexpr unsigned plusY = 1, minusY = 2, plusZ = 4, minusZ = 8;

} // namespace

GridClassifier::GridClassifier(JtGridPoint* grid, const Size& size, std::vector<Seed>& seeds)
    : grid_(grid), size_(size), seeds_(seeds) {}

void GridClassifier::push(int x, int y, int z) {
    seeds_.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                      static_cast<std::int16_t>(z), &at(x, y, z)});
}

// Resets the flags of the corner only; a bVisited left on another point would end the run that
// meets it.
void GridClassifier::fill() {
    seeds_.clear();
    JtGridPoint& corner = at(0, 0, 0);
    corner.set(JtGridPoint::bExterior, true);
    corner.set(JtGridPoint::bQueued, true);
    corner.set(JtGridPoint::bExtBndry, false);
    corner.set(JtGridPoint::bVisited, false);
    push(0, 0, 0);
    exterior_ = 1;
    while (!seeds_.empty()) {
        const Seed seed = seeds_.back();
        seeds_.pop_back();
        run(seed.x, seed.y, seed.z, +1);
        // The forward run has dealt with the seed itself, so the backward one starts a point
        // behind it, unless a crossing lies between the two. At x = 0 it starts at -1 and its loop
        // does nothing.
        if (seed.point->e[1] == JtGridPoint::none)
            run(seed.x - 1, seed.y, seed.z, -1);
    }
}

void GridClassifier::run(int x, int y, int z, int direction) {
    // The crossing that ends the run: +x going forward, -x going backward.
    const int along = direction > 0 ? 0 : 1;
    const int X = size_[0], Y = size_[1], Z = size_[2];
    unsigned mask = 15;
    for (; x >= 0 && x < X; x += direction) {
        JtGridPoint& p = at(x, y, z);
        // A queued point may be overtaken by a run before its seed is popped. The run clears
        // bQueued, so the seed later ends here at once and the point is not counted twice.
        if (p.has(JtGridPoint::bVisited) && !p.has(JtGridPoint::bQueued))
            return;
        p.set(JtGridPoint::bVisited, true);
        p.set(JtGridPoint::bQueued, false);
        const unsigned crossed =
            (p.e[2] != JtGridPoint::none ? plusY : 0) | (p.e[3] != JtGridPoint::none ? minusY : 0) |
            (p.e[4] != JtGridPoint::none ? plusZ : 0) | (p.e[5] != JtGridPoint::none ? minusZ : 0);
        const unsigned exists = (y < Y - 1 ? plusY : 0) | (y > 0 ? minusY : 0) |
                                (z < Z - 1 ? plusZ : 0) | (z > 0 ? minusZ : 0);
        // Collects the adjacent rows that have a crossing between this x and the next one of the
        // run.
        unsigned rowCrossed = 0;
        if (exists & plusY && at(x, y + 1, z).e[along] != JtGridPoint::none)
            rowCrossed |= plusY;
        if (exists & minusY && at(x, y - 1, z).e[along] != JtGridPoint::none)
            rowCrossed |= minusY;
        if (exists & plusZ && at(x, y, z + 1).e[along] != JtGridPoint::none)
            rowCrossed |= plusZ;
        if (exists & minusZ && at(x, y, z - 1).e[along] != JtGridPoint::none)
            rowCrossed |= minusZ;
        if (crossed != 0 || p.e[0] != JtGridPoint::none || p.e[1] != JtGridPoint::none) {
            p.set(JtGridPoint::bExtBndry, true);
            p.set(JtGridPoint::bExterior, false);
            ++surface_;
        } else {
            p.set(JtGridPoint::bExterior, true);
            p.set(JtGridPoint::bExtBndry, false);
            p.set(JtGridPoint::bQueued, false);
            ++exterior_;
        }
        // No seed goes across a crossed edge or off the grid. At the first point the mask is 15,
        // so every adjacent row may be seeded.
        mask = mask & ~crossed & exists;
        const struct {
            unsigned bit;
            int dy, dz;
        } neighbours[] = {{plusZ, 0, 1}, {minusZ, 0, -1}, {plusY, 1, 0}, {minusY, -1, 0}};
        for (const auto& n : neighbours) {
            if (!(mask & n.bit))
                continue;
            JtGridPoint& q = at(x, y + n.dy, z + n.dz);
            if (q.has(JtGridPoint::bQueued) || q.has(JtGridPoint::bVisited))
                continue;
            q.set(JtGridPoint::bQueued, true);
            q.set(JtGridPoint::bVisited, false);
            push(x, y + n.dy, z + n.dz);
        }
        // The point before a crossing is still marked and may seed its neighbours; only the step
        // along x is refused.
        if (p.e[along] != JtGridPoint::none)
            return;
        // At the next point a row needs a new seed only if its own run was cut between the two
        // points, or if the edge to it was crossed here. Elsewhere the seed pushed earlier covers
        // it.
        mask = rowCrossed | crossed;
    }
}

} // namespace Jt
