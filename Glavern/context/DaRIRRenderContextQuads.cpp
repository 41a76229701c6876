// Screen quads: eight records of the context in the object manager's buffers, three of them a
// triangle over the whole viewport and four the quad asked for, drawn as a triangle strip
// through the geometry-state path so that GLSL-only pipelines can use them.
#include "Glavern/context/DaRIRRenderContext.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtGeomState.h"
#include "platform/jt/JtStdException.h"
#include "platform/jt/JtTopoMeshConstPrimitives.h"
#include "platform/jt/JtVertexRecordPoolConstInternals.h"

#include <array>

namespace {

constexpr const char* drawQuadFunction =
    "virtual void __cdecl DaRIRRenderContext::drawQuad(class JtFixedVec<float,4> const &,class "
    "JtFixedVec<float,4> const &)";
constexpr const char* fullScreenQuadFunction =
    "virtual void __cdecl DaRIRRenderContext::fullScreenQuad(class JtFixedVec<float,4> const &)";

constexpr std::uint32_t quadRecords = 8;
// Records 0 to 3 keep their fixed content, while 4 to 7 are rewritten for each requested quad.
// Indices 0 to 3 reach the second group when the start is moved by 4.
constexpr std::uint32_t requestedQuad = 4;
constexpr std::uint8_t triangleStrip = 5;
constexpr std::array<std::uint32_t, 4> quadStrip{0, 1, 2, 3};
// Records 0 to 3: the triangle over the viewport and the spare corner, with their texture
// coordinates.
constexpr std::array<float, 8> viewportTrianglePositions{-1, -1, 3, -1, -1, 3, 1, 1};
constexpr std::array<float, 8> viewportTriangleTexCoords{0, 0, 2, 0, 0, 2, 1, 1};

// The comparison is exact; a quad that is off by a rounding error takes the general path with four
// corners.
bool isFullViewport(const DaRIRRenderContext::Quad& positions,
                    const DaRIRRenderContext::Quad& texCorners) {
    return positions == DaRIRRenderContext::Quad{-1, -1, 1, 1} &&
           texCorners == DaRIRRenderContext::Quad{0, 0, 1, 1};
}

} // namespace

// Both arguments hold two opposite corners as x0, y0, x1, y1. The first call allocates the
// buffers, later ones change the records and the geometry state only when needed, and render then
// draws from them.
void DaRIRRenderContext::drawQuad(const Quad& positions, const Quad& texCorners) {
    if (!isOGL15())
        throw Jt::makeStdException(drawQuadFunction, "isOGL15()", 5);
    Jt::GAPIObjMgr& manager = Jt::GAPIObjMgr::instance();
    JtVertexRecordPoolConstInternals pool;
    pool.nRecords = quadRecords;
    // The pool only points at the member arrays, so whatever is written to them further down is
    // what setVtxVBOData receives.
    pool.position = {_afQuadPositions.data(), 2};
    pool.texCoords[0] = {_afQuadTexCoords.data(), 2};
    const bool full = isFullViewport(positions, texCorners);
    // The geometry state comes last: without it the next call starts over.
    const bool firstUse = !_pQuadGeomState;
    if (firstUse) {
        std::copy(viewportTrianglePositions.begin(), viewportTrianglePositions.end(),
                  _afQuadPositions.begin());
        std::copy(viewportTriangleTexCoords.begin(), viewportTriangleTexCoords.end(),
                  _afQuadTexCoords.begin());
        const JtTopoMeshConstPrimitives strip{quadStrip};
        try {
            // If either allocation fails, what was obtained is released and nothing is drawn; a
            // later call tries again.
            if (!manager.allocateVBOStorage(pool, _hQuadVtxVBOBlock, _hQuadVtxVBO) ||
                !manager.allocateVBOStorage(strip, triangleStrip, _hQuadIdxVBOBlock,
                                            _hQuadIdxVBO)) {
                releaseQuadStorage();
                return;
            }
            manager.fillVBOStorage(strip, _hQuadIdxVBOBlock, this);
            Jt::GAPIObjMgr::VBOBlockMetrics metrics;
            manager.getVBOBlockMetrics(_hQuadVtxVBOBlock, _hQuadIdxVBOBlock, metrics);
            // Just the two numbers from the metrics are kept, so the buffer handles that came with
            // them are given back at once; the context goes on holding its own.
            manager.unrefLQZVtxVBOHdl(metrics.hVtxVBO);
            manager.unrefLQZIdxVBOHdl(metrics.hIdxVBO);
            _uQuadStartRecord = metrics.baseVertex;
            _uQuadFirstIndex = metrics.firstIndex;
            _vbQuadAttribs = JtBitField<2>();
            for (unsigned bit : {0u, 4u, 12u})
                _vbQuadAttribs.set(bit);
            _pQuadGeomState = makeJtRef<Jt::GeomState>();
        } catch (...) {
            releaseQuadStorage();
            throw;
        }
    }
    // A repeated full-viewport quad needs no new data, provided the last one drawn also used three
    // indices and the state's base vertex is 0. In all other cases the state is set and the
    // records are sent again.
    const bool inPlace = !firstUse && _nQuadPrimLength == 3 && _pQuadGeomState->baseVertex() == 0;
    if (!full || !inPlace) {
        // A vertex array object captures attribute offsets, and the start record may differ from
        // that of the previous draw, so the old one is dropped first.
        deleteVAO(_hQuadVtxVBO);
        std::uint32_t start = _uQuadStartRecord;
        if (full) {
            _nQuadPrimLength = 3;
            std::copy(viewportTrianglePositions.begin() + 2, viewportTrianglePositions.begin() + 6,
                      _afQuadPositions.begin() + 2);
            std::copy(viewportTriangleTexCoords.begin() + 2, viewportTriangleTexCoords.begin() + 6,
                      _afQuadTexCoords.begin() + 2);
        } else {
            _nQuadPrimLength = 4;
            start += requestedQuad;
            // The strip order is lower left, lower right, upper left, upper right. Positions {0,
            // 0, 0.5, 1} become (0, 0), (0.5, 0), (0, 1), (0.5, 1), stored from float 8, which is
            // record 4.
            const std::array<float, 8> corners{positions[0], positions[1], positions[2],
                                               positions[1], positions[0], positions[3],
                                               positions[2], positions[3]};
            const std::array<float, 8> texture{texCorners[0], texCorners[1], texCorners[2],
                                               texCorners[1], texCorners[0], texCorners[3],
                                               texCorners[2], texCorners[3]};
            std::copy(corners.begin(), corners.end(), _afQuadPositions.begin() + 8);
            std::copy(texture.begin(), texture.end(), _afQuadTexCoords.begin() + 8);
        }
        _pQuadGeomState->setState(_hQuadIdxVBO, _hQuadVtxVBO, start, _uQuadFirstIndex,
                                  _nQuadPrimLength, _nQuadPrimLength, triangleStrip, nullptr);
        _markVtxVBOFilled(_hQuadVtxVBOBlock, false);
        // Takes the block's first record rather than start, because the pool describes all eight
        // records and not only the four being drawn.
        setVtxVBOData(_hQuadVtxVBOBlock, _hQuadVtxVBO, _uQuadStartRecord, pool);
    }
    render(_pQuadGeomState.get(), _vbQuadAttribs);
}

void DaRIRRenderContext::fullScreenQuad(const Quad& texRect) {
    if (_uActShader == 0)
        throw Jt::makeStdException(fullScreenQuadFunction, "_uActShader", 5);
    if (isOGL21()) {
        drawQuad({-1, -1, 1, 1}, {0, 0, 1, 1});
        return;
    }
    // Unlike the corners drawQuad takes, the rectangle is an origin and a size: {0.25, 0.5, 0.5,
    // 0.25} gives x from 0.25 to 0.75 and y from 0.5 to 0.75.
    const float x0 = texRect[0];
    const float y0 = texRect[1];
    const float x1 = texRect[0] + texRect[2];
    const float y1 = texRect[1] + texRect[3];
    // The vertices below run from 0 to 1 to match the 1.0 × 1.0 passed here. The call with false
    // has to follow glEnd, since GL allows no matrix changes between glBegin and glEnd.
    switchProjection(true, 1.0, 1.0);
    glBegin(GL_QUADS);
    glTexCoord2f(x0, y0);
    glVertex3f(0, 0, -1);
    glTexCoord2f(x1, y0);
    glVertex3f(1, 0, -1);
    glTexCoord2f(x1, y1);
    glVertex3f(1, 1, -1);
    glTexCoord2f(x0, y1);
    glVertex3f(0, 1, -1);
    glEnd();
    switchProjection(false, 1.0, 1.0);
}

void DaRIRRenderContext::releaseQuadStorage() {
    Jt::GAPIObjMgr& manager = Jt::GAPIObjMgr::instance();
    manager.unrefLQZVtxVBOHdl(_hQuadVtxVBO);
    manager.unrefLQZVtxVBOBlockHdl(_hQuadVtxVBOBlock);
    manager.unrefLQZIdxVBOHdl(_hQuadIdxVBO);
    manager.unrefLQZIdxVBOBlockHdl(_hQuadIdxVBOBlock);
    // Clearing the handles keeps a second release from giving up the same references again, and
    // the null geometry state makes the next drawQuad allocate from the start.
    _hQuadVtxVBO = _hQuadVtxVBOBlock = _hQuadIdxVBO = _hQuadIdxVBOBlock = 0;
    _pQuadGeomState = nullptr;
}
