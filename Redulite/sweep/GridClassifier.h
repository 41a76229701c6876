// Finds the outside of the swept volume in the workspace grid: a scan-line flood fill along x
// from the grid's corner point (0, 0, 0) over every grid edge that no surface crosses. The
// points it reaches without a crossing become exterior, those with one surface points; the
// inside is never reached. The seed stack is explicit, and a seed is pushed only where a
// neighbouring row may start a new run.
#pragma once

#include "Redulite/ReduliteExport.h"
#include "Redulite/sweep/JtGridPoint.h"
#include "platform/jt/JtFixedVec.h"

#include <cstdint>
#include <vector>

namespace Jt {

class REDULITE_API GridClassifier {
public:
    using Size = JtFixedVec<int, 3>;
    // 16 bytes: grid sizes stay below 32768 per axis.
    struct Seed {
        std::int16_t x, y, z;
        JtGridPoint* point;
    };

    GridClassifier(JtGridPoint* grid, const Size& size, std::vector<Seed>& seeds);

    void fill();

    // The corner point counts once when it is marked and once more when its run reaches it.
    std::uint32_t exteriorCount() const { return exterior_; }
    std::uint32_t surfaceCount() const { return surface_; }

private:
    // Along the seed's row, forward (+1) or backward (-1) from x.
    void run(int x, int y, int z, int direction);
    void push(int x, int y, int z);
    JtGridPoint& at(int x, int y, int z) const {
        return grid_[x + std::size_t(size_[0]) * (y + std::size_t(size_[1]) * z)];
    }

    JtGridPoint* grid_;
    Size size_;
    std::vector<Seed>& seeds_;
    std::uint32_t exterior_ = 0;
    std::uint32_t surface_ = 0;
};

} // namespace Jt
