/*
 * Prepares the shapes of a sweep in two separate ways. The polyline methods reduce a mesh to the
 * edges worth sweeping, with one normal per triangle where there are triangles. Merging gathers
 * the triangle strip sets of one generation into larger ones and passes other shapes through,
 * filling a shape list and a matrix list that must stay in step. It sends the normals of each
 * source mesh through the normal transform, which is the only user of the matrix helpers.
 * Half-edges are numbered 3 * triangle + corner, so h / 3 is the triangle.
 */
#include "Redulite/sweep/SweepTriangleMesh.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtLineStripTopoMesh.h"
#include "platform/jt/JtPrimitiveSet.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Jt {
namespace {

// Meshes above this are neither merged nor grown further: a merged mesh stays small enough to
// render and release in one piece.
constexpr std::size_t mergeLimit = 16777216;

using Normal = JtFixedVec<float, 3>;
using Matrix3d = JtSquareMatrix<double, 3>;

// Linear in the counts, so the size of a merged mesh is the sum of the sizes of its sources and
// both can be held against the same limit.
std::size_t memorySize(const JtTopoMesh& mesh) {
    return mesh.numVertices() * sizeof(JtTopoMesh::Vertex) +
           mesh.numIndices() * sizeof(std::int32_t) +
           mesh.numPrimitives() * (sizeof(std::size_t) + sizeof(std::uint32_t));
}

double rowLength(const Matrix3d& m, int r) {
    return std::sqrt(m(r, 0) * m(r, 0) + m(r, 1) * m(r, 1) + m(r, 2) * m(r, 2));
}

// The upper 3 x 3 of a uniformly scaled matrix made orthonormal column by column; false when
// its columns are not orthogonal enough to call it a rotation.
bool orthonormalised(Matrix3d& m) {
    double columns[3][3];
    for (int c = 0; c < 3; ++c) {
        const double n = std::sqrt(m(0, c) * m(0, c) + m(1, c) * m(1, c) + m(2, c) * m(2, c));
        for (int r = 0; r < 3; ++r)
            columns[c][r] = m(r, c) / n;
    }
    const auto dot = [](const double* a, const double* b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    // The negated <= also turns away the NaN that a zero-length column leaves behind. m has not
    // been written at this point, so after a false return the caller still has its original
    // matrix.
    if (!(std::abs(dot(columns[0], columns[1])) <= 1e-4 &&
          std::abs(dot(columns[0], columns[2])) <= 1e-4 &&
          std::abs(dot(columns[1], columns[2])) <= 1e-4))
        return false;
    const double along = dot(columns[1], columns[0]);
    double second[3];
    for (int r = 0; r < 3; ++r)
        second[r] = columns[1][r] - along * columns[0][r];
    const double n = std::sqrt(dot(second, second));
    for (double& v : second)
        v /= n;
    double third[3] = {columns[0][1] * second[2] - columns[0][2] * second[1],
                       columns[0][2] * second[0] - columns[0][0] * second[2],
                       columns[0][0] * second[1] - columns[0][1] * second[0]};
    // A cross product is right-handed whatever the input was. Flipping it towards the measured
    // column keeps a mirroring matrix mirroring: columns x, y, -z give z, whose dot with -z is -1,
    // so it becomes -z.
    if (dot(third, columns[2]) < 0)
        for (double& v : third)
            v = -v;
    for (int r = 0; r < 3; ++r) {
        m(r, 0) = columns[0][r];
        m(r, 1) = second[r];
        m(r, 2) = third[r];
    }
    return true;
}

using Vec3 = std::array<double, 3>;

Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(const Vec3& a, const Vec3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Widens to double before subtracting, so nearby float positions lose nothing to rounding in the
// difference.
Vec3 difference(const JtFixedVec<float, 3>& a, const JtFixedVec<float, 3>& b) {
    return {double(a[0]) - b[0], double(a[1]) - b[1], double(a[2]) - b[2]};
}

} // namespace

// Fills one unit normal per triangle and the half-edges to sweep. An edge shared by two triangles
// is judged once and, if kept, listed under its lower half-edge; an open edge is kept without a
// test.
bool SweptVolumeSimplifier::_createMinimalPolylineSet(SweepTriangleMesh* mesh, Edges& edges,
                                                      Normals& normals) {
    if (!mesh)
        return refuse("_createMinimalPolylineSet", "pPolyMesh", 1);
    if (!mesh->ensureTopology())
        return false;
    const std::uint32_t triangles = mesh->numTriangles();
    normals.resize(triangles);
    for (std::uint32_t t = 0; t < triangles; ++t) {
        const auto& a = mesh->position(mesh->vertex(3 * t));
        const Vec3 n = cross(difference(mesh->position(mesh->vertex(3 * t + 1)), a),
                             difference(mesh->position(mesh->vertex(3 * t + 2)), a));
        const double l = std::sqrt(dot(n, n));
        // A triangle without area gets a zero normal instead of a division by zero. Any cross
        // product with it is then zero too, so its shared edges drop out below.
        for (int j = 0; j < 3; ++j)
            normals[t][j] = static_cast<float>(l > 0 ? n[j] / l : 0);
    }
    edges.clear();
    std::vector<bool> decided(3 * static_cast<std::size_t>(triangles), false);
    for (std::uint32_t h = 0; h < 3 * triangles; ++h) {
        if (decided[h])
            continue;
        decided[h] = true;
        const std::uint32_t p = mesh->partner(h);
        if (p == SweepTriangleMesh::noPartner) {
            edges.push_back(h);
            continue;
        }
        // Marking the partner as well keeps the loop from listing the same edge again from the
        // other side.
        decided[p] = true;
        const auto& nA = normals[h / 3];
        const auto& nB = normals[p / 3];
        // The squared length of c is the squared sine of the angle between the faces, so 3.05e-8
        // drops creases flatter than about 0.01 degrees.
        const Vec3 c = cross({nA[0], nA[1], nA[2]}, {nB[0], nB[1], nB[2]});
        // Partners run in opposite directions: p starts where h ends, so e points along h. With a
        // box top (0,0,1) and side (1,0,0), c is (0,1,0) and the top's edge beside that side runs
        // in +y, which makes the dot positive and the edge convex.
        const Vec3 e = difference(mesh->position(mesh->vertex(p)), mesh->position(mesh->vertex(h)));
        // Only a convex crease can lie on the silhouette of the motion.
        if (dot(c, c) > 3.05e-8 && dot(c, e) > 0)
            edges.push_back(h);
    }
    return true;
}

// An edge here is the place of its first point in the strips laid end to end. Strips of 4 and 3
// points give 0, 1, 2 and then 4, 5; 3 is skipped because no segment joins two strips. There are
// no faces, so normals ends up empty.
bool SweptVolumeSimplifier::_createMinimalPolylineSet(const JtLineStripTopoMesh* mesh, Edges& edges,
                                                      Normals& normals) {
    if (!mesh)
        return refuse("_createMinimalPolylineSet", "pLSMesh", 1);
    auto reading = mesh->lockRead();
    edges.clear();
    normals.clear();
    std::uint32_t position = 0;
    for (int s = 0; s < mesh->numPrimitives(); ++s) {
        const auto strip = static_cast<std::uint32_t>(mesh->primitive(s).size());
        // Comparing k + 1 avoids the unsigned wrap that strip - 1 would suffer on an empty strip.
        for (std::uint32_t k = 0; k + 1 < strip; ++k)
            edges.push_back(position + k);
        position += strip;
    }
    return true;
}

// in and out may be the same vector, as in _mergeShapes: each normal is worked out in n before it
// is written. A singular matrix is refused before out is touched.
bool SweptVolumeSimplifier::_transformNormals(Normals& out, const Normals& in,
                                              const JtSquareMatrix<float, 4>& matrix) {
    Matrix3d m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m(r, c) = matrix(r, c);
    double shortest = rowLength(m, 0), longest = shortest, offUnit = 0;
    for (int r = 0; r < 3; ++r) {
        const double l = rowLength(m, r);
        shortest = std::min(shortest, l);
        longest = std::max(longest, l);
        offUnit = std::max(offUnit, std::abs(l * l - 1));
    }
    bool normalise = !(offUnit <= 1e-6);
    // A uniform scale only lengthens normals: its rotation alone turns them.
    if (normalise && longest - shortest <= 1e-5 * shortest && orthonormalised(m))
        normalise = false;
    Matrix3d inverse = m;
    if (!inverse.invert())
        return refuse("_transformNormals", "!bSingular", 5);
    out.resize(in.size());
    // Row vectors: a normal goes by the inverse transpose, n' = n inverse^T.
    for (std::size_t i = 0; i < in.size(); ++i) {
        double n[3];
        for (int j = 0; j < 3; ++j)
            n[j] = in[i][0] * inverse(j, 0) + in[i][1] * inverse(j, 1) + in[i][2] * inverse(j, 2);
        const double l = normalise ? std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) : 1.0;
        for (int j = 0; j < 3; ++j)
            out[i][j] = static_cast<float>(l > 0 ? n[j] / l : n[j]);
    }
    return true;
}

// Rebuilds the merged lists of generation g. Kept shapes are listed as they are met, but a merged
// mesh only when it is closed, so strips A, lines B, strips C come out as B, then A with C. After
// a failure the lists hold what was kept so far.
bool SweptVolumeSimplifier::_mergeShapes(int g) {
    if (g < 0 || static_cast<std::size_t>(g) >= _vvspUsrShapes.size() ||
        static_cast<std::size_t>(g) >= _vvspMergedShapes.size())
        return refuse("_mergeShapes", "iGen >= 0 && iGen < _nGen", 1);
    const Shapes& shapes = _vvspUsrShapes[g];
    const Matrices& xforms = _vvUsrShapeXforms[g];
    // With a single shape there is nothing to merge, and the merged lists are left untouched.
    if (shapes.size() == 1)
        return true;
    Shapes& merged = _vvspMergedShapes[g];
    Matrices& mergedXforms = _vvMergedShapeXforms[g];
    merged.clear();
    mergedXforms.clear();
    // Shapes kept as they are keep their world matrices; the merged ones are already placed.
    const auto keep = [&](const JtRef<JtShape>& shape, const Matrix4d& xform) {
        merged.push_back(shape);
        mergedXforms.push_back(xform);
    };
    JtRef<JtTriStripSet> target(new (std::nothrow) JtTriStripSet);
    if (!target)
        return refuse("_mergeShapes", "Allocation failed: pTss = new JtTriStripSet()", 31);
    // An untouched target is not listed, so a generation without mergeable strips adds no empty
    // shape.
    const auto close = [&] {
        if (target->mesh().numVertices() > 0)
            keep(JtRef<JtShape>(target), Matrix4d());
    };
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (!shapes[i]->isA(JtTriStripSet::classType())) {
            // Polygon and line-strip sets are rendered as they are.
            keep(shapes[i], xforms[i]);
            continue;
        }
        const JtTopoMesh& source = static_cast<const JtTriStripSet&>(*shapes[i]).mesh();
        auto reading = source.lockRead();
        if (memorySize(source) > mergeLimit) {
            keep(shapes[i], xforms[i]);
            continue;
        }
        JtSquareMatrix<float, 4> xform;
        for (std::size_t k = 0; k < 16; ++k)
            xform[k] = static_cast<float>(xforms[i][k]);
        Normals normals(static_cast<std::size_t>(source.numVertices()));
        for (int v = 0; v < source.numVertices(); ++v)
            normals[v] = source.vertex(v).normal;
        if (!_transformNormals(normals, normals, xform))
            return false;
        JtTopoMesh& mesh = target->mesh();
        {
            const auto writing = mesh.lockWrite();
            // Must be read before any vertex is added: it shifts the source's indices past those
            // already there. With 100 vertices in the target, source index 5 becomes 105.
            const std::int32_t base = mesh.numVertices();
            for (int v = 0; v < source.numVertices(); ++v) {
                JtTopoMesh::Vertex vertex = source.vertex(v);
                const auto& p = vertex.position;
                for (int j = 0; j < 3; ++j)
                    vertex.position[j] =
                        static_cast<float>(p[0] * xforms[i](0, j) + p[1] * xforms[i](1, j) +
                                           p[2] * xforms[i](2, j) + xforms[i](3, j));
                vertex.normal = normals[v];
                mesh.addVertex(writing, vertex);
            }
            std::vector<std::int32_t> strip;
            for (int s = 0; s < source.numPrimitives(); ++s) {
                const auto indices = source.primitive(s);
                strip.assign(indices.begin(), indices.end());
                for (std::int32_t& index : strip)
                    index += base;
                mesh.addPrimitive(writing, strip);
            }
        }
        // Tested after the append, so a merged mesh can pass the limit by its last source. 10 MiB
        // plus 9 MiB gives a 19 MiB mesh, which is closed, and the next source starts a new one.
        if (memorySize(mesh) > mergeLimit) {
            close();
            target = JtRef<JtTriStripSet>(new (std::nothrow) JtTriStripSet);
            if (!target)
                return refuse("_mergeShapes", "Allocation failed: pTss = new JtTriStripSet()", 31);
        }
    }
    close();
    // An empty entry tells the caller to render the user shapes.
    if (merged.empty())
        keep(nullptr, Matrix4d());
    return true;
}

} // namespace Jt
