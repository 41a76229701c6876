// Every triangulation of a convex polygon of 3 to 10 corners, enumerated once, and the choice
// among them of the one that folds least: a triangulation is scored by the dihedral angles
// across its inner edges, with folds above and below a straight angle weighted apart, and a
// flat one is taken at once.
#pragma once

#include "Redulite/ReduliteExport.h"
#include "platform/jt/JtFixedVec.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Jt {

class REDULITE_API PgonPreTess {
public:
    using Point = JtFixedVec<float, 3>;
    // One triangulation of an n-gon: three corner numbers per triangle, and for each position
    // the position of the paired half-edge of the neighbouring triangle, -1 on the polygon's
    // boundary. The half-edge at position k ends at corner k.
    struct Table {
        std::vector<std::int8_t> corners;
        std::vector<std::int8_t> opposites;
    };
    // The weights of folds above a straight angle, the largest such fold in degrees, and the
    // weight of folds below one.
    struct Magic {
        float aboveWeight = 1.0f;
        float largestFold = 35.0f;
        float belowWeight = 3.0f;
    };

    static constexpr int maxCorners = 10;

    // 1 for 1 to 3, the Catalan numbers for 4 to 10, 0 otherwise.
    static int s_numUniqTessellations(int n);
    // Pairs the positions that carry the same identifier; the others become -1.
    static bool _fixUpHalfEdges(std::vector<std::int8_t>& list);

    bool empty() const { return tables_.empty(); }
    // Builds the tables once.
    bool ensure();
    const std::vector<Table>& tables(int n) const { return tables_[n]; }

    // (fold factor, total area); factor 1 for a flat candidate.
    std::pair<float, float> _dihedralEnergy(const Table& table, const Point* points,
                                            const Magic& magic) const;
    // The index of the candidate for the polygon's n points that folds least; -1 for a polygon
    // of fewer than 3 or more than 10 points, which are left as holes.
    int best(const Point* points, int n, const Magic& magic,
             std::pair<float, float>* score = nullptr) const;

private:
    // A list of polygons, polygon p at the positions from starts[p] to the next start.
    struct Lists {
        std::vector<int> vertices;
        std::vector<int> opposites;
        std::vector<int> starts;
        std::vector<int> firstDiagonals;
        int end(std::size_t polygon) const {
            return polygon + 1 < starts.size() ? starts[polygon + 1]
                                               : static_cast<int>(vertices.size());
        }
    };
    bool _generatePgonPreTess(const Lists& lists, int depth, std::vector<Table>& tables) const;

    std::vector<std::vector<Table>> tables_;
};

} // namespace Jt
