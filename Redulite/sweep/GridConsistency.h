// The repairs of the workspace grid after slice insertion. Pass 1 mirrors every crossing into
// the neighbour across its edge; pass 2 runs two kernels on every point off the grid's faces,
// which fill a missing crossing by intersecting the edge with a straight line through
// crossings found on neighbouring edges, so that the surface triangulated from the grid closes.
// The repairs are counted into the defect counters when a record is given (the main grid), not
// on the coarse grid.
#pragma once

#include "Redulite/ReduliteExport.h"
#include "Redulite/sweep/JtGridPoint.h"
#include "Redulite/sweep/JtSweepPerfCounters.h"
#include "platform/jt/JtFixedVec.h"

namespace Jt {

class REDULITE_API GridConsistency {
public:
    using Size = JtFixedVec<int, 3>;

    // counters null: nothing is counted.
    GridConsistency(JtGridPoint* grid, Size size, JtSweepPerfCounters* counters);

    // Over the points from begin up to but excluding end on every axis.
    void pass1(const Size& begin, const Size& end) const;
    void pass2(const Size& begin, const Size& end) const;

    // The point must not lie on a face of the grid: all six neighbours exist.
    void kernel1(std::size_t point) const;
    void kernel2(std::size_t point) const;

private:
    void count(int counter) const;
    // Counter a when the value is 0 or 254, else counter b.
    void countByValue(std::uint8_t value, int a, int b) const;
    // Sets the neighbour's reverse byte to the smaller of its value and 254 - d.
    void lowerReverse(std::size_t point, int direction, std::uint8_t d) const;

    JtGridPoint* grid_;
    Size size_;
    GridOffsets offsets_;
    JtSweepPerfCounters* counters_;
};

} // namespace Jt
