// Both repair passes over the workspace grid on worker threads, in blocks of 32 x 32 x 32
// points: worker i takes the blocks i, i + count, i + 2 count and so on, and every worker ends
// pass 1 before any starts pass 2. The last layer of points of each axis belongs to no block.
// The calling thread hands out the passes and, while a pass runs, ticks once per z layer of
// blocks that worker 0 has finished; a refused tick stops the workers after their current block.
#pragma once

#include "Redulite/ReduliteExport.h"
#include "Redulite/sweep/GridConsistency.h"

#include <functional>

namespace Jt {

class REDULITE_API GridBlockPasses {
public:
    using Size = GridConsistency::Size;
    // False asks the workers to stop.
    using Tick = std::function<bool()>;

    static constexpr int blockShift = 5;
    static constexpr int maxThreads = 16;

    // Blocks along each axis of a grid of that size.
    static Size blockCounts(const Size& size);

    GridBlockPasses(const GridConsistency& consistency, const Size& size, int threads);

    // False when a tick stopped the passes; the grid is then partly repaired. A null tick
    // never stops them.
    bool run(const Tick& tick) const;

private:
    const GridConsistency& consistency_;
    Size size_;
    Size blocks_;
    int threads_;
};

} // namespace Jt
