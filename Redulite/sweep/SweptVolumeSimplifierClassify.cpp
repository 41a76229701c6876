// Repairing the workspace grid after the slices and finding its outside: the two passes of the
// consistency repairs on the pool's threads, then the flood fill, with the coarse grid's block-off
// of the deep inside first when a low-resolution level is set.
#include "Redulite/sweep/GridBlockPasses.h"
#include "Redulite/sweep/GridConsistency.h"
#include "Redulite/sweep/SweepClock.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"

namespace Jt {
// Repairs the grid in two passes, on this thread or on the pool, then draws the debug set of the
// repaired crossings. Any refused progress call ends the run early with false, which leaves the
// grid between passes if it comes after pass1.
bool SweptVolumeSimplifier::_postprocessWorkSpaceGrid() {
    const auto start = SweepClock::now();
    // The slice images have been folded into the grid.
    if (!isRetainingLargeAllocations())
        releaseSliceBuffers();
    const GridSize blocks = GridBlockPasses::blockCounts(_viGridSize);
    const int threads = _nPoolThreads;
    const GridConsistency consistency(_vGrid.data(), _viGridSize, &perfCounters_);
    if (threads < 2) {
        // Three units in all: one here, one between the passes and one at the closing tally below
        // the branch.
        if (!_beginNewProgressPhase(3, {3, 0, 0, 0}) || !_tallyProgress(3, {1, 0, 0, 0}))
            return false;
        // The second pass starts only once the first has covered the whole grid, here with one
        // call each over the full range.
        consistency.pass1({0, 0, 0}, _viGridSize);
        if (!_tallyProgress(3, {1, 0, 0, 0}))
            return false;
        consistency.pass2({0, 0, 0}, _viGridSize);
    } else {
        // The + 1 is the closing tally after the branch, which leaves 2 * blocks[2] units for the
        // callback handed to run().
        if (!_beginNewProgressPhase(3, {2 * blocks[2] + 1, 0, 0, 0}))
            return false;
        // A refused tally keeps its error for after the workers have quit.
        const GridBlockPasses passes(consistency, _viGridSize, threads);
        if (!passes.run([this] { return _tallyProgress(3, {1, 0, 0, 0}); }))
            return false;
    }
    notePhase(5, start);
    if (!admitNothingMore("_postprocessWorkSpaceGrid") || !_tallyProgress(3, {1, 0, 0, 0}))
        return false;
    return _generateWorkSpaceGridPointSet();
}

// Runs the same two passes on whichever grid it is given, so the coarse grid and the full one are
// repaired alike. It reports no progress, hence the null callback for the threaded run.
bool SweptVolumeSimplifier::_postProcessWSGKernel(JtGridPoint* grid, const GridSize& size) {
    if (!grid)
        return refuse("_postProcessWSGKernel", "pGrid", 1);
    // Only the main grid's repairs are counted.
    const GridConsistency consistency(grid, size, grid == _vGrid.data() ? &perfCounters_ : nullptr);
    if (_nPoolThreads < 2) {
        consistency.pass1({0, 0, 0}, size);
        consistency.pass2({0, 0, 0}, size);
    } else {
        GridBlockPasses(consistency, size, _nPoolThreads).run(nullptr);
    }
    return admitNothingMore("_postProcessWSGKernel");
}

// Floods the given grid from _vClassifySeeds. The coarse and the full grid both start from this
// one seed list, so it has to stay filled until the full grid has been classified.
bool SweptVolumeSimplifier::_classifyWSGKernel(JtGridPoint* grid, const GridSize& size) {
    if (!grid)
        return refuse("_classifyWSGKernel", "pGrid", 1);
    GridClassifier classifier(grid, size, _vClassifySeeds);
    classifier.fill();
    // A fill of the coarse grid must not overwrite the counts of the main one, so the grid is
    // recognised by its data pointer.
    if (grid == _vGrid.data()) {
        perfCounters_.classificationCounts[0] = classifier.exteriorCount();
        perfCounters_.classificationCounts[1] = classifier.surfaceCount();
    }
    return true;
}

// Closes off, in the full grid, the blocks around coarse points that lie well inside, then gives
// up the coarse grid. It relies on the coarse grid having been classified already, since
// isOutside() decides everything here.
bool SweptVolumeSimplifier::_updateWSGFromLowResWSG() {
    const int L = _iLowResLevel;
    const int h = 1 << L;
    const GridSize& low = _viLowGridSize;
    const GridSize& full = _viGridSize;
    const auto lowAt = [&](int x, int y, int z) -> const JtGridPoint& {
        return _vLowResGrid[x + std::size_t(low[0]) * (y + std::size_t(low[1]) * z)];
    };
    // The border layer is left out so that all 26 neighbours of a point exist.
    for (int z = 1; z < low[2] - 1; ++z)
        for (int y = 1; y < low[1] - 1; ++y)
            for (int x = 1; x < low[0] - 1; ++x) {
                // A coarse point counts as deep only if neither it nor any of its 26 neighbours is
                // outside. One outside neighbour ends the search.
                bool deep = !lowAt(x, y, z).isOutside();
                for (int dz = -1; deep && dz <= 1; ++dz)
                    for (int dy = -1; deep && dy <= 1; ++dy)
                        for (int dx = -1; deep && dx <= 1; ++dx)
                            deep = !lowAt(x + dx, y + dy, z + dz).isOutside();
                if (!deep)
                    continue;
                // Coarse index 1 falls on full index 1, and each coarse step is h full steps. With
                // L = 2, coarse x = 3 gives (2 << 2) + 1 = 9, and the block then spans 5 to 13.
                const int c[3] = {((x - 1) << L) + 1, ((y - 1) << L) + 1, ((z - 1) << L) + 1};
                for (int oz = -h; oz <= h; ++oz)
                    for (int oy = -h; oy <= h; ++oy)
                        for (int ox = -h; ox <= h; ++ox) {
                            const int px = c[0] + ox, py = c[1] + oy, pz = c[2] + oz;
                            // Blocks next to the border stick out of the full grid: with L = 2,
                            // coarse x = 1 gives centre 1 and a span from -3 to 5, of which only 0
                            // to 5 is written.
                            if (px < 0 || py < 0 || pz < 0 || px >= full[0] || py >= full[1] ||
                                pz >= full[2])
                                continue;
                            JtGridPoint& point = _vGrid[px + std::size_t(full[0]) *
                                                                 (py + std::size_t(full[1]) * pz)];
                            // Zero is a crossing right at the point, so all six directions are
                            // shut.
                            for (int m = 0; m < 6; ++m)
                                point.e[m] = 0;
                            point.set(JtGridPoint::bQueued, false);
                            point.set(JtGridPoint::bVisited, true);
                            point.e[7] = JtGridPoint::coarseBlock;
                        }
                _vGrid[c[0] + std::size_t(full[0]) * (c[1] + std::size_t(full[1]) * c[2])].e[7] =
                    JtGridPoint::coarseCentre;
            }
    // clear() alone would keep the capacity; shrink_to_fit() asks for the memory back before the
    // full grid is filled.
    _vLowResGrid.clear();
    _vLowResGrid.shrink_to_fit();
    return true;
}

// Fills the full grid, first shrinking the work through the coarse grid if a level is set. The
// phase has a single unit, tallied at the end.
bool SweptVolumeSimplifier::_classifyWorkSpaceGrid() {
    const auto start = SweepClock::now();
    if (!_beginNewProgressPhase(4, {1, 0, 0, 0}))
        return false;
    if (_iLowResLevel > 0) {
        // The order matters: the coarse grid is repaired before its fill, and its fill decides
        // which blocks are shut. The block-off writes only to points within the blocks, so the
        // full grid goes through the repair passes again before its own fill.
        if (!_populateLowResWSG() || !_postProcessWSGKernel(_vLowResGrid.data(), _viLowGridSize) ||
            !_classifyWSGKernel(_vLowResGrid.data(), _viLowGridSize) ||
            !_updateWSGFromLowResWSG() || !_postProcessWSGKernel(_vGrid.data(), _viGridSize) ||
            !_generateMultiResWSGPointSet())
            return false;
    }
    perfCounters_.classificationCounts[1] = 0;
    if (!_classifyWSGKernel(_vGrid.data(), _viGridSize))
        return false;
    notePhase(6, start);
    // Both fills are done, so the seeds can go.
    _vClassifySeeds.clear();
    _vClassifySeeds.shrink_to_fit();
    if (!admitNothingMore("_classifyWorkSpaceGrid") || !_tallyProgress(4, {1, 0, 0, 0}))
        return false;
    return _generateClassificationPointSet();
}

} // namespace Jt
