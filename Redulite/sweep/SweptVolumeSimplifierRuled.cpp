// The third phase of a run: the ruled surfaces of every moving generator's shapes, rendered
// into the workspace grid eight at a time; the first batch also draws every generator at its
// first and last path positions.
#include "Redulite/sweep/RuledSurfaceBuilder.h"
#include "Redulite/sweep/SweepClock.h"
#include "Redulite/sweep/SweepTriangleMesh.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtLineStripTopoMesh.h"

#include <algorithm>

namespace Jt {
namespace {

// Ruled shapes rendered together.
constexpr std::size_t renderBatch = 8;

} // namespace

// Works in two passes over the same generators and shapes. The first only computes how many ruled
// shapes each will give, which the progress phase needs in advance; the second builds them and
// renders whenever a batch is full. Both passes skip generators with fewer than two path samples,
// so expected[g][j] exists wherever the second one reads it.
bool SweptVolumeSimplifier::_createRuledSurfaces() {
    const auto start = SweepClock::now();
    const char* function = "_createRuledSurfaces";
    // What each moving shape will give, so that progress knows the whole phase.
    std::vector<std::vector<std::uint32_t>> expected(static_cast<std::size_t>(_nGen));
    std::uint32_t total = 0;
    for (int g = 0; g < _nGen; ++g) {
        const auto samples = static_cast<std::uint32_t>(_vvTessParams[g].size());
        if (samples < 2)
            continue;
        for (const JtRef<JtShape>& shape : _vvspActShapes[g]) {
            if (!shape || !shape->isA(JtTriStripSet::classType()))
                return refuse(function, "pTopoMesh", 5);
            const JtTopoMesh& mesh = static_cast<const JtTriStripSet&>(*shape).mesh();
            if (!(mesh.numPrimitives() > 0))
                return refuse(function, "pTopoMesh->numPrims() > 0", 5);
            const std::uint32_t chunk = RuledSurfaceBuilder::chunkSamples(
                static_cast<std::uint32_t>(mesh.numVertices()), 3);
            expected[g].push_back(RuledSurfaceBuilder::numChunks(samples, chunk));
            total += expected[g].back();
        }
    }
    const int X = _viGridSize[0], Y = _viGridSize[1], Z = _viGridSize[2];
    // The division rounds up: 17 shapes give (17 + 7) / 8 = 3 populations, 16 give 2. Without any
    // ruled shape one population remains, for the end positions.
    const int populations = std::max<int>(1, static_cast<int>((total + 7) / 8));
    if (!_beginNewProgressPhase(
            2, {static_cast<int>(total) + 1, 0, populations * (2 * (X + Y + Z) - 5), 0}))
        return false;
    // The grid has to exist before the first batch, because _populateWorkspaceGrid refuses one
    // whose length does not match _viGridSize.
    if (!_allocateWSG())
        return false;
    RuledSurfaceBuilder builder;
    RuledSurfaceBuilder::Counts counts;
    std::uint32_t made = 0;
    std::uint64_t pendingMemory = 0;
    for (int g = 0; g < _nGen; ++g) {
        if (_vvTessParams[g].size() < 2)
            continue;
        for (std::size_t j = 0; j < _vvspActShapes[g].size(); ++j) {
            const JtTopoMesh& mesh =
                static_cast<const JtTriStripSet&>(*_vvspActShapes[g][j]).mesh();
            Edges edges;
            Normals normals;
            if (mesh.isA(JtLineStripTopoMesh::classType())) {
                if (!_createMinimalPolylineSet(static_cast<const JtLineStripTopoMesh*>(&mesh),
                                               edges, normals) ||
                    !builder.setLineStrips(mesh, edges))
                    return false;
            } else {
                SweepTriangleMesh triangles;
                if (!triangles.assign(mesh) ||
                    !_createMinimalPolylineSet(&triangles, edges, normals))
                    return false;
                builder.setTriangles(triangles, edges, normals);
            }
            std::vector<JtRef<JtTriStripSet>> ruled;
            if (!builder.build(*_vspSweepPath[g], _vvTessParams[g], _vvActShapeXforms[g][j], ruled,
                               counts))
                return false;
            // The phase was opened with the computed number, so a builder that splits the samples
            // differently would leave the progress wrong.
            if (ruled.size() != expected[g][j])
                return refuse(function,
                              "nRuledShapesInCurrSweptShape == cRuledShapesInCurrSweptShape", 5);
            for (const JtRef<JtTriStripSet>& shape : ruled) {
                _vspRuledShapes.push_back(shape);
                pendingMemory += shape->mesh().numVertices() * sizeof(JtTopoMesh::Vertex);
                // The output group keeps these shapes, even though the batch list is emptied after
                // rendering.
                if (exportsRuledSurface())
                    static_cast<JtGroup&>(*_pNode).appendChild(JtRef<JtNode>(shape));
                ++made;
                // Testing for equality is enough: shapes are added one at a time and a successful
                // rendering empties the list.
                if (_vspRuledShapes.size() == renderBatch) {
                    perfCounters_.largestRuledSurfaceBatch =
                        std::max(perfCounters_.largestRuledSurfaceBatch, pendingMemory);
                    if (!_populateWorkspaceGrid())
                        return false;
                    pendingMemory = 0;
                    // Later batches need not draw the end positions again, as their depths are
                    // already in the grid.
                    setFlag(flags_, END_POSITIONS, false);
                }
                if (!_tallyProgress(2, {1, 0, 0, 0}))
                    return false;
            }
            if (!admitNothingMore(function))
                return false;
        }
    }
    if (made != total)
        return refuse(function, "cTotalRuledShapesComputed == cTotalRuledShapes", 5);
    // Renders what is left of the last batch. After an exact multiple of eight nothing is pending
    // and the call returns at once; with no ruled shapes at all this is the call that draws the
    // end positions.
    if (!_populateWorkspaceGrid())
        return false;
    setFlag(flags_, END_POSITIONS, false);
    perfCounters_.ruledSurfaceCounts[0] = static_cast<std::uint32_t>(counts.ruledTriangles);
    perfCounters_.ruledSurfaceCounts[1] = static_cast<std::uint32_t>(counts.skippedTriangles);
    perfCounters_.gridMemory = sizeof(JtGridPoint) * _vGrid.capacity();
    notePhase(2, start);
    return _tallyProgress(2, {1, 0, 0, 0});
}

} // namespace Jt
