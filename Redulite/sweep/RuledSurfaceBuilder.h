// The ruled surfaces of one shape moved along its sweep path: the strips that its kept edges
// sweep between neighbouring path samples, and copies of the faces whose motion is tangential
// or changes facing. The samples are taken in chunks of at most 64 MiB of vertex positions;
// each chunk gives one triangle-strip set, and neighbouring chunks share one sample.
#pragma once

#include "Redulite/ReduliteExport.h"
#include "Redulite/sweep/SweepPath.h"
#include "Redulite/sweep/SweepTriangleMesh.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtSquareMatrix.h"
#include "platform/jt/JtVecBase.h"

#include <cstdint>
#include <vector>

namespace Jt {

class REDULITE_API RuledSurfaceBuilder {
public:
    using Matrix4d = JtSquareMatrix<double, 4>;
    using Normals = JtVecBase<JtFixedVec<float, 3>>;
    using Edges = JtVecBase<std::uint32_t>;
    using Position = SweepTriangleMesh::Position;

    struct Counts {
        // Triangles of the strips made, and edge-segment triangles left out because both faces
        // beside the edge face the motion the same way.
        std::uint64_t ruledTriangles = 0;
        std::uint64_t skippedTriangles = 0;
    };

    // A triangle mesh with its kept half-edges and face normals.
    void setTriangles(const SweepTriangleMesh& mesh, const Edges& edges, const Normals& normals);
    // Line strips with their kept segments, by index position of the first vertex.
    bool setLineStrips(const JtTopoMesh& lines, const Edges& edges);

    // Samples per chunk for vertices of that many values each.
    static std::uint32_t chunkSamples(std::uint32_t vertices, std::uint32_t values);
    // Ruled shapes for this many samples.
    static std::uint32_t numChunks(std::uint32_t samples, std::uint32_t chunk);

    // Appends one strip set per chunk of the samples of params, placed by the shape's matrix
    // then the path's. Nothing for fewer than two samples.
    bool build(const SweepPath& path, const JtVecBase<float>& params, const Matrix4d& shapeMatrix,
               std::vector<JtRef<JtTriStripSet>>& out, Counts& counts);

private:
    struct Chunk;
    void sweepEdges(Chunk& chunk, std::uint32_t v, std::uint32_t last) const;
    void copyFaces(Chunk& chunk, std::uint32_t v, std::uint32_t last);

    JtVecBase<Position> positions_;
    // Triangle corners, three per face; empty for line strips.
    JtVecBase<std::uint32_t> corners_;
    // Per kept edge: its two vertices and, for an inner triangle edge, both faces.
    struct Edge {
        std::uint32_t v0, v1;
        std::int64_t faceA = -1, faceB = -1;
    };
    std::vector<Edge> edges_;
    Normals normals_;
    std::vector<bool> emitted_;
};

} // namespace Jt
