// Clip-plane caps: the patch that closes the cut faces of solids in a clip plane, drawn from
// the object manager's buffers through the context's geometry state.
#include "Glavern/context/CapPlaneMesh.h"
#include "Glavern/context/DaRIRRenderContext.h"
#include "platform/jt/JtGAPIObjMgr.h"

namespace {

constexpr std::uint8_t capTriangles = 4;

} // namespace

void DaRIRRenderContext::_renderCapPlane(const CapVec& centre, const CapVec& firstAxis,
                                         const CapVec& secondAxis, const CapVec& normal,
                                         double halfSize) {
    const CapPlaneMesh cap(centre, firstAxis, secondAxis, normal, halfSize);
    Jt::GAPIObjMgr& manager = Jt::GAPIObjMgr::instance();
    // The vertices follow the plane: their storage is made anew.
    if (_hCapVtxVBOBlock != 0) {
        manager.unrefLQZVtxVBOBlockHdl(_hCapVtxVBOBlock);
        _hCapVtxVBOBlock = 0;
    }
    if (_hCapVtxVBO != 0) {
        // A later buffer may get the same handle: its vertex array must not be this one's.
        deleteVAO(_hCapVtxVBO);
        manager.unrefLQZVtxVBOHdl(_hCapVtxVBO);
        _hCapVtxVBO = 0;
    }
    const JtVertexRecordPoolConstInternals& vertices = cap.internals().vertices;
    if (!manager.allocateVBOStorage(vertices, _hCapVtxVBOBlock, _hCapVtxVBO))
        return;
    // The new block may carry the handle of the one let go, which this context had filled.
    _markVtxVBOFilled(_hCapVtxVBOBlock, false);
    manager.fillVBOStorage(vertices, _hCapVtxVBOBlock, this);
    if (_hCapIdxVBOBlock == 0) {
        if (!manager.allocateVBOStorage(cap.primitives(), capTriangles, _hCapIdxVBOBlock,
                                        _hCapIdxVBO))
            return;
        manager.fillVBOStorage(cap.primitives(), _hCapIdxVBOBlock, this);
        // Positions, normals and texture coordinates.
        _vbCapAttribs = JtBitField<2>();
        for (unsigned bit : {0u, 2u, 4u, 12u})
            _vbCapAttribs.set(bit);
    }
    if (!_pCapGeomState)
        _pCapGeomState = makeJtRef<Jt::GeomState>();
    Jt::GAPIObjMgr::VBOBlockMetrics metrics;
    manager.getVBOBlockMetrics(_hCapVtxVBOBlock, _hCapIdxVBOBlock, metrics);
    // The cap's own handles hold the buffers.
    manager.unrefLQZVtxVBOHdl(metrics.hVtxVBO);
    manager.unrefLQZIdxVBOHdl(metrics.hIdxVBO);
    _pCapGeomState->setState(_hCapIdxVBO, _hCapVtxVBO, metrics.baseVertex, metrics.firstIndex,
                             metrics.nVertices, metrics.nIndices, capTriangles, nullptr);
    render(_pCapGeomState.get(), _vbCapAttribs);
}

void DaRIRRenderContext::releaseCapStorage() {
    Jt::GAPIObjMgr& manager = Jt::GAPIObjMgr::instance();
    manager.unrefLQZVtxVBOHdl(_hCapVtxVBO);
    manager.unrefLQZVtxVBOBlockHdl(_hCapVtxVBOBlock);
    manager.unrefLQZIdxVBOHdl(_hCapIdxVBO);
    manager.unrefLQZIdxVBOBlockHdl(_hCapIdxVBOBlock);
    _hCapVtxVBO = _hCapVtxVBOBlock = _hCapIdxVBO = _hCapIdxVBOBlock = 0;
    _pCapGeomState = nullptr;
}
