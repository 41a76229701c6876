/*
 * Builds the arrays of a flat square patch in the constructor, then fills a mesh record with
 * pointers to them. Sums are done in double and narrowed to float only on appending. Positions and
 * texture coordinates grow together in the quad loop, while normals and indices need only the
 * vertex and quad counts.
 */
#include "Glavern/context/CapPlaneMesh.h"

namespace {

using Vec3 = CapPlaneMesh::Vec3;

Vec3 plus(const Vec3& a, const Vec3& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

Vec3 scaled(const Vec3& v, double factor) {
    return {v[0] * factor, v[1] * factor, v[2] * factor};
}

void appendVertex(std::vector<float>& positions, std::vector<float>& texCoords, const Vec3& at,
                  double s, double t) {
    for (double coordinate : at)
        positions.push_back(static_cast<float>(coordinate));
    texCoords.push_back(static_cast<float>(s));
    texCoords.push_back(static_cast<float>(t));
}

} // namespace

CapPlaneMesh::CapPlaneMesh(const Vec3& centre, const Vec3& firstAxis, const Vec3& secondAxis,
                           const Vec3& normal, double halfSize) {
    positions_.reserve(3 * cVertices);
    normals_.reserve(3 * cVertices);
    texCoords_.reserve(2 * cVertices);
    const Vec3 corner =
        plus(centre, plus(scaled(firstAxis, -halfSize), scaled(secondAxis, -halfSize)));
    // A quad is 2d wide, so ten span twice halfSize. With halfSize 5, d is 0.5, a step is 1, and s
    // and t run from 0 to 10.
    const double d = halfSize / 10.0;
    const Vec3 stepU = scaled(firstAxis, 2.0 * d);
    const Vec3 stepV = scaled(secondAxis, 2.0 * d);
    // Rows and columns are reached by repeated addition, as the quads are laid one by one.
    Vec3 rowStart = corner;
    double s = 0.0;
    for (std::uint32_t row = 0; row < cQuadsPerSide; ++row) {
        const Vec3 nextRowStart = plus(rowStart, stepU);
        const double nextS = s + 2.0 * d;
        Vec3 columnOffset{0.0, 0.0, 0.0};
        double t = 0.0;
        for (std::uint32_t column = 0; column < cQuadsPerSide; ++column) {
            const Vec3 nextOffset = plus(columnOffset, stepV);
            const double nextT = t + 2.0 * d;
            // Corner order is far-far, near-far, far-near, near-near along the first and second
            // axis; the index pattern below relies on it.
            appendVertex(positions_, texCoords_, plus(nextRowStart, nextOffset), nextS, nextT);
            appendVertex(positions_, texCoords_, plus(rowStart, nextOffset), s, nextT);
            appendVertex(positions_, texCoords_, plus(nextRowStart, columnOffset), nextS, t);
            appendVertex(positions_, texCoords_, plus(rowStart, columnOffset), s, t);
            columnOffset = nextOffset;
            t = nextT;
        }
        rowStart = nextRowStart;
        s = nextS;
    }
    for (std::uint32_t vertex = 0; vertex < cVertices; ++vertex)
        for (double component : normal)
            normals_.push_back(static_cast<float>(component));

    indices_.reserve(cIndices);
    for (std::uint32_t quad = 0; quad < cQuadsPerSide * cQuadsPerSide; ++quad) {
        // Quad 7 owns vertices 28 to 31. Both its triangles, 28-29-30 and 30-29-31, run
        // counter-clockwise seen from the side firstAxis x secondAxis points to.
        const std::uint32_t first = 4 * quad;
        indices_.insert(indices_.end(),
                        {first, first + 1, first + 2, first + 2, first + 1, first + 3});
    }
    // One entry more than triangles: the last start, 600, closes triangle 199.
    primStarts_.reserve(cTriangles + 1);
    for (std::uint32_t start = 0; start <= cIndices; start += 3)
        primStarts_.push_back(start);

    // Pointers are taken only once the arrays are full, since later growth could move their
    // storage.
    internals_.vertices.nRecords = cVertices;
    internals_.vertices.position = {positions_.data(), 3};
    internals_.vertices.normal = {normals_.data(), 3};
    internals_.vertices.texCoords[0] = {texCoords_.data(), 2};
    internals_.nPrimitives = cTriangles;
    internals_.primStarts = primStarts_.data();
    internals_.nGroups = 1;
    internals_.groupStarts = groupStarts_.data();
    internals_.nTriIndices = cIndices;
    internals_.triIndices = indices_.data();
}
