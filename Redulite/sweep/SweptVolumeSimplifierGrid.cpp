// The workspace grid and its coarse copy: their admission under the memory figures, their
// initial state and the coarse grid's distances derived from the full one.
#include "Redulite/sweep/SweptVolumeSimplifier.h"

namespace Jt {
namespace {

// Each factor is widened before multiplying: 2050 points a side make about 8.6 billion points,
// more than an int holds.
std::size_t pointCount(const SweptVolumeSimplifier::GridSize& size) {
    return std::size_t(size[0]) * std::size_t(size[1]) * std::size_t(size[2]);
}

} // namespace

// Resizes grid to n points if memory allows. An unchanged size returns at once with the old
// contents in place, so callers must reset or overwrite the points themselves.
bool SweptVolumeSimplifier::admitGrid(const char* function, std::vector<JtGridPoint>& grid,
                                      std::size_t n) const {
    if (n == grid.size())
        return true;
    const std::uint64_t bytes = std::uint64_t{sizeof(JtGridPoint)} * n;
    const std::uint64_t budget = memory_->budget();
    const std::uint64_t committed = memory_->committed();
    // A budget of 0 means that none is set, and physical memory is the limit instead.
    if (budget != 0) {
        // Tested first because the subtraction below is unsigned and would wrap. With a budget of
        // 1000 and 400 committed, 599 bytes pass and 600 are refused.
        if (committed >= budget)
            return refuse(function, "uMemBudget > uCommitMem", 5);
        if (bytes >= budget - committed)
            return refuse(function, "uWSGSize < uMemBudget - uCommitMem", 31);
    } else {
        const std::uint64_t physical = memory_->physical();
        if (committed >= physical || bytes >= physical - committed)
            return refuse(function, "uWSGSize < uPhysMem - uCommitMem", 31);
    }
    // Passing the figures above is not enough; the request itself can still be turned down, and
    // the grid is only resized after it.
    if (!memory_->request(bytes))
        return refuse(function, "bGranted", 31);
    grid.resize(n);
    grid.shrink_to_fit();
    return true;
}

// Resets every point and flags those on the outer layer. x runs fastest, so a point's index is x +
// X * (y + Y * z), the layout _populateLowResWSG relies on. In a 4 by 4 by 4 grid 56 of the 64
// points are flagged.
void SweptVolumeSimplifier::initialiseGrid(std::vector<JtGridPoint>& grid, const GridSize& size) {
    std::size_t index = 0;
    for (int z = 0; z < size[2]; ++z)
        for (int y = 0; y < size[1]; ++y)
            for (int x = 0; x < size[0]; ++x, ++index) {
                JtGridPoint& point = grid[index];
                point.reset();
                const bool face = x == 0 || y == 0 || z == 0 || x == size[0] - 1 ||
                                  y == size[1] - 1 || z == size[2] - 1;
                point.set(JtGridPoint::bGridBndry, face);
            }
}

bool SweptVolumeSimplifier::_allocateWSG() {
    if (!(_viGridSize[0] >= 1 && _viGridSize[1] >= 1 && _viGridSize[2] >= 1))
        return refuse("_allocateWSG", "pGrid", 5);
    if (!admitGrid("_allocateWSG", _vGrid, pointCount(_viGridSize)))
        return false;
    // Needed even when admitGrid kept the old grid, which still holds the previous run's points.
    initialiseGrid(_vGrid, _viGridSize);
    perfCounters_.gridMemory = sizeof(JtGridPoint) * _vGrid.capacity();
    return true;
}

bool SweptVolumeSimplifier::_allocateLowResWSG() {
    const int L = _iLowResLevel;
    if (L <= 0)
        return refuse("_allocateLowResWSG", "_iLowResLevel >= 1", 5);
    // Takes off the margin layers and one point, shifts the intervals and adds the three back.
    // With L = 2, 19 points become (16 >> 2) + 3 = 7.
    for (int axis = 0; axis < 3; ++axis)
        _viLowGridSize[axis] = ((_viGridSize[axis] - 3) >> L) + 3;
    if (!admitGrid("_allocateLowResWSG", _vLowResGrid, pointCount(_viLowGridSize)))
        return false;
    initialiseGrid(_vLowResGrid, _viLowGridSize);
    return true;
}

// Expects the distances of the full grid to be in place. Only inner coarse points are filled; the
// outer layer keeps its initial state.
bool SweptVolumeSimplifier::_populateLowResWSG() {
    if (!_allocateLowResWSG())
        return false;
    const int L = _iLowResLevel;
    const GridSize& low = _viLowGridSize;
    const GridSize& full = _viGridSize;
    const GridOffsets offsets = gridOffsets(full[0], full[1]);
    const int reach = (1 << L) / 2;
    for (int z = 1; z < low[2] - 1; ++z)
        for (int y = 1; y < low[1] - 1; ++y)
            for (int x = 1; x < low[0] - 1; ++x) {
                // Inner coarse points fall on inner full ones: with L = 2, x = 1, 2, 3 map to 1,
                // 5, 9.
                const int fc[3] = {((x - 1) << L) + 1, ((y - 1) << L) + 1, ((z - 1) << L) + 1};
                const std::size_t P =
                    fc[0] + std::size_t(full[0]) * (fc[1] + std::size_t(full[1]) * fc[2]);
                JtGridPoint& coarse =
                    _vLowResGrid[x + std::size_t(low[0]) * (y + std::size_t(low[1]) * z)];
                for (int m = 0; m < 6; ++m) {
                    const std::uint8_t d = _vGrid[P].e[m];
                    // Distances count 254ths of a grid step. A coarse step is 2^L times longer, so
                    // the shift keeps the length: 200 at L = 2 becomes 50. The none marker is no
                    // distance and must not be shifted.
                    if (d != JtGridPoint::none) {
                        coarse.e[m] = static_cast<std::uint8_t>(d >> L);
                        continue;
                    }
                    coarse.e[m] = JtGridPoint::none;
                    // The nearest crossing along the direction within half a coarse
                    // JtGridPoint::step.
                    const int axis = m / 2, sign = m % 2 == 0 ? 1 : -1;
                    for (int E = 1; E <= reach; ++E) {
                        const int c = fc[axis] + sign * E;
                        if (c < 0 || c >= full[axis])
                            break;
                        const JtGridPoint& Q = _vGrid[P + E * offsets[m]];
                        // m ^ 1 is the opposite direction on the same axis. A crossing seen
                        // backwards from Q lies nearer to P than one seen forwards, so it is
                        // tested first. At E = 2 a backward 100 gives 508 - 100 = 408, or 102 at L
                        // = 2.
                        if (Q.e[m ^ 1] != JtGridPoint::none) {
                            coarse.e[m] = static_cast<std::uint8_t>((254 * E - Q.e[m ^ 1]) >> L);
                            break;
                        }
                        if (Q.e[m] != JtGridPoint::none) {
                            // The sum fits a byte after the shift: at L = 1, E is at most 1, and
                            // 254 + 254 = 508 shifts to 254.
                            coarse.e[m] = static_cast<std::uint8_t>((254 * E + Q.e[m]) >> L);
                            break;
                        }
                    }
                }
            }
    return true;
}

} // namespace Jt
