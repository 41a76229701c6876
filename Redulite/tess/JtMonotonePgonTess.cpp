/*
 * Triangulates regions, each an outer loop with optional holes, by a sweep from top to bottom in a
 * plane chosen from the region's normal. The loops' points are sorted once, and from then on a
 * point is known by its place in that order, so that comparing two indices compares heights.
 * Diagonals cut the region into monotone pieces, a walk over edges and diagonals collects the
 * pieces, and a stack turns each into triangles. These hold sweep indices until the last step
 * replaces them with the caller's vertex numbers. A region whose sweep fails is collected instead
 * from the input mesh, starting at its seed triangle. The parameters have to be set before the
 * run, which works through all regions and appends to one output list.
 */
#include "Redulite/tess/JtMonotonePgonTess.h"

#include "platform/jt/JtErrorState.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr const char* className = "JtMonotonePgonTess";
// The class text of the stack triangulation and of the region growing.
constexpr const char* classId = "JTCID_MONOTONEPGONTESS";

// Returns false so that a check can report and leave in one statement. Whether the error is raised
// or kept depends on the mode that JtErrorState is in.
bool fail(const char* className, const char* function, const char* condition, int code) {
    JtErrorState::throwStdError(className, function, condition, code);
    return false;
}

// While a region is tessellated its failures are kept, not raised, so that the region can
// fall back to its input triangles; the caller's own way of reporting, and the error it kept
// last, come back afterwards: a region that fell back is no failure of the caller's.
class KeptErrors {
public:
    KeptErrors()
        : callerKeeps_(JtErrorState::keepsErrors()), callerError_(JtErrorState::takeLastError()) {
        // The caller's mode and last error are read in the initializers above, before this line
        // changes the mode; the other way round, the destructor would restore the wrong mode.
        JtErrorState::setKeepErrors(true);
    }
    ~KeptErrors() {
        JtErrorState::setKeepErrors(callerKeeps_);
        JtErrorState::restoreLastError(std::move(callerError_));
    }
    // A copy would put the caller's state back a second time, possibly after it had moved on.
    KeptErrors(const KeptErrors&) = delete;
    KeptErrors& operator=(const KeptErrors&) = delete;

private:
    bool callerKeeps_;
    std::optional<Jt::StdException> callerError_;
};

} // namespace

template <class T> JtMonotonePgonTess<T>::~JtMonotonePgonTess() = default;

// Keeps the pointers and copies none of the arrays, so they have to outlive apply. Both start
// arrays need one entry more than their count, as the end of an item is the start of the next:
// paiPrimStart {0, 1, 3} gives region 0 the polygon 0 and region 1 the polygons 1 and 2.
template <class T>
bool JtMonotonePgonTess<T>::setMonotonePgonParams(const T* pafVtxCoords, const T* pafPrimNorms,
                                                  const int* paiPgonVertex, const int* paiPgonStart,
                                                  const int* paiPrimStart, const int* paiOppHEdges,
                                                  const int* paiVtxIndices, const int* paiSeedTris,
                                                  unsigned nComps, unsigned nPgons, unsigned nPrims,
                                                  unsigned nHEdges) {
    const char* function = "setMonotonePgonParams";
    const std::pair<const void*, const char*> pointers[] = {
        {pafVtxCoords, "pafVtxCoords"},   {pafPrimNorms, "pafPrimNorms"},
        {paiPgonVertex, "paiPgonVertex"}, {paiPgonStart, "paiPgonStart"},
        {paiPrimStart, "paiPrimStart"},   {paiOppHEdges, "paiOppHEdges"},
        {paiVtxIndices, "paiVtxIndices"}, {paiSeedTris, "paiSeedTris"}};
    for (const auto& [pointer, name] : pointers)
        if (!pointer)
            return fail(className, function, name, 1);
    const std::pair<unsigned, const char*> counts[] = {{nComps, "nComps > 0"},
                                                       {nPgons, "nPgons > 0"},
                                                       {nPrims, "nPrims > 0"},
                                                       {nHEdges, "nHEdges > 0"}};
    for (const auto& [count, condition] : counts)
        if (count == 0)
            return fail(className, function, condition, 1);
    // Coordinates come as (x, y), (x, y, z) or homogeneous (x, y, z, w).
    if (nComps < 2 || nComps > 4)
        return fail(className, function, "nComps >= 2 && nComps <= 4", 1);
    _pafVtxCoords = pafVtxCoords;
    _pafPrimNorms = pafPrimNorms;
    _paiPgonVertices = paiPgonVertex;
    _paiPgonStart = paiPgonStart;
    _paiPrimStart = paiPrimStart;
    _paiOppHEdges = paiOppHEdges;
    _paiVtxIndices = paiVtxIndices;
    _paiSeedTriangles = paiSeedTris;
    _cComps = nComps;
    _nPgons = nPgons;
    _nPrims = nPrims;
    _nHEdges = nHEdges;
    _iPrim = 0;
    firstOutput_ = 0;
    return true;
}

// Returns false just for missing parameters. A region that falls back to its input triangles does
// not change the result, and the loop goes on with the next one.
template <class T> bool JtMonotonePgonTess<T>::apply() {
    const char* function = "apply";
    const std::pair<const void*, const char*> pointers[] = {
        {_pafVtxCoords, "_pafVtxCoords"},       {_pafPrimNorms, "_pafPrimNorms"},
        {_paiPgonVertices, "_paiPgonVertices"}, {_paiPgonStart, "_paiPgonStart"},
        {_paiPrimStart, "_paiPrimStart"},       {_paiOppHEdges, "_paiOppHEdges"},
        {_paiVtxIndices, "_paiVtxIndices"},     {_paiSeedTriangles, "_paiSeedTriangles"}};
    for (const auto& [pointer, name] : pointers)
        if (!pointer)
            return fail(className, function, name, 5);
    const std::pair<unsigned, const char*> counts[] = {{_cComps, "_cComps > 0"},
                                                       {_nPgons, "_nPgons > 0"},
                                                       {_nPrims, "_nPrims > 0"},
                                                       {_nHEdges, "_nHEdges > 0"}};
    for (const auto& [count, condition] : counts)
        if (count == 0)
            return fail(className, function, condition, 5);
    output_.clear();
    // Created after the parameter checks, so that their failures still reach the caller in the
    // caller's own mode. The destructor restores that mode when apply returns.
    KeptErrors kept;
    for (unsigned i = 0; i < _nPrims; ++i) {
        // Each region starts afresh, also when an earlier one fell back.
        _iPrim = i;
        // Output from here on belongs to this region: _postProcess rewrites it from this mark, and
        // a failure cuts the list back to it.
        firstOutput_ = static_cast<unsigned>(output_.size());
        bool done = _preProcess();
        // No sweep points after a success means that _preProcess has dealt with the region itself.
        // The triangle it may have emitted holds vertex numbers already and must not go through
        // the index conversion.
        if (done && !_vTessPt.empty()) {
            unsigned nDiagonals = 0;
            done = _buildMontones(nDiagonals) && _extractMonotones(nDiagonals);
            if (done && monotones_.empty())
                done = fail(className, "_tessellate", "nMonos >= 1", 5);
            if (done) {
                for (unsigned piece = 0; piece < monotones_.size(); ++piece)
                    _tessellateMonotone(piece);
                done = _postProcess();
            }
        }
        if (!done) {
            // What this region emitted before it failed would be sweep indices, not vertices.
            output_.resize(firstOutput_);
            _growRegion(i);
        }
    }
    return true;
}

// Prepares region _iPrim for the sweep, or finishes it directly if it is one loop of at most three
// points. _iPrim moves on just before a successful return, because the projection still reads the
// region's normal and polygon range through it.
template <class T> bool JtMonotonePgonTess<T>::_preProcess() {
    const char* function = "_preProcess";
    if (_iPrim >= _nPrims)
        return fail(className, function, "_iPrim < _nPrims", 5);
    _vTessPt.clear();
    polygonTops_.clear();
    sweepIndices_.clear();
    monotones_.clear();
    const int firstPolygon = _paiPrimStart[_iPrim], endPolygon = _paiPrimStart[_iPrim + 1];
    // The end is compared with _nPgons because the loops below read _paiPgonStart one entry past
    // each polygon.
    if (firstPolygon < 0 || endPolygon < firstPolygon || endPolygon > static_cast<int>(_nPgons))
        return fail(className, function,
                    "0 <= paiPrimStart[_iPrim] <= paiPrimStart[_iPrim + 1] <= _nPgons", 5);
    for (int p = firstPolygon; p < endPolygon; ++p)
        if (_paiPgonStart[p] < 0 || _paiPgonStart[p + 1] < _paiPgonStart[p])
            return fail(className, function, "0 <= paiPgonStart[p] <= paiPgonStart[p + 1]", 5);
    if (endPolygon - firstPolygon == 1) {
        const int first = _paiPgonStart[firstPolygon];
        const int n = _paiPgonStart[firstPolygon + 1] - first;
        if (n == 3) {
            for (int k = 0; k < 3; ++k)
                if (_paiPgonVertices[first + k] < 0)
                    return fail(className, function, "paiPgonVertex[i] >= 0", 5);
            for (int k = 0; k < 3; ++k)
                output_.push_back(static_cast<unsigned>(_paiPgonVertices[first + k]));
        }
        // A lone loop of one or two points encloses nothing and counts as done with no output. In
        // a region of several loops, such a loop makes _projectAndSort fail instead.
        if (n <= 3) {
            ++_iPrim;
            return true;
        }
    }
    if (!_projectAndSort() || !_classifyVertices())
        return false;
    ++_iPrim;
    return true;
}

// Drops the coordinate in which the normal is largest, which flattens the region least, and fills
// _vTessPt in sweep order together with the lookups back from loop positions. It also refuses
// loops that turn the wrong way in the plane.
template <class T> bool JtMonotonePgonTess<T>::_projectAndSort() {
    const char* function = "_preProcess";
    const T* normal = _pafPrimNorms + 3 * _iPrim;
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (std::abs(normal[k]) > std::abs(normal[axis]))
            axis = k;
    // The sign decides which way u runs, so that the region is seen from the side its normal
    // points to and the outer loop appears counter-clockwise. The normal (0.1, -0.9, 0.3) gives
    // axis 1, negative, hence u = x and v = z, and x cross z is indeed -y.
    const bool negative = normal[axis] < 0;
    const int firstPolygon = _paiPrimStart[_iPrim], endPolygon = _paiPrimStart[_iPrim + 1];
    const unsigned nPolygons = static_cast<unsigned>(endPolygon - firstPolygon);
    for (unsigned p = 0; p < nPolygons; ++p) {
        const int first = _paiPgonStart[firstPolygon + p];
        const int n = _paiPgonStart[firstPolygon + p + 1] - first;
        // A loop of fewer than three points bounds nothing and has no neighbours to sweep by.
        if (n < 3)
            return fail(className, function, "nPgonVertices >= 3", 5);
        for (int j = 0; j < n; ++j) {
            TessPt point;
            point.polygon = p;
            point.position = static_cast<unsigned>(j);
            point.vertex = _paiPgonVertices[first + j];
            if (point.vertex < 0)
                return fail(className, function, "paiPgonVertex[i] >= 0", 5);
            const T* coords = _pafVtxCoords + static_cast<std::size_t>(point.vertex) * _cComps;
            T x = coords[0], y = coords[1], z = _cComps >= 3 ? coords[2] : T(0);
            // A zero w gives infinite or NaN coordinates, which the finiteness check below turns
            // into a failure.
            if (_cComps == 4) {
                x /= coords[3];
                y /= coords[3];
                z /= coords[3];
            }
            switch (axis) {
            case 0:
                point.u = negative ? -y : y;
                point.v = z;
                break;
            case 1:
                point.u = negative ? x : -x;
                point.v = z;
                break;
            default:
                point.u = negative ? -x : x;
                point.v = y;
                break;
            }
            // The sweep order needs comparable positions.
            if (!std::isfinite(point.u) || !std::isfinite(point.v))
                return fail(className, function, "Jt::Math::isFinite(vtxCoord)", 5);
            _vTessPt.push_back(std::move(point));
        }
    }
    // From top to bottom, and from left to right at equal height. The points (0, 1), (2, 3), (1,
    // 3) become (1, 3), (2, 3), (0, 1). Because of the second key, a horizontal edge also has an
    // upper end, its left one, and needs no case of its own in the index comparisons.
    std::sort(_vTessPt.begin(), _vTessPt.end(), [](const TessPt& a, const TessPt& b) {
        return a.v > b.v || (a.v == b.v && a.u < b.u);
    });
    sweepIndices_.resize(nPolygons);
    polygonTops_.assign(nPolygons, unset);
    for (unsigned p = 0; p < nPolygons; ++p)
        sweepIndices_[p].resize(static_cast<unsigned>(_paiPgonStart[firstPolygon + p + 1] -
                                                      _paiPgonStart[firstPolygon + p]));
    for (unsigned s = 0; s < _vTessPt.size(); ++s) {
        const TessPt& point = _vTessPt[s];
        sweepIndices_[point.polygon][point.position] = s;
        // Points come in sweep order here, so the first one seen of a loop is its top.
        if (polygonTops_[point.polygon] == unset)
            polygonTops_[point.polygon] = point.position;
    }
    // The sweep needs the region on the left of every loop: the outer loop counter-clockwise
    // and the holes clockwise in the plane. A region that is not planar can fold a loop the
    // other way round there; its triangles would then cover the wrong places.
    for (unsigned p = 0; p < nPolygons; ++p) {
        // Twice the signed area by the shoelace sum, positive for counter-clockwise: the unit
        // square (0, 0), (1, 0), (1, 1), (0, 1) gives 2. The last edge asks for position j + 1
        // equal to the loop's size, so sweepIndexAt has to wrap round.
        double twiceArea = 0;
        for (unsigned j = 0; j < polygonSize(p); ++j) {
            const TessPt& a = _vTessPt[sweepIndexAt(p, j)];
            const TessPt& b = _vTessPt[sweepIndexAt(p, j + 1)];
            twiceArea += double(a.u) * b.v - double(b.u) * a.v;
        }
        // Holes lie inside the outer loop, so the topmost point of the region belongs to the outer
        // loop. The negated test below also refuses a loop of zero area.
        const bool outer = p == _vTessPt[0].polygon;
        if (!(outer ? twiceArea > 0 : twiceArea < 0))
            return fail(className, function,
                        outer ? "outer loop counter-clockwise" : "hole clockwise", 5);
    }
    return true;
}

// Decides whether a local top or bottom is reflex when its two edges lie on one line and the cross
// product is zero. It counts the loop's other edges that pass the point at or to the right of it:
// an odd count puts the point inside the loop, which means reflex for the outer loop and not
// reflex for a hole.
template <class T>
bool JtMonotonePgonTess<T>::isReflexOnLine(unsigned polygon, unsigned sweepIndex) const {
    const TessPt& c = _vTessPt[sweepIndex];
    const unsigned n = polygonSize(polygon);
    unsigned crossings = 0;
    for (unsigned j = 0; j < n; ++j) {
        unsigned upper = sweepIndexAt(polygon, j), lower = sweepIndexAt(polygon, j + 1);
        if (upper > lower)
            std::swap(upper, lower);
        // Strict on both sides, so the two edges that meet at the point itself are left out.
        if (!(upper < sweepIndex && lower > sweepIndex))
            continue;
        const TessPt& a = _vTessPt[upper];
        const TessPt& b = _vTessPt[lower];
        if (std::max(a.u, b.u) < c.u)
            continue;
        if (std::min(a.u, b.u) >= c.u) {
            ++crossings;
            continue;
        }
        // The edge's u at the height of c: from (4, 2) to (0, 0) with c = (1, 1) it is 4 - 4 * 1 /
        // 2 = 2, to the right, so it counts. A horizontal edge gives 0 / 0 here; the NaN fails the
        // comparison below and the edge counts as a crossing.
        const T u = a.u - (a.u - b.u) * (a.v - c.v) / (a.v - b.v);
        if (!(u < c.u))
            ++crossings;
    }
    const bool outer = _vTessPt[0].polygon == polygon;
    return (crossings % 2 == 1) == outer;
}

// Gives each point the kind that _buildMontones acts on. The walk round a loop begins at its top,
// where both neighbours are below, so descending turns true at once and then flips at each local
// top or bottom.
template <class T> bool JtMonotonePgonTess<T>::_classifyVertices() {
    for (unsigned p = 0; p < sweepIndices_.size(); ++p) {
        const unsigned n = polygonSize(p);
        bool descending = false;
        for (unsigned step = 0; step < n; ++step) {
            const unsigned j = (polygonTops_[p] + step) % n;
            const unsigned a = sweepIndexAt(p, j + n - 1);
            const unsigned c = sweepIndexAt(p, j);
            const unsigned b = sweepIndexAt(p, j + 1);
            // A larger sweep index means lower, and two points never share an index, so points of
            // equal height need no extra test.
            const bool bothBelow = a > c && b > c;
            const bool bothAbove = a < c && b < c;
            if (bothBelow || bothAbove)
                descending = !descending;
            int kind;
            if (bothBelow || bothAbove) {
                // With the region on the left, a right turn is an interior angle above 180
                // degrees. For a = (1, 0), c = (0, 1), b = (-1, 0) the cross product is 2, a left
                // turn, so c is a START.
                const T turning = cross(a, c, b);
                const bool reflex = turning < 0 || (turning == 0 && isReflexOnLine(p, c));
                kind = bothBelow ? (reflex ? SPLIT : START) : (reflex ? MERGE : END);
            } else {
                // Going down with the region on the left of travel puts it to the right of the
                // point in the plane, hence REGULAR_RIGHT for a descending chain.
                kind = descending ? REGULAR_RIGHT : REGULAR_LEFT;
            }
            _vTessPt[c].kind = kind;
        }
    }
    return true;
}

// Positive for a left turn at b, zero for points on one line; the value is twice the signed area
// of the triangle.
template <class T> T JtMonotonePgonTess<T>::cross(unsigned a, unsigned b, unsigned c) const {
    const TessPt &pa = _vTessPt[a], &pb = _vTessPt[b], &pc = _vTessPt[c];
    return (pb.u - pa.u) * (pc.v - pb.v) - (pb.v - pa.v) * (pc.u - pb.u);
}

template <class T>
void JtMonotonePgonTess<T>::addDiagonal(unsigned x, unsigned y, unsigned& count) {
    // Both ends record the diagonal because the pieces on its two sides run along it in opposite
    // directions; chooseNext takes out one entry for each run.
    _vTessPt[x].diagonals.push_back(y);
    _vTessPt[y].diagonals.push_back(x);
    ++count;
}

// Goes down the sweep order and adds the diagonals that remove SPLIT and MERGE points, which are
// what keeps a region from being monotone. A bank is a descending edge that the sweep is crossing,
// with the region on its right, named by the loop and position where it starts. helpers runs
// parallel to banks and holds the point that a later one may have to be joined to.
template <class T> bool JtMonotonePgonTess<T>::_buildMontones(unsigned& nDiagonals) {
    const char* function = "_buildMontones";
    JtVecBase<Bank> banks;
    IndexVec helpers;
    nDiagonals = 0;
    const auto isMerge = [this](unsigned index) { return _vTessPt[index].kind == MERGE; };
    // Ends the bank that arrives at vertex i, joining a merge vertex that helped it.
    const auto endIncoming = [&](unsigned i) {
        const TessPt& point = _vTessPt[i];
        const Bank incoming{point.polygon, (point.position + polygonSize(point.polygon) - 1) %
                                               polygonSize(point.polygon)};
        const auto found = std::find(banks.begin(), banks.end(), incoming);
        if (found == banks.end())
            return fail(className, function, "vBankList.search(prevTag, pos)", 5);
        const std::size_t pos = static_cast<std::size_t>(found - banks.begin());
        if (isMerge(helpers[pos]))
            addDiagonal(i, helpers[pos], nDiagonals);
        // Both lists lose the same place, otherwise the remaining banks would be paired with other
        // banks' helpers.
        banks.erase(found);
        helpers.erase(helpers.begin() + static_cast<std::ptrdiff_t>(pos));
        return true;
    };
    // Joins vertex i to the helper of the bank on its left where that is a merge vertex (or
    // always), and makes i that bank's helper.
    const auto helpLeft = [&](unsigned i, bool always) {
        unsigned pos = 0;
        if (!_searchLeftBank(banks, i, pos))
            return false;
        if (always || isMerge(helpers[pos]))
            addDiagonal(i, helpers[pos], nDiagonals);
        helpers[pos] = i;
        return true;
    };
    for (unsigned i = 0; i < _vTessPt.size(); ++i) {
        const TessPt& point = _vTessPt[i];
        const Bank own{point.polygon, point.position};
        bool done = true;
        switch (point.kind) {
        case START:
            banks.push_back(own);
            helpers.push_back(i);
            break;
        case END:
            done = endIncoming(i);
            break;
        case SPLIT:
            // A SPLIT point has no edge going up, so it is joined to the helper whatever its kind.
            // Its own outgoing edge then opens the bank for the part of the region on its right.
            done = helpLeft(i, true);
            if (done) {
                banks.push_back(own);
                helpers.push_back(i);
            }
            break;
        case MERGE:
            // The region parts on both sides of a MERGE point join here. The bank on its right
            // ends, and the point becomes helper of the one on its left, so that the next point to
            // use that bank gets a diagonal up to it.
            done = endIncoming(i) && helpLeft(i, false);
            break;
        case REGULAR_LEFT:
            done = helpLeft(i, false);
            break;
        case REGULAR_RIGHT:
            // The chain continues through this point: the bank that ends here is replaced by the
            // edge that leaves here.
            done = endIncoming(i);
            if (done) {
                banks.push_back(own);
                helpers.push_back(i);
            }
            break;
        default:
            done = fail(className, function, "0", 5);
        }
        if (!done)
            return false;
    }
    return true;
}

// Looks for the bank nearest to the left of the point, measured horizontally at the point's
// height, among those that start before it and end after it in sweep order.
template <class T>
bool JtMonotonePgonTess<T>::_searchLeftBank(const JtVecBase<Bank>& banks, unsigned iCurrIdx,
                                            unsigned& pos) const {
    const char* function = "_searchLeftBank";
    if (banks.empty())
        return fail(className, function, "vBankList.length() > 0", 1);
    if (iCurrIdx >= _vTessPt.size())
        return fail(className, function, "iCurrIdx < _vTessPt.size()", 1);
    const TessPt& c = _vTessPt[iCurrIdx];
    pos = 0;
    double bestDistance = DBL_MAX;
    T bestTie = -std::numeric_limits<T>::max();
    for (unsigned k = 0; k < banks.size(); ++k) {
        const unsigned iStartIdx = sweepIndexAt(banks[k].polygon, banks[k].position);
        const unsigned iEndIdx = sweepIndexAt(banks[k].polygon, banks[k].position + 1);
        if (iEndIdx <= iStartIdx)
            return fail(className, function, "iEndIdx > iStartIdx", 5);
        if (!(iStartIdx < iCurrIdx && iCurrIdx < iEndIdx))
            continue;
        const TessPt& s = _vTessPt[iStartIdx];
        const TessPt& e = _vTessPt[iEndIdx];
        double distance = 0;
        // A horizontal bank that encloses the point in sweep order has it at the same height, so a
        // point strictly between its ends lies on the bank, which is taken at once.
        if (s.v == e.v) {
            if (c.u != s.u && c.u != e.u) {
                pos = k;
                return true;
            }
        } else {
            // t is how far down the bank the point's height lies. For a bank from (0, 4) to (2, 0)
            // and the point (3, 1), t is 0.75, the bank is at u = 1.5 there and the distance is
            // 1.5. Negative distances are banks on the right.
            const double t = (double(s.v) - c.v) / (double(s.v) - e.v);
            distance = c.u - ((1 - t) * s.u + t * e.u);
            if (distance > 0 && distance <= bestDistance) {
                T du = e.u - s.u, dv = e.v - s.v;
                const T length = std::sqrt(du * du + dv * dv);
                if (length > 0)
                    du /= length;
                // Between banks at the same distance, the one whose direction leans more to the
                // right wins. The value runs from 0 to 2.
                const T tie = 1 + du;
                if (distance < bestDistance || tie > bestTie) {
                    pos = k;
                    bestDistance = distance;
                    bestTie = tie;
                }
            }
        }
        // The point lies on the bank, which is then the answer, unless the point is level with one
        // of the bank's ends.
        if (distance == 0) {
            if (c.v == s.v || c.v == e.v)
                continue;
            pos = k;
            return true;
        }
    }
    return true;
}

// Scores the turn at b so that the sharpest left turn is highest: one minus the cosine of the
// angle, negated unless the turn is to the left. A left right-angle gives 1, a right one -1 and
// going straight back -2, so turning back is the last choice.
template <class T> T JtMonotonePgonTess<T>::turn(unsigned a, unsigned b, unsigned c) const {
    // A direction of unit length; one of no length stays as it is.
    const auto direction = [this](unsigned from, unsigned to) {
        T du = _vTessPt[to].u - _vTessPt[from].u, dv = _vTessPt[to].v - _vTessPt[from].v;
        const T length = std::sqrt(du * du + dv * dv);
        if (length > 0) {
            du /= length;
            dv /= length;
        }
        return std::pair{du, dv};
    };
    const auto [d1u, d1v] = direction(a, b);
    const auto [d2u, d2v] = direction(b, c);
    T w = 1 - (d1u * d2u + d1v * d2v);
    // Straight on would score 0, which has no sign; the small value keeps it just below the left
    // turns and above the right ones.
    if (w == 0)
        w = T(1e-6);
    return d1u * d2v - d1v * d2u > 0 ? w : -w;
}

// Picks the way out of a point and uses it up: the polygon edge by setting the kind to DONE, a
// diagonal by removing its entry. It fails when the edge is needed a second time, which means that
// the walk does not fit the diagonals.
template <class T>
bool JtMonotonePgonTess<T>::chooseNext(unsigned current, bool hasPrevious, unsigned previous,
                                       unsigned& next) {
    TessPt& c = _vTessPt[current];
    const unsigned alongEdge = sweepIndexAt(c.polygon, c.position + 1);
    // The remaining entry leads back along the diagonal just walked. It belongs to the piece on
    // the other side and stays for that walk.
    const bool onlyBack = c.diagonals.size() == 1 && hasPrevious && c.diagonals[0] == previous;
    if (c.diagonals.empty() || onlyBack) {
        if (c.kind == DONE)
            return false;
        c.kind = DONE;
        next = alongEdge;
        return true;
    }
    // At the start of a walk there is no direction to measure a turn from, so the first diagonal
    // is taken. With the edge used and one diagonal left there is no choice either.
    if (!hasPrevious || (c.kind == DONE && c.diagonals.size() == 1)) {
        next = c.diagonals[0];
        c.diagonals.erase(c.diagonals.begin());
        return true;
    }
    T best = -std::numeric_limits<T>::max();
    std::optional<std::size_t> winner; // the diagonal's place, none for the polygon edge
    bool edgeWins = false;
    if (c.kind != DONE) {
        // The sharpest left turn keeps the walk round the smallest piece, as the region lies on
        // its left.
        const T score = turn(previous, current, alongEdge);
        if (score > best) {
            best = score;
            edgeWins = true;
        }
    }
    for (std::size_t d = 0; d < c.diagonals.size(); ++d) {
        const T score = turn(previous, current, c.diagonals[d]);
        if (score > best) {
            best = score;
            edgeWins = false;
            winner = d;
        }
    }
    if (edgeWins) {
        c.kind = DONE;
        next = alongEdge;
        return true;
    }
    if (!winner)
        return false;
    next = c.diagonals[*winner];
    c.diagonals.erase(c.diagonals.begin() + static_cast<std::ptrdiff_t>(*winner));
    return true;
}

// Walks along edges and diagonals and cuts off a piece whenever the path meets itself. Each step
// uses up one way out of a point, so the walk has to end, either with all of them used or with
// chooseNext failing.
template <class T> bool JtMonotonePgonTess<T>::_extractMonotones(unsigned nDiagonals) {
    // Each diagonal adds at most one piece, and the one that first ties a hole to the rest adds
    // none, so this is enough.
    monotones_.reserve(nDiagonals + 1);
    IndexVec path;
    unsigned start = 0, current = 0, previous = 0;
    bool hasPrevious = false;
    while (current < _vTessPt.size()) {
        path.push_back(current);
        unsigned next = 0;
        if (!chooseNext(current, hasPrevious, previous, next))
            return false;
        previous = current;
        hasPrevious = true;
        const auto found = std::find(path.begin(), path.end(), next);
        if (found == path.end()) {
            current = next;
            continue;
        }
        const std::size_t k = static_cast<std::size_t>(found - path.begin());
        // Just the closed tail is a piece. With the path 0, 3, 5, 4 and next 3, the piece is 3, 5,
        // 4; the walk goes on from 3 as if it had come from 0, and 3 is pushed again at the top of
        // the loop.
        monotones_.emplace_back(found, path.end());
        if (k == 0) {
            path.clear();
            // A point with its edge used and no diagonals left stays finished, so start moves
            // forward and does not have to go back.
            while (start < _vTessPt.size() && _vTessPt[start].kind == DONE &&
                   _vTessPt[start].diagonals.empty())
                ++start;
            current = start;
            hasPrevious = false;
        } else {
            current = path[k];
            previous = path[k - 1];
            path.resize(k);
        }
    }
    return true;
}

// Merges the two chains of a piece from top to bottom, with f running along the left chain and b
// back along the right one. m[0] has to be the piece's top. The stack holds points that still lack
// triangles. For m = {0, 1, 3, 2} the output is (0, 1, 2) and (3, 2, 1).
template <class T> bool JtMonotonePgonTess<T>::_tessellateMonotone(unsigned iMonotone) {
    if (iMonotone >= monotones_.size())
        return fail(classId, "_tessellateMonotone", "iMonotone < nMonotones", 1);
    const IndexVec& m = monotones_[iMonotone];
    const int n = static_cast<int>(m.size());
    if (n < 3)
        return true;
    enum Side { FRONT, BACK };
    std::vector<unsigned> stack;
    const auto emit = [this](unsigned a, unsigned b, unsigned c) {
        output_.push_back(a);
        output_.push_back(b);
        output_.push_back(c);
    };
    int f = 1, b = n - 1;
    Side last;
    stack.push_back(m[0]);
    if (m[b] < m[f]) {
        stack.push_back(m[b--]);
        last = BACK;
    } else {
        stack.push_back(m[f++]);
        last = FRONT;
    }
    while (b >= f) {
        unsigned c;
        Side side;
        if (m[b] < m[f]) {
            c = m[b--];
            side = BACK;
        } else if (m[b] > m[f]) {
            c = m[f++];
            side = FRONT;
        } else {
            // Both ends have met at the bottom point. Taking last as its side is harmless, because
            // b is now below f and the branch that empties the stack is used.
            c = m[f++];
            side = last;
        }
        unsigned t = stack.back();
        stack.pop_back();
        // On the same chain, triangles are cut off while the corner at t turns to the left. A flat
        // or reflex corner stays on the stack for a later point.
        if (side == last && b >= f) {
            while (!stack.empty()) {
                const unsigned s = stack.back();
                const unsigned p1 = side == FRONT ? s : c;
                const unsigned p3 = side == FRONT ? c : s;
                if (!(cross(p1, t, p3) > 0))
                    break;
                emit(p1, t, p3);
                stack.pop_back();
                t = s;
            }
            stack.push_back(t);
            stack.push_back(c);
        } else {
            // A point of the opposite chain sees the whole stack and is joined to each pair in it.
            // The old top and the new point then form the next stack. last still names the chain
            // of the stacked points and so fixes the winding.
            const unsigned t0 = t;
            while (!stack.empty()) {
                const unsigned s = stack.back();
                stack.pop_back();
                if (last == FRONT)
                    emit(s, t, c);
                else
                    emit(c, t, s);
                t = s;
            }
            if (b < f)
                break;
            stack.push_back(t0);
            stack.push_back(c);
            last = side;
        }
    }
    if (!stack.empty())
        return fail(classId, "_tessellateMonotone", "!svCandidate", 5);
    return true;
}

template <class T> bool JtMonotonePgonTess<T>::_postProcess() {
    if (_vTessPt.empty())
        return true;
    // Starts at the region's mark, since earlier entries are vertex numbers already and would be
    // converted twice.
    for (std::size_t i = firstOutput_; i < output_.size(); ++i) {
        if (output_[i] >= _vTessPt.size())
            return fail(className, "_postProcess", "iTess < _vTessPt.size()", 5);
        output_[i] = static_cast<unsigned>(_vTessPt[output_[i]].vertex);
    }
    return true;
}

// Collects a region from the input mesh by crossing half-edges from the seed triangle. Triangle t
// owns the half-edges 3t to 3t + 2, and a negative entry in _paiOppHEdges is an edge that may not
// be crossed. The triangles come out with the vertices and winding of the input.
template <class T> bool JtMonotonePgonTess<T>::_growRegion(unsigned iPrim) {
    const char* function = "_growRegion";
    if (iPrim >= _nPrims)
        return fail(classId, function, "iPrim < _nPrims", 1);
    const std::pair<const void*, const char*> pointers[] = {
        {_paiOppHEdges, "_paiOppHEdges"},
        {_paiVtxIndices, "_paiVtxIndices"},
        {_paiSeedTriangles, "_paiSeedTriangles"}};
    for (const auto& [pointer, name] : pointers)
        if (!pointer)
            return fail(classId, function, name, 5);
    const unsigned nTris = _nHEdges / 3;
    const int iSeed = _paiSeedTriangles[iPrim];
    if (iSeed < 0 || static_cast<unsigned>(iSeed) >= nTris)
        return fail(classId, function, "iSeed < nTris", 5);

    std::vector<bool> emitted(nTris, false), reached(nTris, false);
    reached[static_cast<unsigned>(iSeed)] = true;
    const auto emit = [&](unsigned t) {
        // The walk passes several edges of one triangle, so without this check its vertices would
        // be added repeatedly.
        if (emitted[t])
            return;
        emitted[t] = true;
        for (unsigned k = 0; k < 3; ++k)
            output_.push_back(static_cast<unsigned>(_paiVtxIndices[3 * t + k]));
    };
    // The region's boundary: a circular list of half-edges, each entry linking to the next.
    IndexVec halfEdges, links;
    const unsigned seed = static_cast<unsigned>(iSeed);
    unsigned k = 0;
    // The ring starts at an edge of the seed that may not be crossed, if there is one; otherwise k
    // reaches 3 and the modulo takes it back to 0.
    while (k < 3 && _paiOppHEdges[3 * seed + k] >= 0)
        ++k;
    k %= 3;
    for (unsigned e = 0; e < 3; ++e) {
        halfEdges.push_back(3 * seed + (k + e) % 3);
        links.push_back((e + 1) % 3);
    }
    // An edge into a triangle already reached, or to no triangle of the mesh, bounds the
    // region like one that may not be crossed: crossing it would add edges without end round a
    // vertex inside the region.
    const auto opposite = [&](unsigned h) {
        const int o = _paiOppHEdges[h];
        return o >= 0 && static_cast<unsigned>(o) < 3 * nTris && !reached[o / 3] ? o : -1;
    };
    // mark and stop enclose the stretch of the ring that may still have edges to cross. mark moves
    // forward past closed entries, stop moves back from the other end, and the walk is over when
    // they meet.
    unsigned current = 0, mark = 0, stop = 0;
    bool flag = false;
    std::size_t stepsSinceCrossing = 0;
    do {
        const unsigned rememberedMark = mark;
        const unsigned h = halfEdges[current];
        unsigned nx = links[current];
        const int o = opposite(h);
        emit(h / 3);
        if (o < 0) {
            if (current == mark)
                mark = nx;
            if (current == rememberedMark)
                flag = false;
            if (nx == stop && mark != stop) {
                stop = current;
                nx = mark;
            }
            // Each boundary entry is passed at most a few times between crossings.
            if (++stepsSinceCrossing > 3 * halfEdges.size() + 3)
                return fail(classId, function, "region walk ends", 5);
        } else {
            // The crossed edge gives way to the new triangle's other two edges, in its winding
            // order. For o = 7 the triangle is 2 and the edge 1, so the entry becomes 8 and a new
            // one holding 6 is linked in after it.
            const unsigned t2 = static_cast<unsigned>(o) / 3, k2 = static_cast<unsigned>(o) % 3;
            reached[t2] = true;
            halfEdges[current] = 3 * t2 + (k2 + 1) % 3;
            links[current] = static_cast<unsigned>(halfEdges.size());
            halfEdges.push_back(3 * t2 + (k2 + 2) % 3);
            links.push_back(nx);
            if (nx == stop)
                nx = mark;
            // If the seed's first edge can be crossed, mark and stop are still both 0 here and the
            // loop would end after one step. The flag keeps it going until the entry at mark is
            // found closed.
            if (mark == stop && mark == 0)
                flag = true;
            stepsSinceCrossing = 0;
        }
        current = nx;
    } while (mark != stop || flag);
    // Leaves _iPrim where a successful _preProcess would have left it, as a failed one does not
    // move it on.
    _iPrim = iPrim + 1;
    return true;
}

// The template's members are defined in this source file, so a further coordinate type needs its
// own instantiation here.
template class JtMonotonePgonTess<float>;
