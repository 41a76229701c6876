// Surface extraction: every grid cell with surface corners gives the polygons that a walk around
// the cell finds through the crossings on its edges, each split by the triangulation that folds
// least. The mesh stays in grid coordinates.
#include "Redulite/sweep/SweepClock.h"
#include "Redulite/sweep/SweepTriangleMesh.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"

#include <array>
#include <new>
#include <vector>

namespace Jt {
namespace {

// The byte of a cell corner's grid point that describes the cell edge along an axis: the
// direction that points into the cell.
int crossingByte(int corner, int axis) {
    // A corner on the low side of the axis has bit 0 and takes the even byte, the positive
    // direction; one on the high side takes the odd byte. Corner 5 (x 1, y 0, z 1) with axis 2 has
    // bit 1 and gives byte 5, towards lower z.
    const int bit = (corner >> axis) & 1;
    return 2 * axis + bit;
}

} // namespace

bool SweptVolumeSimplifier::_ensurePgonPreTess() {
    return _vvPreTessTbls.ensure();
}

bool SweptVolumeSimplifier::_minimizeDihedral(const PgonPreTess::Point* points, int n,
                                              const int* indices, SweepTriangleMesh* mesh,
                                              std::pair<float, float>* result) {
    if (!points || !indices || !mesh)
        return refuse("_minimizeDihedral2", "paPolyPts && paiIndices && pPTM", 1);
    if (!_ensurePgonPreTess())
        return false;
    const PgonPreTess::Magic magic{magicConstants_[0], magicConstants_[1], magicConstants_[2]};
    const int chosen = _vvPreTessTbls.best(points, n, magic, result);
    // Polygons of 11 or 12 corners are left as holes.
    if (chosen < 0)
        return true;
    const PgonPreTess::Table& table = _vvPreTessTbls.tables(n)[chosen];
    for (std::size_t k = 0; k + 2 < table.corners.size(); k += 3) {
        // Each triangle adds its own three vertices, shared ones included; the weld after the last
        // layer merges them. The table's corners are positions in points.
        const std::uint32_t a = mesh->addVertex(points[table.corners[k]]);
        const std::uint32_t b = mesh->addVertex(points[table.corners[k + 1]]);
        const std::uint32_t c = mesh->addVertex(points[table.corners[k + 2]]);
        mesh->addTriangle(a, b, c);
    }
    return true;
}

bool SweptVolumeSimplifier::_triangulateWorkSpaceGrid() {
    const auto start = SweepClock::now();
    const int X = _viGridSize[0], Y = _viGridSize[1], Z = _viGridSize[2];
    // The phase counts Z units: one for each of the Z - 1 cell layers and one for the finish, so a
    // change to the tallies below has to change this total too.
    if (!_beginNewProgressPhase(5, {Z, 0, 0, 0}))
        return false;
    // The corner lookup indexes the grid as x + X * (y + Y * z), so the sizes have to agree before
    // the first cell is read.
    if (_vGrid.size() != std::size_t(X) * Y * Z)
        return refuse("_triangulateWorkSpaceGrid", "nGridPoints == _vGrid.length()", 5);
    auto mesh = std::unique_ptr<SweepTriangleMesh>(new (std::nothrow) SweepTriangleMesh);
    if (!mesh)
        return refuse("_triangulateWorkSpaceGrid",
                      "Allocation failed: pPTM = new JtPolygonTopoMesh(JT_GEOMBIND_VTXCOORD3)", 31);
    const std::array<int, 10> reversed{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    std::vector<PgonPreTess::Point> polygon;
    for (int z = 0; z + 1 < Z; ++z) {
        for (int y = 0; y + 1 < Y; ++y)
            for (int x = 0; x + 1 < X; ++x) {
                const JtGridPoint* corners[8];
                unsigned surface = 0;
                for (int l = 0; l < 8; ++l) {
                    // Bits 0, 1 and 2 of l are the corner's offsets in x, y and z: l = 6 is (x, y
                    // + 1, z + 1). The walk below relies on this when it flips a bit to reach a
                    // neighbour.
                    const int cx = x + (l & 1), cy = y + ((l >> 1) & 1), cz = z + ((l >> 2) & 1);
                    corners[l] = &_vGrid[cx + std::size_t(X) * (cy + std::size_t(Y) * cz)];
                    if (corners[l]->isSurface())
                        surface |= 1u << l;
                }
                if (surface == 0)
                    continue;
                bool available[8][3] = {};
                PgonPreTess::Point points[8][3];
                for (int l = 0; l < 8; ++l) {
                    if (!(surface & (1u << l)))
                        continue;
                    for (int a = 0; a < 3; ++a) {
                        const int byte = crossingByte(l, a);
                        const std::uint8_t value = corners[l]->e[byte];
                        if (value == JtGridPoint::none)
                            continue;
                        PgonPreTess::Point p{float(x + (l & 1)), float(y + ((l >> 1) & 1)),
                                             float(z + ((l >> 2) & 1))};
                        // The byte is the distance from the corner in 254ths of a cell edge: 127
                        // at a corner on the high side moves the point by -0.5.
                        p[a] += (byte % 2 == 0 ? 1.0f : -1.0f) * float(value) / 254.0f;
                        points[l][a] = p;
                        available[l][a] = true;
                    }
                }
                // Each pass uses up at least the crossing it starts from, so the loop ends. A cell
                // that the surface cuts in separate places gives one polygon per pass.
                for (;;) {
                    int K = -1, M = -1;
                    for (int l = 0; l < 8 && K < 0; ++l)
                        for (int a = 0; a < 3; ++a)
                            if (available[l][a]) {
                                K = l;
                                M = a;
                                break;
                            }
                    if (K < 0)
                        break;
                    int P = ((K & 1) ^ ((K >> 1) & 1) ^ ((K >> 2) & 1));
                    int startK = -1, startM = -1;
                    polygon.clear();
                    // There are 24 pairs of corner and axis, which bounds the walk even if it does
                    // not come back to its first crossing.
                    for (int step = 0; step < 24; ++step) {
                        if (startK >= 0 && K == startK && M == startM)
                            break;
                        // A crossing is taken and the walk stays at its corner; without one it
                        // moves along the edge to the neighbour, whose parity is the opposite, and
                        // so turns through the axes the other way. With corners 0 and 1 on the
                        // surface and crossings along y and z at both, it takes y and z of corner
                        // 0, moves along x, takes z and y of corner 1 and is back at its start: a
                        // quad.
                        if (available[K][M]) {
                            if (startK < 0) {
                                startK = K;
                                startM = M;
                            }
                            polygon.push_back(points[K][M]);
                            available[K][M] = false;
                        } else {
                            K ^= 1 << M;
                            P ^= 1;
                        }
                        M = P == 0 ? (M + 1) % 3 : (M + 2) % 3;
                    }
                    // Crossings with byte 0 at one corner all lie on that corner, so neighbours in
                    // the polygon can coincide. A polygon that shrinks below three points here is
                    // dropped.
                    while (polygon.size() >= 3 && polygon.back() == polygon.front())
                        polygon.pop_back();
                    for (std::size_t i = 0; i + 1 < polygon.size() && polygon.size() > 3;) {
                        if (polygon[i] == polygon[i + 1])
                            polygon.erase(polygon.begin() + static_cast<long>(i) + 1);
                        else
                            ++i;
                    }
                    if (polygon.size() >= 3 &&
                        !_minimizeDihedral(polygon.data(), static_cast<int>(polygon.size()),
                                           reversed.data() + 10 -
                                               std::min<std::size_t>(polygon.size(), 10),
                                           mesh.get(), nullptr))
                        return false;
                }
            }
        if (!_tallyProgress(5, {1, 0, 0, 0}))
            return false;
    }
    // Crossings that meet at one position become one vertex.
    mesh->weld();
    _pOutPTM = std::move(mesh);
    notePhase(7, start);
    // Nothing below reads the grid again. Clearing alone may keep the capacity, so the memory is
    // asked back as well.
    _vGrid.clear();
    _vGrid.shrink_to_fit();
    perfCounters_.extractedTriangles = _pOutPTM->numTriangles();
    if (!admitNothingMore("_triangulateWorkSpaceGrid"))
        return false;
    return _tallyProgress(5, {1, 0, 0, 0});
}

} // namespace Jt
