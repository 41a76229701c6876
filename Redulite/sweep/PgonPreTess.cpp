/*
 * Enumerates the triangulations of a convex polygon by cutting it recursively along diagonals, and
 * scores them on real points by how they fold. ensure has to succeed before best is called, as
 * best indexes the tables it builds. The recursion marks both sides of a cut with a shared
 * identifier, and a finished list has these turned into positions of partner half-edges. The
 * scoring then walks those pairs to find neighbouring triangles. The number of tables is checked
 * against an independent recurrence.
 */
#include "Redulite/sweep/PgonPreTess.h"

#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtVecMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Jt {
namespace {

bool tablesRefuse(const char* function, const char* condition, int code) {
    JtErrorState::throwStdError("SweptVolumeSimplifier", function, condition, code);
    return false;
}

using Vec = Vec3Of<double>;

Vec pointDifference(const PgonPreTess::Point& a, const PgonPreTess::Point& b) {
    return {double(a[0]) - b[0], double(a[1]) - b[1], double(a[2]) - b[2]};
}

} // namespace

int PgonPreTess::s_numUniqTessellations(int n) {
    static std::array<int, maxCorners + 1> memo = [] {
        std::array<int, maxCorners + 1> m;
        m.fill(-1);
        return m;
    }();
    if (n < 1 || n > maxCorners)
        return 0;
    if (n <= 3)
        return 1;
    // The first term and the sum run over the third corner of the triangle on one fixed side; each
    // product counts the two polygons left beside it. For n = 5 this is 2 + 2 * 1 + 1 * 1 = 5. A
    // count of 1 for two corners stands for an empty side.
    if (memo[n] < 0) {
        int t = s_numUniqTessellations(n - 1);
        for (int i = 2; i <= n - 2; ++i)
            t += s_numUniqTessellations(n + 1 - i) * s_numUniqTessellations(i);
        memo[n] = t;
    }
    return memo[n];
}

bool PgonPreTess::_fixUpHalfEdges(std::vector<std::int8_t>& list) {
    // Partners go into a second list, because a position written into the first could be mistaken
    // for an identifier. For example -1, -1, 0, 0, -1, -1 becomes -1, -1, 3, 2, -1, -1.
    std::vector<std::int8_t> result(list.size(), -1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == -1 || result[i] != -1)
            continue;
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (list[j] == list[i]) {
                result[i] = static_cast<std::int8_t>(j);
                result[j] = static_cast<std::int8_t>(i);
                break;
            }
    }
    list = std::move(result);
    return true;
}

bool PgonPreTess::ensure() {
    if (!tables_.empty())
        return true;
    // Built aside and moved in at the end, so a failure leaves tables_ empty and the next call
    // starts over.
    std::vector<std::vector<Table>> tables(maxCorners + 1);
    for (int n = 3; n <= maxCorners; ++n) {
        tables[n].reserve(static_cast<std::size_t>(s_numUniqTessellations(n)));
        Lists lists;
        // The corners are listed downwards, which fixes the winding of the triangles: the one
        // table for n = 3 is 2, 1, 0.
        for (int v = n - 1; v >= 0; --v)
            lists.vertices.push_back(v);
        lists.opposites.assign(static_cast<std::size_t>(n), -1);
        lists.starts = {0};
        lists.firstDiagonals = {0};
        if (!_generatePgonPreTess(lists, 0, tables[n]))
            return false;
        if (static_cast<int>(tables[n].size()) != s_numUniqTessellations(n))
            return tablesRefuse(
                "_ensurePgonPreTess",
                "_vvPreTessTbls[nPolyPts].length() == s_numUniqTessellations(nPolyPts)", 5);
    }
    tables_ = std::move(tables);
    return true;
}

// Takes the first polygon with more than three corners, cuts it along each diagonal it may still
// use and recurses on the two parts. When just triangles are left, the list becomes one table.
bool PgonPreTess::_generatePgonPreTess(const Lists& lists, int depth,
                                       std::vector<Table>& tables) const {
    std::size_t e = 0;
    while (e < lists.starts.size() && lists.end(e) - lists.starts[e] <= 3)
        ++e;
    if (e == lists.starts.size()) {
        Table table;
        table.corners.assign(lists.vertices.begin(), lists.vertices.end());
        table.opposites.assign(lists.opposites.begin(), lists.opposites.end());
        _fixUpHalfEdges(table.opposites);
        tables.push_back(std::move(table));
        return true;
    }
    const int first = lists.starts[e];
    const int nv = lists.end(e) - first;
    // The other polygons without the one being cut. Each cut starts from a fresh copy of this, so
    // the branches do not disturb one another.
    Lists reduced;
    for (std::size_t p = 0; p < lists.starts.size(); ++p) {
        if (p == e)
            continue;
        reduced.starts.push_back(static_cast<int>(reduced.vertices.size()));
        reduced.firstDiagonals.push_back(lists.firstDiagonals[p]);
        for (int k = lists.starts[p]; k < lists.end(p); ++k) {
            reduced.vertices.push_back(lists.vertices[k]);
            reduced.opposites.push_back(lists.opposites[k]);
        }
    }
    if (reduced.vertices.size() != lists.vertices.size() - nv)
        return tablesRefuse("_generatePgonPreTess", "cTmpIndicesLen == viIndices.length() - nVts",
                            5);
    if (reduced.starts.size() + 1 != lists.starts.size())
        return tablesRefuse("_generatePgonPreTess", "cTmpPrimStartsLen-1 == nPoly-1", 5);
    if (reduced.firstDiagonals.size() + 1 != lists.starts.size())
        return tablesRefuse("_generatePgonPreTess", "cTmpVtxStartLen == nPoly-1", 5);
    // Corners i and w are joined. They are at least two apart, and for i = 0 the last corner is
    // left out because 0 and nv - 1 already share a side. A quadrilateral gives the cuts 0-2 and
    // 1-3.
    for (int i = lists.firstDiagonals[e]; i < nv - 2; ++i)
        for (int w = i + 2; i == 0 ? w < nv - 1 : w < nv; ++w) {
            Lists next = reduced;
            const auto append = [&](int local) {
                next.vertices.push_back(lists.vertices[first + local]);
                next.opposites.push_back(lists.opposites[first + local]);
            };
            const int b = static_cast<int>(next.vertices.size());
            next.starts.push_back(b);
            // Later cuts of this part may not start before corner i, which keeps one set of
            // diagonals from being found in two orders. Cutting a pentagon along 2-4 first leaves
            // corners 0, 1, 2, 4 with start 2, where the loop finds no cut: the sets with 0-2 and
            // 1-4 come from earlier branches.
            next.firstDiagonals.push_back(i);
            for (int k = 0; k <= i; ++k)
                append(k);
            for (int k = w; k < nv; ++k)
                append(k);
            const int a = static_cast<int>(next.vertices.size());
            next.starts.push_back(a);
            // Local corner 0 of this part is corner i, so starting at 1 bars further cuts from
            // that corner here.
            next.firstDiagonals.push_back(1);
            for (int k = i; k <= w; ++k)
                append(k);
            // The two half-edges along the new diagonal share its identifier.
            next.opposites[b + i + 1] = depth;
            next.opposites[a] = depth;
            if (!_generatePgonPreTess(next, depth + 2, tables))
                return false;
        }
    return true;
}

std::pair<float, float> PgonPreTess::_dihedralEnergy(const Table& table, const Point* points,
                                                     const Magic& magic) const {
    if (!points) {
        tablesRefuse("_dihedralEnergy", "paPolyPts", 1);
        return {0.0f, 0.0f};
    }
    if (table.corners.empty() || table.opposites.size() != table.corners.size()) {
        tablesRefuse("_dihedralEnergy", "paIndices && paXOppHEdges", 1);
        return {0.0f, 0.0f};
    }
    const std::size_t T = table.corners.size() / 3;
    std::array<Vec, maxCorners> normals{};
    double area = 0;
    for (std::size_t t = 0; t < T; ++t) {
        const Point& a = points[table.corners[3 * t]];
        const Vec n = cross(pointDifference(points[table.corners[3 * t + 1]], a),
                            pointDifference(points[table.corners[3 * t + 2]], a));
        const double length = std::sqrt(dot(n, n));
        area += length / 2;
        // A triangle without area keeps a zero normal. The turn across its edges is then 0, which
        // makes alpha a straight angle and leaves the factor unchanged.
        if (length > 0)
            normals[t] = scaled(n, 1 / length);
    }
    double flatness = 1;
    for (std::size_t t = 2; t < T; ++t)
        flatness *= dot(normals[t], normals[t - 1]);
    if (flatness > 0.99)
        return {1.0f, static_cast<float>(area)};
    const double pi = std::numbers::pi;
    const double cap = (magic.largestFold + 180.0) * pi / 180.0;
    double factor = 1;
    for (std::size_t h = 0; h < table.opposites.size(); ++h) {
        const int o = table.opposites[h];
        // Skips boundary edges and the second half of each pair, so an inner edge is counted once.
        if (o == -1 || o < static_cast<int>(h))
            continue;
        const std::size_t t = h / 3, u = static_cast<std::size_t>(o) / 3;
        // Rounding can push the product of two unit normals slightly beyond 1, where acos gives
        // NaN.
        const double cosine = std::clamp(dot(normals[t], normals[u]), -1.0, 1.0);
        const double theta = std::acos(cosine);
        const Vec side = pointDifference(points[table.corners[h]],
                                         points[table.corners[3 * t + (h % 3 + 1) % 3]]);
        const double turn = dot(cross(normals[t], normals[u]), side);
        const double s = turn > 0 ? 1 : turn < 0 ? -1 : 0;
        // With the default weights, 200 degrees gives 1 / (20/180 * 1 + 1) = 0.9 and 160 degrees
        // gives 1 / (20/180 * 3 + 1) = 0.75. Folds above 215 degrees cost no more than one of 215.
        const double alpha = std::min(s * theta + pi, cap);
        factor *= alpha > pi ? 1 / ((alpha / pi - 1) * magic.aboveWeight + 1)
                             : 1 / ((1 - alpha / pi) * magic.belowWeight + 1);
    }
    return {static_cast<float>(factor), static_cast<float>(area)};
}

int PgonPreTess::best(const Point* points, int n, const Magic& magic,
                      std::pair<float, float>* score) const {
    if (n < 3 || n > maxCorners)
        return -1;
    const std::vector<Table>& candidates = tables_[n];
    int chosen = 0;
    // The start values multiply to -1e38, so the first candidate scored replaces them.
    float bestFactor = 1.0f, bestArea = -1e38f;
    // A triangle has a single candidate and is not scored: index 0 is returned and score receives
    // the start values.
    if (candidates.size() > 1)
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            const auto [factor, area] = _dihedralEnergy(candidates[c], points, magic);
            if (factor == 1.0f)
                break;
            if (factor * area > bestFactor * bestArea) {
                chosen = static_cast<int>(c);
                bestFactor = factor;
                bestArea = area;
            }
        }
    if (score)
        *score = {bestFactor, bestArea};
    return chosen;
}

} // namespace Jt
