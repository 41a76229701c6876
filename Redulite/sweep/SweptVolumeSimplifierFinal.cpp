// The end of a run: the extracted envelope moved from grid to world coordinates as a strip set
// under the result group, and the clean-up that every run ends with.
#include "Redulite/sweep/QuietErrors.h"
#include "Redulite/sweep/SweepClock.h"
#include "Redulite/sweep/SweepTriangleMesh.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtRenderContext.h"
#include "platform/jt/JtVecMath.h"

#include <new>

namespace Jt {

// Turns the mesh in _pOutPTM into a strip set, inserts it as the first child of _pNode and then
// drops the mesh. An empty mesh inserts nothing and still succeeds, with a phase of a single unit.
bool SweptVolumeSimplifier::_postProcessFinalModel() {
    const auto start = SweepClock::now();
    if (!_pOutPTM)
        return refuse("_postProcessFinalModel", "_pOutPTM", 5);
    // Taken before simplification, because the progress totals must be fixed when the phase
    // begins. The count used for the output is read again afterwards.
    const std::uint32_t T = _pOutPTM->numTriangles();
    if (_pOutPTM->numVertices() == 0 || T == 0) {
        if (!_beginNewProgressPhase(6, {1, 0, 0, 0}))
            return false;
    } else {
        // The first counter is used up by the two tallies below, 2T after the strips are filled
        // and 1 at the end: 100 triangles give 201 = 200 + 1. Changing a tally means changing this
        // total too.
        if (!_beginNewProgressPhase(
                6, {2 * static_cast<int>(T) + 1, static_cast<int>(T), static_cast<int>(T), 0}))
            return false;
        {
            // A surface that cannot be simplified is stripped as it is; only a stop asked for
            // by the progress callback ends the phase.
            const auto simplifying = SweepClock::now();
            bool stopped = false;
            {
                // The error is taken while quiet is still in scope. Code 8 marks a stop and is
                // raised again below once the scope has closed; other failures are dropped here.
                const QuietErrors quiet;
                if (!_simplifySurface()) {
                    const auto error = JtErrorState::takeLastError();
                    stopped = error && error->code() == 8;
                }
            }
            perfCounters_.finalModelStageTimes[0] += secondsSince(simplifying);
            if (stopped)
                return refuse("_tallyProgress", "Simplifier aborted", 8);
        }
        JtRef<JtTriStripSet> strips(new (std::nothrow) JtTriStripSet);
        if (!strips)
            return refuse("_postProcessFinalModel", "Allocation failed: pTSS = new JtTriStripSet",
                          31);
        // Grid to world: a grid step becomes the grid box's extent over its intervals.
        const auto extent = _xGridBbox.size();
        const auto& origin = _xGridBbox.min();
        Vec3Of<float> scale;
        for (int axis = 0; axis < 3; ++axis)
            scale[axis] = extent[axis] / static_cast<float>(_viGridSize[axis] - 1);
        const auto world = [&](const SweepTriangleMesh::Position& p) {
            return Vec3Of<float>{origin[0] + p[0] * scale[0], origin[1] + p[1] * scale[1],
                                 origin[2] + p[2] * scale[2]};
        };
        JtTopoMesh& mesh = strips->mesh();
        // Simplification may have changed the count, so T must not bound the loop.
        const std::uint32_t triangles = _pOutPTM->numTriangles();
        {
            const auto writing = mesh.lockWrite();
            // Each triangle its own strip with its face's normal: the envelope's faces meet at
            // the sharp creases of the swept shapes.
            for (std::uint32_t t = 0; t < triangles; ++t) {
                Vec3Of<float> corners[3];
                for (int k = 0; k < 3; ++k)
                    corners[k] = world(_pOutPTM->position(_pOutPTM->vertex(3 * t + k)));
                // The result of normalised is not tested, so this +z value stays for a triangle
                // for which it writes nothing.
                Vec3Of<float> normal{0, 0, 1};
                normalised(cross(minus(corners[1], corners[0]), minus(corners[2], corners[0])),
                           normal);
                std::int32_t strip[3];
                for (int k = 0; k < 3; ++k) {
                    // Corners are not shared between triangles, since each carries its own face's
                    // normal; n triangles therefore add 3n vertices.
                    JtTopoMesh::Vertex vertex;
                    vertex.position = {corners[k][0], corners[k][1], corners[k][2]};
                    vertex.normal = {normal[0], normal[1], normal[2]};
                    strip[k] = mesh.addVertex(writing, vertex);
                }
                mesh.addPrimitive(writing, strip);
            }
        }
        // Comes before the insertion, so a stop here leaves the group without the new strip set.
        if (!_tallyProgress(6, {2 * static_cast<int>(T), 0, 0, 0}))
            return false;
        // The cast is unchecked: _pNode must already hold a JtGroup.
        static_cast<JtGroup&>(*_pNode).insertChild(0, JtRef<JtNode>(strips));
        perfCounters_.finalModelCount = triangles;
    }
    // Released before notePhase, so the memory figure noted for this phase is read after the mesh
    // is gone.
    _pOutPTM.reset();
    notePhase(8, start);
    if (!admitNothingMore("_postProcessFinalModel"))
        return false;
    // The last unit closes the phase in both cases: 1 of 1 for an empty mesh, otherwise the odd
    // one of 2T + 1.
    return _tallyProgress(6, {1, 0, 0, 0});
}

// Empties the inner buffers while keeping the outer containers. clear alone would keep the
// capacity, hence the shrink_to_fit, and the slice pointers are nulled in the same step so that
// none stays set once the buffers are empty.
void SweptVolumeSimplifier::releaseSliceBuffers() {
    for (auto& buffer : _vSliceBufs) {
        buffer.clear();
        buffer.shrink_to_fit();
    }
    for (auto& sheet : _vSheetBufs) {
        sheet.clear();
        sheet.shrink_to_fit();
    }
    _apSlice.fill(nullptr);
}

// Drops what a run has built but keeps the generators the user added, so that another run can
// start from them. The progress calls come first: if either returns false, nothing has been
// released yet.
bool SweptVolumeSimplifier::_cleanUp() {
    const auto start = SweepClock::now();
    if (!_skipToProgressPhase(7, {1, 0, 0, 0}) || !_tallyProgress(7, {1, 0, 0, 0}))
        return false;
    if (!isRetainingLargeAllocations())
        releaseSliceBuffers();
    _vvActShapeXforms.clear();
    _vvspActShapes.clear();
    // Assigning the same size keeps one slot per generator and empties each, so indexing by
    // generator still works.
    _vvspMergedShapes.assign(_vvspMergedShapes.size(), Shapes());
    _vvMergedShapeXforms.assign(_vvMergedShapeXforms.size(), Matrices());
    _vspRuledShapes.clear();
    _vspRuledShapes.shrink_to_fit();
    _pOutPTM.reset();
    // A retained grid pays off in admitGrid, which accepts an unchanged point count without a new
    // request or allocation.
    if (!isRetainingLargeAllocations()) {
        _vGrid.clear();
        _vGrid.shrink_to_fit();
        _vClassifySeeds.clear();
        _vClassifySeeds.shrink_to_fit();
    }
    _vLowResGrid.clear();
    _vLowResGrid.shrink_to_fit();
    setFlag(flags_, END_POSITIONS, true);
    renderMode_ = 0xFFFFFFFFu;
    // _cBlk is the product of the two counts, 4 * 4 = 16, so the three values must change
    // together.
    _cxBlk = _cyBlk = 4;
    _cBlk = 16;
    _w = _h = 2048;
    if (_pRC)
        _pRC->deactivateContext();
    // Also clears _pRC, so the context must be deactivated before this call.
    _destroyRC();
    notePhase(9, start);
    return true;
}

} // namespace Jt
